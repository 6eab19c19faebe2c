// Grid editing: the right button makes a square black, the left button makes
// it a letter square and takes its letter from the keyboard; a click on the
// prompt box ends the editing and saves the record.
#include <string>

#include "constructor/constructor.h"
#include "platform/graphics/graph.h"
#include "platform/input/keyboard.h"
#include "platform/sound/sound.h"
#include "shell/kit.h"
#include "shell/state.h"

namespace {

// Waits for a letter key; every other key (an extended key counts as one)
// gets the error cue.
uint8_t ReadLetterKey() {
  for (;;) {
    int key = ReadKey();
    if (key == 0) {
      ReadKey();
    } else {
      if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
      if (key >= 'A' && key <= 'Z') return static_cast<uint8_t>(key);
    }
    BeepError();
  }
}

}  // namespace

void EditGrid() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  PuzzleRecord& p = Program.Puzzle;
  ShowPrompt("EDIT THE GRID AND", "CLICK HERE", "WHEN FINISHED");
  SetColor(1);
  ShowPointer();
  for (;;) {
    PollMouse();
    const int buttons = MouseState.Buttons;
    if (buttons != 1 && buttons != 2) continue;
    if (PointerIn(Board.GridLeft + 1, Board.GridRight - 1, Board.GridTop + 1, Board.GridBottom - 1)) {
      HidePointer();
      const int col = (MouseState.PointerX - Board.GridOffsetX) / w;
      const int row = (MouseState.PointerY - Board.GridOffsetY) / h;
      CellOutline(col, row);
      SelectViewport("grid");
      if (buttons == 2) {
        SetFillStyle(SolidFill, 8);
        FillPoly(4, CellPoints);
        p.SolutionGrid[col][row] = BlackSquare;
        p.CellLinks[col][row] = BlackLink;
      } else {
        SetFillStyle(SolidFill, 15);
        FillPoly(4, CellPoints);
        const uint8_t letter = ReadLetterKey();
        p.SolutionGrid[col][row] = letter;
        p.CellLinks[col][row] = 0;
        OutTextXY(CellPoints[0].x + Metrics.TextInset, CellPoints[0].y + Metrics.TextInset,
                  std::string(1, static_cast<char>(letter)));
      }
      SelectViewport("full");
      ShowPointer();
    } else if (PointerIn(2 * w, 15 * w, 19 * h, 23 * h)) {
      HidePointer();
      SaveConstruction();
      return;
    } else {
      BeepError();
    }
  }
}
