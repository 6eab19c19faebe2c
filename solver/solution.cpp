// The solution on request: the right letters in brown, a short tune, and
// after the next left click the player's own letters in blue again.
#include <string>

#include "platform/graphics/graph.h"
#include "shell/kit.h"
#include "shell/state.h"
#include "solver/solver.h"

namespace {

enum class Pass { Solution, Player };

// Clears a square or box inside its outline and writes a letter in it.
void RedrawInside(int x1, int y1, int x2, int y2, uint8_t letter) {
  SetFillStyle(SolidFill, 15);
  Bar(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  MoveTo(x1 + Metrics.TextInset, y1 + Metrics.TextInset);
  if (letter != 0) OutText(std::string(1, static_cast<char>(letter)));
}

void DrawLetters(Pass pass) {
  const PuzzleRecord& p = Program.Puzzle;
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  SetColor(pass == Pass::Solution ? 6 : 1);
  SelectViewport("grid");
  for (int row = 1; row <= Board.Rows; ++row) {
    for (int col = 1; col <= Board.Columns; ++col) {
      if (p.SolutionGrid[col][row] == BlackSquare) continue;
      RedrawInside((col - 1) * w, (row - 1) * h, col * w, row * h,
                   pass == Pass::Solution ? p.SolutionGrid[col][row] : p.PlayerGrid[col][row]);
    }
  }
  SelectViewport("full");
  for (int c = 1; c <= MaxClues; ++c) {
    const int e = AnswerEntry(p, AnswerIndex(1, c));
    if (e == 0) break;
    RedrawInside(c * w, 14 * h, (c + 1) * w, 15 * h,
                 pass == Pass::Solution ? SolutionLetterAt(p, e) : PlayerLetterAt(p, e));
  }
}

}  // namespace

void ShowSolution() {
  const int colour = GetColor();
  HidePointer();
  DrawLetters(Pass::Solution);
  for (const TuneNote& note : SolutionTune) PlayNote(note.Hz, note.Tone, note.Pause);
  do {
    PollMouse();
  } while (MouseState.Buttons != 1);
  DrawLetters(Pass::Player);
  // The click that ends the display is not a click on the board.
  WaitForRelease();
  SetColor(colour);
  ShowPointer();
}
