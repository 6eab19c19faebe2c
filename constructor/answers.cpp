// The acrostic and the answers: squares picked with the mouse in the order of
// their letters, taken back with backspace, and given up with SPILL.
#include <string>

#include "constructor/constructor.h"
#include "platform/graphics/graph.h"
#include "platform/input/keyboard.h"
#include "platform/sound/sound.h"
#include "shell/kit.h"
#include "shell/state.h"

namespace {

constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;

std::string LetterOf(int column, int row) {
  return std::string(1, static_cast<char>(Program.Puzzle.SolutionGrid[column][row]));
}

// The square of position `position` of the answer being picked; false when
// the entry names no letter square.
bool SquareOf(int position, int clue, int& column, int& row) {
  return LetterSquareInGrid(Program.Puzzle, AnswerEntry(Program.Puzzle, PickIndex(position, clue)), column, row);
}

// A square of the grid white again, its letter shown: free for answers.
void ShowFreeSquare(int column, int row) {
  SelectViewport("grid");
  SetFillStyle(SolidFill, 15);
  CellOutline(column, row);
  FillPoly(4, CellPoints);
  MoveTo(CellPoints[0].x + Metrics.TextInset, CellPoints[0].y + Metrics.TextInset);
  OutText(LetterOf(column, row));
  SelectViewport("full");
}

enum class LastKey { None, Enter, Spill };

}  // namespace

void ShowPick(int column, int row, int count, int clue) {
  SelectViewport("grid");
  SetFillStyle(SolidFill, 14);
  CellOutline(column, row);
  FillPoly(4, CellPoints);
  SetFillStyle(SolidFill, 15);
  SelectViewport("full");
  CellOutline(count + 1, clue == 0 ? 15 : 17);
  FillPoly(4, CellPoints);
  MoveTo(CellPoints[0].x + Metrics.TextInset, CellPoints[0].y + Metrics.TextInset);
  OutText(LetterOf(column, row));
}

void EnterAcrostic() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const PuzzleRecord& p = Program.Puzzle;
  ShowPrompt("ENTER ACROSTIC", "INTO OUTLINED AREA", "USING THE MOUSE");
  SetColor(1);
  Rectangle(w, 14 * h, 32 * w, 15 * h);
  PickLetters(0, 0);
  HidePointer();
  SaveConstruction();
  SetFillStyle(SolidFill, 3);
  Bar(w, 14 * h, 32 * w, 15 * h);
  SetFillStyle(SolidFill, 15);
  SetColor(1);
  Board.AcrosticLength = 0;
  for (int i = 1; i <= MaxClues; ++i) {
    int col = 0, row = 0;
    if (!LetterSquareInGrid(p, AnswerEntry(p, AnswerIndex(1, i)), col, row)) break;
    Bar3D(i * w, 14 * h, (i + 1) * w, 15 * h, 0, TopOff);
    MoveTo(i * w + Metrics.TextInset, 14 * h + Metrics.TextInset);
    OutText(LetterOf(col, row));
    ++Board.AcrosticLength;
  }
  ShowCounters(Board.LetterSquareCount, Board.AcrosticLength);
  BeepClick();
}

void EnterAnswer(int clue) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  SetColor(1);
  // An entry off the grid ends the answer, as everywhere else.
  int k = PlayableAnswerLength(Program.Puzzle, clue);
  if (k < 1) k = 1;
  for (int position = 2; position <= k; ++position) {
    int col = 0, row = 0;
    SquareOf(position, clue, col, row);
    SetFillStyle(SolidFill, 15);
    Bar3D(position * w, 16 * h, (position + 1) * w, 17 * h, 0, TopOff);
    MoveTo(position * w + Metrics.TextInset, 16 * h + Metrics.TextInset);
    OutText(LetterOf(col, row));
  }
  PickLetters(k, clue);
}

void PickLetters(int start, int clue) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int boxRow = clue == 0 ? 15 : 17;  // the acrostic row or the answer row
  const int rowTop = (boxRow - 1) * h;
  const int minimum = start == 0 ? 0 : 1;
  PuzzleRecord& p = Program.Puzzle;
  ShowPointer();
  bool picked = false;
  int count = start;
  LastKey last = LastKey::None;
  do {
    do {
      ReadMouse();
    } while (MouseState.Buttons != 1 && MouseState.Buttons != 2 && !KeyPressed());
    Delay(100);
    if (MouseState.Buttons == 1) {
      if (PointerIn(Board.GridLeft + 1, Board.GridRight - 1, Board.GridTop + 1, Board.GridBottom - 1)) {
        HidePointer();
        const int col = (MouseState.PointerX - Board.GridOffsetX) / w;
        const int row = (MouseState.PointerY - Board.GridOffsetY) / h;
        // A used or black square, or a 32nd letter: nothing changes.
        if (PickSquare(p, col, row, count, clue) != Pick::Taken) {
          BeepError();
        } else {
          ++count;
          ShowPick(col, row, count, clue);
          picked = true;
        }
        ShowPointer();
      } else if (clue != 0 && PointerIn(w, 5 * w, 22 * h, 24 * h)) {
        PressButton(w, 22 * h, 5 * w, 24 * h, "SPILL");
        SetTextStyle(DefaultFont, HorizDir, 1);
        SpillAnswer(clue);
        last = LastKey::Spill;
        picked = false;
        ShowPointer();
      }
    } else if (MouseState.Buttons == 2) {
      // The right button ends an answer; the acrostic takes no notice of it.
      if (start > 0) last = LastKey::Enter;
    } else if (KeyPressed()) {
      int key = ReadKey();
      if (key == 0) {
        ReadKey();
        key = -1;
      }
      if (key == KeyBackspace) {
        if (count == minimum) {
          BeepError();
        } else {
          HidePointer();
          int col = 0, row = 0;
          SquareOf(count, clue, col, row);
          ShowFreeSquare(col, row);
          FreePosition(p, count, clue);
          SetFillStyle(SolidFill, 3);
          --count;
          Bar((count + 1) * w + 1, rowTop + 1, (count + 2) * w, rowTop + h - 1);
          ShowPointer();
        }
      } else if (key == KeyEnter) {
        last = LastKey::Enter;
      }
    }
  } while (last != LastKey::Enter && last != LastKey::Spill);
  if (last == LastKey::Spill) return;

  HidePointer();
  SetFillStyle(SolidFill, 15);
  if (picked) {
    // Squares an answer uses are blank in the construction view.
    SelectViewport("grid");
    for (int position = 1; position <= count; ++position) {
      int col = 0, row = 0;
      if (!SquareOf(position, clue, col, row)) continue;
      CellOutline(col, row);
      FillPoly(4, CellPoints);
    }
    SelectViewport("full");
  }
  ShowPointer();
}

void SpillAnswer(int clue) {
  SetColor(1);
  SetFillStyle(SolidFill, 15);
  const int length = PlayableAnswerLength(Program.Puzzle, clue);
  for (int position = 2; position <= length; ++position) {
    int col = 0, row = 0;
    SquareOf(position, clue, col, row);
    ShowFreeSquare(col, row);
    FreePosition(Program.Puzzle, position, clue);
  }
  Delay(100);
}
