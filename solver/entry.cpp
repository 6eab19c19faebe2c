// Letter entry: typing along the quotation in the grid, or answer by answer
// under the acrostic row. Both write the same PlayerGrid.
#include <string>

#include "platform/graphics/graph.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "shell/kit.h"
#include "shell/state.h"
#include "solver/solver.h"

bool StepForward(int columns, int rows, int& col, int& row) {
  if (col < columns) {
    ++col;
    return true;
  }
  if (row < rows) {
    col = 1;
    ++row;
    return true;
  }
  return false;
}

bool StepBack(int columns, int& col, int& row) {
  if (col > 1) {
    --col;
    return true;
  }
  if (row > 1) {
    col = columns;
    --row;
    return true;
  }
  return false;
}

uint8_t EnteredLetter(int key, uint8_t playerLetter, uint8_t solutionLetter) {
  switch (key) {
    case EntryEnter:
      return playerLetter;
    case EntryPlus:
      return solutionLetter;
    case EntrySpace:
      return 0;
    default:
      return static_cast<uint8_t>(key);
  }
}

int MarkedClue(int cellLink) {
  if (cellLink <= 0) return 0;
  const int position = cellLink / 100;
  const int clue = cellLink % 100;
  return position >= 1 && position <= MaxAnswerLength && clue >= 1 && clue <= MaxClues ? clue : 0;
}

int PlayableAnswerLength(const PuzzleRecord& record, int clue) {
  if (clue < 1 || clue > MaxClues) return 0;
  int length = 0;
  int col = 0, row = 0;
  while (length < MaxAnswerLength &&
         LetterSquareInGrid(record, AnswerEntry(record, AnswerIndex(length + 1, clue)), col, row))
    ++length;
  return length;
}

int ReadEntryKey() {
  for (;;) {
    ReadMouse();

    int key = 0;
    if (MouseState.Buttons == 2) {
      key = EntryEscape;
    } else {
      if (!KeyPressed()) continue;
      key = ReadKey();
      if (key == 0) {
        ReadKey();  // an extended key's scan code
        key = '!';
      }
    }
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    if (key == EntryBackspace || key == EntryEnter || key == EntryEscape || key == EntrySpace || key == EntryPlus ||
        (key >= 'A' && key <= 'Z'))
      return key;
    BeepError();
  }
}

void BeginEntry() {
  if (MouseState.PointerY / Metrics.CellHeight == 14)
    AnswerEntry();
  else
    GridEntry();
}

namespace {

void DrawLetter(uint8_t letter) {
  if (letter != 0) OutText(std::string(1, static_cast<char>(letter)));
}

// Fills a cell of the current viewport with the fill style, outlines it in
// the drawing colour and writes a letter in it.
void PaintCell(int column, int row, uint8_t letter) {
  CellOutline(column, row);
  FillPoly(4, CellPoints);
  MoveTo(CellPoints[0].x + Metrics.TextInset, CellPoints[0].y + Metrics.TextInset);
  DrawLetter(letter);
}

// Paints the walk from the start square to the end of its word.
void PaintWord(int col, int row) {
  const PuzzleRecord& p = Program.Puzzle;
  for (;;) {
    PaintCell(col, row, p.PlayerGrid[col][row]);
    if (!StepForward(Board.Columns, Board.Rows, col, row) || p.SolutionGrid[col][row] == BlackSquare) return;
  }
}

// The mark inside acrostic box `clue` that shows which answer a square of
// the grid belongs to; drawn in the current colour, full-screen viewport.
void MarkAcrosticBox(int clue) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  Rectangle(clue * w + 1, 14 * h + 1, clue * w + w - 1, 15 * h - 1);
}

}  // namespace

