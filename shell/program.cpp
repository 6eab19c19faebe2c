// QUILLVANE's start-up, main loop and exit.
#include <cstdio>
#include <cstdlib>

#include "constructor/constructor.h"
#include "platform/dos/crt.h"
#include "platform/graphics/graph.h"
#include "shell/kit.h"
#include "shell/main_screen.h"
#include "shell/state.h"
#include "solver/solver.h"
#include "platform/input/quit_request.h"
#include "platform/sound/sound.h"
#include "puzzle/file.h"

namespace {

void ReportStartFailure(const std::string& first, const std::string& second) {
  WriteLn(first + second);
  for (int i = 0; i < 6; ++i) BeepError();
}

// Flashes a main-screen button of the left column and draws its caption again.
void PressButton(int top, const std::string& caption) {
  const int w = Metrics.CellWidth;
  ::PressButton(w, top, 5 * w, top + 2 * Metrics.CellHeight, caption);
}

void NewPressed() {
  PressButton(18 * Metrics.CellHeight, "NEW");
  SetTextStyle(DefaultFont, HorizDir, 1);
  ChoosePuzzle();
  if (Program.PuzzleChosen) {
    // The next puzzle is loaded only once the current one's letters are safe;
    // otherwise the board and its name stay.
    if (!Program.PuzzleLoaded || SavePuzzle())
      DrawBoard(Program.PuzzleName, SolveView);
    else
      Program.PuzzleName = Program.File.Name;
  }
  Program.PuzzleChosen = false;
  ShowPointer();
}

void QuitPressed() {
  PressButton(20 * Metrics.CellHeight, "QUIT");
  if (Program.PuzzleLoaded)
    FinishPuzzle();
  else
    Program.ProgramRunning = false;
}

// A left click on the main screen goes to the first region that holds it.
void Dispatch() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  if (PointerIn(w, 5 * w, 18 * h, 20 * h)) {
    NewPressed();
  } else if (PointerIn(w, 5 * w, 20 * h, 22 * h)) {
    QuitPressed();
  } else if (PointerIn(Board.GridLeft + 1, Board.GridRight - 1, Board.GridTop + 1, Board.GridBottom - 1) ||
             PointerIn(w + 1, (Board.AcrosticLength + 1) * w - 1, 14 * h + 1, 15 * h - 1)) {
    if (Program.PuzzleLoaded) {
      HidePointer();
      BeepTick();
      BeginEntry();
      ShowPointer();
    }
  } else if (PointerIn(16 * w + 1, 23 * w - 1, 20 * h + 1, 22 * h - 1)) {
    if (Program.PuzzleLoaded) PrintDialog();
  } else if (PointerIn(16 * w, 23 * w, 18 * h, 20 * h)) {
    if (Program.PuzzleLoaded)
      ShowSolution();
    else
      Construct();
  }
}

// The answer to the window's close button, SIGTERM and SIGHUP: the work in
// hand is kept as QUIT and SAVE keep it, without their screens, and the
// program ends. When it cannot be kept the player is told and goes on.
void KeepWorkAndEnd() {
  if (!KeepConstruction() || !KeepSolverPuzzle()) return;
  CloseGraph();
  RestoreTextMode();
  std::exit(0);
}

// The answer when the window is gone: the work is kept as above, but
// nothing can be shown, so a failed save ends the run with status 1.
void KeepWorkWithoutScreen() {
  const bool kept = KeepConstruction(false) && KeepSolverPuzzle(false);
  if (!kept) std::fputs("QUILLVANE: the window is gone and the puzzle could not be saved\n", stderr);
  std::_Exit(kept ? 0 : 1);
}

}  // namespace

int RunQuillvane() {
  SaveTextMode();
  // Closing the window or a logout keeps the player's letters.
  SetQuitHandler(KeepWorkAndEnd);
  SetDisplayLostHandler(KeepWorkWithoutScreen);
  CatchQuitSignals();
  RemoveStaleScratchFiles(".");
  Program.ProgramRunning = true;
  Program.PuzzleChosen = false;
  Program.PuzzleLoaded = false;

  if (!MousePresent()) {
    ReportStartFailure("**ERROR: No mouse ", "currently installed!");
    RestoreTextMode();
    return 0;
  }

  Write("QUILLVANE ");
  WriteLn(" Version 1.5 ");
  Delay(2500);
  ClrScr();

  const ScreenOpening opening = OpenScreen();
  if (opening != ScreenOpening::Open) {
    if (opening == ScreenOpening::NoDisplay) ReportStartFailure("**ERROR: This isn't an", " EGA or VGA monitor!");
    RestoreTextMode();
    return 0;
  }
  SetUpMouse();
  DrawMainScreen();
  SetColor(14);
  ShowPointer();

  do {
    PollMouse();
    if (MouseState.Buttons == 1) Dispatch();
  } while (Program.ProgramRunning);

  ClearDevice();
  CloseGraph();
  RestoreTextMode();
  return 0;
}
