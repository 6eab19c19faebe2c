// AUTOCLUE: the completion check, then the clue entry that walks through the
// clues in order, each answer spelled in red over its clue text.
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
constexpr int KeyEscape = 27;
constexpr int ScanPageUp = 73;

// The box that says the construction is not finished, until OKAY is clicked.
void ShowIncompleteConstruction() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int x1 = GetMaxX() - 5 * w - 224;
  const int x2 = GetMaxX() - 3 * w;
  const int v = 4 * h + 24;
  SetTextStyle(DefaultFont, HorizDir, 1);
  SavedPicture under = SaveUnder(x1, 9 * h, x2, 9 * h + v);
  SetColor(4);
  SetFillStyle(SolidFill, 15);
  Bar3D(x1, 9 * h, x2, 9 * h + v, 0, TopOff);
  Rectangle(x1 + 2, 9 * h + 2, x2 - 2, 9 * h + v - 2);
  SetLineStyle(SolidLn, 0, NormWidth);
  MoveTo(x1 + w, 10 * h);
  OutText("Puzzle is not completed!");
  MoveTo(x1 + w, 10 * h + 10);
  OutText("You must finish construction");
  MoveTo(x1 + w, 10 * h + 20);
  OutText("before selecting \"Autoclue\"!");
  Rectangle(x1 + 5 * w, 7 * h + v, GetMaxX() - 8 * w, 8 * h + v);
  OutTextXY(x1 + 6 * w, 7 * h + v + Metrics.TextInset, "OKAY");
  BeepError();
  ShowPointer();
  do {
    PollMouse();
  } while (MouseState.Buttons != 1 || !PointerIn(x1 + 5 * w, GetMaxX() - 5 * w, 7 * h + v, 8 * h + v));
  HidePointer();
  RestoreUnder(under);
}

}  // namespace

void Autoclue() {
  const int colour = GetColor();
  if (ConstructionComplete(Program.Puzzle))
    EnterClues();
  else
    ShowIncompleteConstruction();
  SetColor(colour);
}

void EnterClues() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const PuzzleRecord& p = Program.Puzzle;
  bool resume = false;
  if (!ClueText(p, 1).empty()) {
    YesAnswer = false;
    AskYesNo("Begin clue input", "at last position?", 0);
    WaitForRelease();
    resume = YesAnswer;
  }

  const int x2 = GetMaxX() - 3 * w;
  const int y2 = GetMaxY() - 9 * h;
  SavedPicture under = SaveUnder(3 * w, 9 * h, x2 + 4, y2 + 4);
  SetFillStyle(SolidFill, 8);
  SetColor(4);
  Bar(4 * w, 11 * h, x2 + 4, y2 + 4);
  SetFillStyle(SolidFill, 15);
  Bar3D(3 * w, 9 * h, x2, y2, 0, TopOff);
  Rectangle(3 * w + 2, 9 * h + 2, x2 - 2, y2 - 2);
  Line(4 * w, 11 * h, x2 - w, 11 * h);
  Line(4 * w, 11 * h + 2, x2 - w, 11 * h + 2);

  const char* const help[] = {"KBD input : BACKSPACE ", "erases : ENTER saves ", ": PGUP backs up ",
                               ": ESC to quit at any time"};
  SetTextStyle(SmallFont, HorizDir, 4);
  SetUserCharSize(1, 1, 1, 1);
  // The help line keeps inside the window: narrower where the font runs wide.
  int width = 0;
  for (const char* part : help) width += TextWidth(part) - 2;
  const int room = x2 - 5 * w;
  if (width > room) SetUserCharSize(room, width, 1, 1);
  MoveTo(4 * w, y2 - h - 3);
  for (int k = 0; k < 4; ++k) {
    if (k > 0) MoveRel(-2, 0);
    OutText(help[k]);
  }
  SetTextStyle(DefaultFont, HorizDir, 1);

  Constructor.NotEscaped = true;
  int n = ClueCount(p);
  if (n > 0) {
    int j = 1;
    for (;;) {
      if (resume) {
        while (j <= n && !ClueText(p, j).empty()) ++j;
        resume = false;
      }
      if (j > n) {
        j = n;  // every clue has its text
      } else {
        EditClueText(SpellAnswer(p, j), j, n);
      }
      if (j == n) break;
      ++j;
    }
  }

  if (Constructor.NotEscaped) {
    SetColor(4);
    SetFillStyle(SolidFill, 15);
    Bar3D(3 * w, 9 * h, x2, y2, 0, TopOff);
    Rectangle(3 * w + 2, 9 * h + 2, x2 - 2, y2 - 2);
    SetColor(1);
    Rectangle(12 * w, 12 * h - 8, 16 * w + 104, 13 * h + 8);
    MoveTo(14 * w, 13 * h - 12);
    OutText("NO MORE CLUES");
    BeepClick();
    Delay(2000);
  }
  RestoreUnder(under);
  SetTextStyle(DefaultFont, HorizDir, 1);
}

void EditClueText(const std::string& answer, int& clue, int& count) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  SetColor(4);
  SetTextStyle(DefaultFont, HorizDir, 1);
  MoveTo(4 * w, 10 * h);
  OutText(answer);
  SetColor(1);
  std::string text = ClueText(Program.Puzzle, clue);
  OutTextXY(4 * w, 13 * h, text);
  MoveTo(4 * w + TextWidth(text), 13 * h);
  OutText("_");
  MoveRel(-TextWidth("_"), 0);

  for (;;) {
    int key = ReadKey();
    bool pageUp = false;
    if (key == 0) {
      pageUp = ReadKey() == ScanPageUp;
      if (pageUp) clue = clue == 1 ? 0 : clue - 2;
    }
    if (pageUp) {
      // back one clue; the text being edited is not stored
    } else if (key == KeyBackspace) {
      if (text.empty()) {
        BeepError();
        continue;
      }
      const std::string gone(1, text.back());
      text.pop_back();
      MoveRel(-TextWidth(gone), 0);
      SetColor(15);
      OutText(gone);
      OutText("_");
      SetColor(1);
      MoveRel(-TextWidth("_"), 0);
      MoveRel(-TextWidth(gone), 0);
      OutText("_");
      MoveRel(-TextWidth("_"), 0);
      continue;
    } else if (key == KeyEnter) {
      SetClueText(Program.Puzzle, clue, text);
    } else if (key == KeyEscape) {
      Constructor.NotEscaped = false;
      clue = count;
    } else if (key >= 32 && key <= 126) {
      if (text.size() >= static_cast<size_t>(ClueTextCapacity)) {
        BeepError();
        continue;
      }
      const std::string typed(1, static_cast<char>(key));
      text += typed;
      SetColor(15);
      OutText("_");
      MoveRel(-TextWidth("_"), 0);
      SetColor(1);
      OutText(typed);
      OutText("_");
      MoveRel(-TextWidth("_"), 0);
      continue;
    } else {
      BeepError();
      continue;
    }
    // PgUp, ENTER or escape: the window's texts are painted out.
    SetColor(15);
    SetTextStyle(DefaultFont, HorizDir, 1);
    MoveTo(4 * w, 10 * h);
    OutText(answer);
    OutTextXY(4 * w, 13 * h, text);
    OutTextXY(4 * w + TextWidth(text), 13 * h, "_");
    SetColor(1);
    return;
  }
}