void GridEntry() {
  PuzzleRecord& p = Program.Puzzle;
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int startCol = (static_cast<int32_t>(MouseState.PointerX) - Board.GridOffsetX) / w;
  const int startRow = (static_cast<int32_t>(MouseState.PointerY) - Board.GridOffsetY) / h;
  if (startCol < 1 || startCol > Board.Columns || startRow < 1 || startRow > Board.Rows) return;

  SelectViewport("grid");
  SetColor(1);
  if (p.SolutionGrid[startCol][startRow] == BlackSquare) {
    BeepError();
    SelectViewport("full");
    return;
  }
  SetFillStyle(SolidFill, 14);
  PaintWord(startCol, startRow);

  int col = startCol, row = startRow;
  for (;;) {
    const int key = ReadEntryKey();
    if (key == EntryEscape) break;
    if (key == EntryBackspace) {
      if (col == startCol && row == startRow) {
        BeepError();
        continue;
      }
      StepBack(Board.Columns, col, row);
      SetFillStyle(SolidFill, 14);
      PaintCell(col, row, 0);
      p.PlayerGrid[col][row] = 0;
      const int clue = MarkedClue(p.CellLinks[col][row]);
      if (clue != 0) {
        SelectViewport("full");
        SetColor(15);
        MarkAcrosticBox(clue);
        SetColor(1);
        SelectViewport("grid");
      }
      continue;
    }
    const uint8_t letter = EnteredLetter(key, p.PlayerGrid[col][row], p.SolutionGrid[col][row]);
    SetFillStyle(SolidFill, 15);
    PaintCell(col, row, letter);
    p.PlayerGrid[col][row] = letter;
    const int link = p.CellLinks[col][row];
    const int clue = MarkedClue(link);
    if (clue != 0) {
      SelectViewport("full");
      MarkAcrosticBox(clue);
      if (link / 100 == 1) {  // the answer's first letter: its acrostic box shows it at once
        Bar(clue * w + 3, 14 * h + 3, clue * w + w - 3, 15 * h - 3);
        MoveTo(clue * w + Metrics.TextInset, 14 * h + Metrics.TextInset);
        DrawLetter(letter);
      }
      SelectViewport("grid");
    }
    if (!StepForward(Board.Columns, Board.Rows, col, row) || p.SolutionGrid[col][row] == BlackSquare) break;
  }

  SetFillStyle(SolidFill, 15);
  PaintWord(startCol, startRow);
  SelectViewport("full");
}

void AnswerEntry() {
  PuzzleRecord& p = Program.Puzzle;
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int inset = Metrics.TextInset;
  const int clue = (static_cast<int32_t>(MouseState.PointerX) - 1) / w;
  const int length = PlayableAnswerLength(p, clue);
  SelectViewport("full");
  if (length == 0) {  // a box that names no square of the grid
    BeepError();
    return;
  }
  const auto square = [&](int position) { return AnswerEntry(p, AnswerIndex(position, clue)); };
  // Every position up to `length` names a square of the grid.
  const auto cell = [&](int position, int& col, int& row) { (void)LetterSquareInGrid(p, square(position), col, row); };

  SetColor(1);
  SetFillStyle(SolidFill, 14);
  PaintCell(clue + 1, 15, PlayerLetterAt(p, square(1)));
  for (int k = 1; k <= length; ++k) {
    Bar3D(k * w, 16 * h, (k + 1) * w, 17 * h, 0, TopOff);
    MoveTo(k * w + inset, 16 * h + inset);
    DrawLetter(PlayerLetterAt(p, square(k)));
  }
  ShowClueText(clue);

  int position = 1;
  while (position <= length) {
    const int key = ReadEntryKey();
    if (key == EntryEscape) break;
    int col = 0, row = 0;
    if (key == EntryBackspace) {
      if (position == 1) {
        BeepError();
        continue;
      }
      --position;
      SetFillStyle(SolidFill, 14);
      Bar3D(position * w, 16 * h, (position + 1) * w, 17 * h, 0, TopOff);
      cell(position, col, row);
      p.PlayerGrid[col][row] = 0;
      SelectViewport("grid");
      SetFillStyle(SolidFill, 15);
      CellOutline(col, row);
      FillPoly(4, CellPoints);
      SelectViewport("full");
      continue;
    }
    cell(position, col, row);
    const uint8_t letter = EnteredLetter(key, p.PlayerGrid[col][row], p.SolutionGrid[col][row]);
    SetFillStyle(SolidFill, 15);
    Bar3D(position * w, 16 * h, (position + 1) * w, 17 * h, 0, TopOff);
    MoveTo(position * w + inset, 16 * h + inset);
    DrawLetter(letter);
    p.PlayerGrid[col][row] = letter;
    SelectViewport("grid");
    PaintCell(col, row, letter);
    SelectViewport("full");
    ++position;
  }

  SetFillStyle(SolidFill, 3);
  Bar(w, 16 * h, (length + 1) * w, 17 * h);
  SetFillStyle(SolidFill, 15);
  PaintCell(clue + 1, 15, PlayerLetterAt(p, square(1)));
  Bar(6 * w + 4, 18 * h + 4, 15 * w - 8, 24 * h - 8);
}
