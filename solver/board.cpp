// The board: the grid centred in the grid area, the acrostic row under it and
// the puzzle's name on its panel.
#include <algorithm>
#include <string>

#include "platform/graphics/graph.h"
#include "puzzle/file.h"
#include "shell/kit.h"
#include "shell/state.h"
#include "solver/solver.h"

namespace {

const std::string CreateName = "[CREATE].QLV";

void DrawSquares(int view) {
  const PuzzleRecord& p = Program.Puzzle;
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int inset = Metrics.TextInset;
  SetColor(1);
  SelectViewport("grid");
  for (int row = 1; row <= Board.Rows; ++row) {
    for (int col = 1; col <= Board.Columns; ++col) {
      const int x1 = (col - 1) * w, y1 = (row - 1) * h, x2 = col * w, y2 = row * h;
      const uint8_t square = p.SolutionGrid[col][row];
      if (square == BlackSquare) {
        SetFillStyle(SolidFill, 8);
        Bar(x1, y1, x2, y2);
      } else if (square == 0) {
        Rectangle(x1, y1, x2, y2);
      } else {
        ++Board.LetterSquareCount;
        SetFillStyle(SolidFill, 15);
        Bar3D(x1, y1, x2, y2, 0, TopOff);
        MoveTo(x1 + inset, y1 + inset);
        uint8_t letter = 0;
        if (view == SolveView)
          letter = p.PlayerGrid[col][row];
        else if (p.CellLinks[col][row] == 0)
          letter = square;
        if (letter != 0) OutText(std::string(1, static_cast<char>(letter)));
      }
    }
  }
}

void DrawAcrosticRow(const std::string& name, int view) {
  const PuzzleRecord& p = Program.Puzzle;
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int inset = Metrics.TextInset;
  Board.AcrosticLength = 0;
  SelectViewport("full");
  for (int c = 1; c <= MaxClues; ++c) {
    const int e = AnswerEntry(p, AnswerIndex(1, c));
    if (e != 0) {
      SetFillStyle(SolidFill, 15);
      ++Board.AcrosticLength;
      Bar3D(c * w, 14 * h, (c + 1) * w, 15 * h, 0, TopOff);
      MoveTo(c * w + inset, 14 * h + inset);
      const uint8_t letter = view == SolveView ? PlayerLetterAt(p, e) : SolutionLetterAt(p, e);
      if (letter != 0) OutText(std::string(1, static_cast<char>(letter)));
    } else if (name == CreateName) {
      Rectangle(c * w, 14 * h, (c + 1) * w, 15 * h);
    }
  }
}

void DrawNamePanel(const std::string& name, int view) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int top = view == SolveView ? 18 * h : 20 * h;
  DrawBevel(16 * w, top, 23 * w, top + 2 * h, 3, 11, 8, 0);
  SetTextStyle(TriplexFont, HorizDir, 1);
  std::string shown = DisplayName(name);
  for (char& ch : shown)
    if (ch == '_') ch = ' ';
  DrawCaption(16 * w + 2 * Metrics.TextInset, top + Metrics.LabelInset, shown);
}

}  // namespace

void PlaceGrid(int columns, int rows) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  // Only a record the loader refused could hold more; the tables end there.
  columns = std::clamp(columns, 0, MaxColumns);
  rows = std::clamp(rows, 0, MaxRows);
  Board.Columns = columns;
  Board.Rows = rows;
  Board.GridOffsetX = ((MaxColumns - columns) * w) / 2;
  Board.GridOffsetY = ((MaxRows - rows) * h) / 2;
  Board.GridLeft = Board.GridOffsetX + w;
  Board.GridTop = Board.GridOffsetY + h;
  Board.GridRight = Board.GridLeft + columns * w;
  Board.GridBottom = Board.GridTop + rows * h;
}

uint8_t PlayerLetterAt(const PuzzleRecord& record, int reference) {
  int col = 0, row = 0;
  return LetterSquareInGrid(record, reference, col, row) ? record.PlayerGrid[col][row] : 0;
}

uint8_t SolutionLetterAt(const PuzzleRecord& record, int reference) {
  int col = 0, row = 0;
  return LetterSquareInGrid(record, reference, col, row) ? record.SolutionGrid[col][row] : 0;
}

void DrawBoard(const std::string& nameIn, int view) {
  const std::string name = Cut(nameIn, 12);
  const PuzzleAccess access = LoadPuzzle(Program.File, name, Program.Puzzle);
  if (access != PuzzleAccess::Ok && view == SolveView) {
    // The record in memory and its file are untouched; the board stays.
    const int colour = GetColor();
    if (Program.PuzzleLoaded) Program.PuzzleName = Program.File.Name;
    ShowNotice(access == PuzzleAccess::InUse ? Notice::InUse : Notice::ReadFailed);
    SetColor(colour);
    return;
  }
  ShowBoard(name, view);
}

void ShowBoard(const std::string& nameIn, int view) {
  const std::string name = Cut(nameIn, 12);
  const int colour = GetColor();
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;

  if (Program.PuzzleLoaded) {
    SetFillStyle(SolidFill, 3);
    Bar(w, h, 32 * w, 13 * h);
    Bar(w, 14 * h, 32 * w, 17 * h);
  }
  if (view == SolveView) Program.PuzzleLoaded = true;

  PlaceGrid(Program.Puzzle.Columns, Program.Puzzle.Rows);
  DrawSquares(view);
  DrawAcrosticRow(name, view);
  DrawNamePanel(name, view);

  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(colour);
}
