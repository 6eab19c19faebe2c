// Finishing and saving: the completion check, HOORAY! and the fanfare, the
// incomplete box, and writing the record back to its file.
#include <algorithm>
#include <string>

#include "platform/graphics/graph.h"
#include "platform/sound/sound.h"
#include "puzzle/file.h"
#include "shell/kit.h"
#include "shell/state.h"
#include "solver/solver.h"

Completion CheckCompletion(const PuzzleRecord& record) {
  Completion result;
  const int columns = std::clamp<int>(record.Columns, 0, MaxColumns);
  const int rows = std::clamp<int>(record.Rows, 0, MaxRows);
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= columns; ++col) {
      const uint8_t solution = record.SolutionGrid[col][row];
      const uint8_t player = record.PlayerGrid[col][row];
      if (player != solution && solution != BlackSquare) {
        result.Solved = false;
        if (player == 0) result.NoneEmpty = false;
      }
    }
  }
  return result;
}

bool SavePuzzle() {
  if (WritePuzzle(Program.File, Program.Puzzle)) return true;
  const int colour = GetColor();
  ShowNotice(Notice::SaveFailed);
  SetColor(colour);
  return false;
}

namespace {

void DrawHooray() {
  int x = (GetMaxX() - 1) / 2;
  int y = (GetMaxY() - 1) / 2;
  SetTextStyle(DefaultFont, HorizDir, 10);
  SetTextJustify(CenterText, CenterText);
  for (int colour = 9; colour <= 13; ++colour) {
    SetColor(colour);
    OutTextXY(x, y, "HOORAY!");
    ++x;
    ++y;
  }
  SetTextJustify(LeftText, TopText);
  SetTextStyle(DefaultFont, HorizDir, 1);
}

void DrawCrosses() {
  const PuzzleRecord& p = Program.Puzzle;
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  SelectViewport("grid");
  SetColor(4);
  for (int row = 1; row <= Board.Rows; ++row) {
    for (int col = 1; col <= Board.Columns; ++col) {
      if (p.PlayerGrid[col][row] == p.SolutionGrid[col][row] || p.SolutionGrid[col][row] == BlackSquare) continue;
      const int x1 = (col - 1) * w, y1 = (row - 1) * h, x2 = col * w, y2 = row * h;
      Line(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
      Line(x2 - 2, y1 + 2, x1 + 2, y2 - 2);
    }
  }
  SelectViewport("full");
}

// The player stays with the board after a save or rename that failed.
void CarryOn(SavedPicture& underHooray) {
  RestoreUnder(underHooray);
  Program.ProgramRunning = true;
  ShowPointer();
}

}  // namespace

void ShowIncompleteBox(bool noneEmpty) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int colour = GetColor();
  if (noneEmpty) DrawCrosses();

  SetTextStyle(DefaultFont, HorizDir, 1);
  const int x0 = GetMaxX() - 5 * w - 160;
  const int right = GetMaxX() - 3 * w;
  SavedPicture under = SaveUnder(x0, 4 * h, right, 8 * h + 16);
  DrawQuestionBox(x0, right, GetMaxX() - 4 * w, "Puzzle incomplete or", "contains errors!", "QUIT", "CANCEL");
  if (noneEmpty)
    for (int i = 0; i < 4; ++i) BeepError();

  ShowPointer();
  bool finished = false;
  do {
    PollMouse();
    if (MouseState.Buttons == 1) {
      if (PointerIn(x0 + w, x0 + w + 75, 7 * h, 8 * h)) {
        Program.ProgramRunning = false;
        finished = true;
      } else if (PointerIn(x0 + w + 78, GetMaxX() - 4 * w, 7 * h, 8 * h)) {
        finished = true;
      }
      WaitForRelease();
    }
  } while (!finished);

  HidePointer();
  RestoreUnder(under);
  SetColor(colour);
  if (Program.ProgramRunning) ShowPointer();
}

void FinishPuzzle() {
  const Completion check = CheckCompletion(Program.Puzzle);
  SavedPicture underHooray;
  if (check.Solved) {
    underHooray = SaveUnder(0, 0, GetMaxX(), GetMaxY());
    DrawHooray();
    PlayFanfare();
    Delay(2000);
    Program.ProgramRunning = false;
  } else {
    ShowIncompleteBox(check.NoneEmpty);
  }
  if (Program.ProgramRunning) return;

  if (!SavePuzzle()) {
    // The letters cannot be kept here: the player may still leave.
    AskYesNo("Quit without", "saving?", 0);
    WaitForRelease();
    if (!YesAnswer) CarryOn(underHooray);
    return;
  }
  if (check.Solved) {
    std::string renamed;
    if (RenamePuzzle(Program.File.Name, ".QL!", renamed)) {
      Program.PuzzleName = renamed;
    } else {
      ShowNotice(Notice::RenameFailed);
      CarryOn(underHooray);
    }
  }
}

bool KeepSolverPuzzle(bool tell) {
  if (!Program.PuzzleLoaded) return true;
  if (!WritePuzzle(Program.File, Program.Puzzle)) {
    if (tell) ShowNoticeOverAnything(Notice::SaveFailed);
    return false;
  }
  // A solved puzzle leaves the list of puzzles, as at QUIT.
  std::string renamed;
  if (CheckCompletion(Program.Puzzle).Solved) RenamePuzzle(Program.File.Name, ".QL!", renamed);
  return true;
}
