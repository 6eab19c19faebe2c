// The constructor's workspace: its panel over the main screen's lower left,
// the work on one puzzle with SAVE, EXIT, AUTOCLUE and the acrostic row, the
// counters, and the way back to the main screen.
#include <string>

#include "constructor/constructor.h"
#include "platform/graphics/graph.h"
#include "platform/input/keyboard.h"
#include "platform/sound/sound.h"
#include "puzzle/file.h"
#include "shell/kit.h"
#include "shell/main_screen.h"
#include "shell/state.h"
#include "solver/solver.h"

ConstructorState Constructor;

namespace {

// OPEN (or SAVE), EXIT and the inactive SPILL of the left column.
void DrawLeftButtons(const std::string& first) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int x = w + Metrics.TextInset + 1;
  SetTextStyle(TriplexFont, HorizDir, 2);
  DrawBevel(w, 18 * h, 5 * w, 20 * h, 3, 11, 8, 0);
  DrawCaption(x, 18 * h + Metrics.LabelInset, first);
  DrawBevel(w, 20 * h, 5 * w, 22 * h, 3, 11, 8, 0);
  DrawCaption(x, 20 * h + Metrics.LabelInset, "EXIT");
  SetColor(8);
  DrawBevel(w, 22 * h, 5 * w, 24 * h, 3, 11, 8, 0);
  OutTextXY(x, 22 * h + Metrics.LabelInset, "SPILL");
  SetTextStyle(DefaultFont, HorizDir, 1);
}

// The whole panel as the menu shows it: the left column with OPEN, the empty
// counters and name panel, and the inactive AUTOCLUE.
void DrawMenuControls() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  SetFillStyle(SolidFill, 7);
  Bar(w, 18 * h, 24 * w, 24 * h);
  DrawLeftButtons("OPEN");
  DrawBevel(16 * w, 18 * h, 19 * w, 20 * h, 3, 11, 8, 0);
  DrawBevel(19 * w, 18 * h, 21 * w, 20 * h, 3, 11, 8, 0);
  DrawBevel(21 * w, 18 * h, 23 * w, 20 * h, 3, 11, 8, 0);
  DrawBevel(16 * w, 20 * h, 23 * w, 22 * h, 3, 11, 8, 0);
  SetTextStyle(TriplexFont, HorizDir, 2);
  SetColor(8);
  DrawBevel(16 * w, 22 * h, 23 * w, 24 * h, 3, 11, 8, 0);
  OutTextXY(16 * w + Metrics.TextInset + 1, 22 * h + Metrics.LabelInset, "AUTOCLUE");
  SetTextStyle(DefaultFont, HorizDir, 1);
}

// Nothing could be opened: the menu comes back as it was, OPEN again.
void BackToMenu() {
  HidePointer();
  Constructor.OpenKind = NothingChosen;
  DrawMenuControls();
  ShowPointer();
}

std::string Letter(uint8_t letter) { return letter == 0 ? std::string() : std::string(1, static_cast<char>(letter)); }

// A click on acrostic box c: answer c is shown and extended or shortened.
void OpenAnswer() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int inset = Metrics.TextInset;
  PuzzleRecord& p = Program.Puzzle;
  const int c = (MouseState.PointerX - 1) / w;
  int col = 0, row = 0;
  // A box behind a gap of an opened file, or a first letter off the grid,
  // has no answer to open.
  if (!LetterSquareInGrid(p, AnswerEntry(p, AnswerIndex(1, c)), col, row)) {
    BeepError();
    return;
  }
  const std::string first = Letter(p.SolutionGrid[col][row]);
  Constructor.UnsavedChanges = true;

  SetFillStyle(SolidFill, 14);
  HidePointer();
  CellOutline(c + 1, 15);
  FillPoly(4, CellPoints);
  SelectViewport("grid");
  CellOutline(col, row);
  FillPoly(4, CellPoints);
  SelectViewport("full");
  SetFillStyle(SolidFill, 15);
  Bar3D(w, 16 * h, 2 * w, 17 * h, 0, TopOff);
  MoveTo(w + inset, 16 * h + inset);
  OutText(first);
  BeepTick();

  EnterAnswer(c);

  HidePointer();
  SetFillStyle(SolidFill, 3);
  Bar3D(w, 16 * h, 32 * w, 17 * h, 0, TopOff);
  SetFillStyle(SolidFill, 15);
  Bar3D(c * w, 14 * h, (c + 1) * w, 15 * h, 0, TopOff);
  MoveTo(c * w + inset, 14 * h + inset);
  OutText(first);
  SelectViewport("grid");
  CellOutline(col, row);
  FillPoly(4, CellPoints);
  SelectViewport("full");
  ShowPointer();
}

void SavePressed() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  PressButton(w, 18 * h, 5 * w, 20 * h, "SAVE");
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(1);
  SaveConstruction();
  ShowPointer();
}

void ExitPressed() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  PressButton(w, 20 * h, 5 * w, 22 * h, "EXIT");
  SetTextStyle(DefaultFont, HorizDir, 1);
  if (!Constructor.UnsavedChanges) {
    Constructor.ConstructorRunning = false;
    return;
  }
  YesAnswer = false;
  AskYesNo("Exit without saving", "current changes?", 2);
  if (YesAnswer) {
    Constructor.ConstructorRunning = false;
  } else {
    SetColor(1);
    ShowPointer();
  }
}

void AutocluePressed() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  PressButton(16 * w, 22 * h, 23 * w, 24 * h, "AUTOCLUE");
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(1);
  Constructor.UnsavedChanges = true;
  Autoclue();
  ShowPointer();
}

// The work loop: the acrostic row, SAVE, EXIT and AUTOCLUE. Each press is
// taken once: the loop goes on only after the button is up again.
void WorkLoop() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  while (Constructor.ConstructorRunning) {
    // The keys are read here (F), not dropped as PollMouse drops them.
    ReadMouse();
    if (MouseState.Buttons != 1 && KeyPressed()) {
      const uint8_t key = ReadKey();
      if (key == 0) {
        ReadKey();  // an extended key's scan code
      } else if (key == 'F' || key == 'f') {
        FillOpenAnswers();
      }
      continue;
    }
    if (MouseState.Buttons != 1) continue;
    if (PointerIn(w + 1, (Board.AcrosticLength + 1) * w - 1, 14 * h + 1, 15 * h - 1)) {
      OpenAnswer();
    } else if (PointerIn(w, 5 * w, 18 * h, 20 * h)) {
      SavePressed();
    } else if (PointerIn(w, 5 * w, 20 * h, 22 * h)) {
      ExitPressed();
    } else if (PointerIn(16 * w, 23 * w, 22 * h, 24 * h)) {
      AutocluePressed();
    } else {
      continue;
    }
    WaitForRelease();
  }
}

}  // namespace

bool SaveConstruction() {
  if (WritePuzzle(Program.File, Program.Puzzle)) {
    Constructor.UnsavedChanges = false;
    return true;
  }
  // The work stays in memory; SAVE can try again.
  const int colour = GetColor();
  SelectViewport("full");
  ShowNotice(Notice::WorkNotSaved);
  SetColor(colour);
  Constructor.UnsavedChanges = true;
  return false;
}

bool KeepConstruction(bool tell) {
  if (!Constructor.ConstructorRunning || !Constructor.WorkInMemory) return true;
  if (WritePuzzle(Program.File, Program.Puzzle)) return true;
  if (tell) ShowNoticeOverAnything(Notice::WorkNotSaved);
  return false;
}

void Construct() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  DrawConstructorPanel();
  Constructor.ConstructorRunning = true;
  Constructor.OpenKind = NothingChosen;
  Constructor.UnsavedChanges = false;
  while (Constructor.ConstructorRunning) {
    PollMouse();
    if (MouseState.Buttons != 1) continue;
    if (PointerIn(w, 5 * w, 18 * h, 20 * h)) {
      PressButton(w, 18 * h, 5 * w, 20 * h, "OPEN");
      SetTextStyle(DefaultFont, HorizDir, 1);
      if (ChooseConstructionFile() != NothingChosen)
        WorkOnPuzzle();
      else
        ShowPointer();
    } else if (PointerIn(w, 5 * w, 20 * h, 22 * h)) {
      PressButton(w, 20 * h, 5 * w, 22 * h, "EXIT");
      SetTextStyle(DefaultFont, HorizDir, 1);
      Constructor.ConstructorRunning = false;
    }
  }
  // EXIT lies where QUIT is: the press must not reach the main screen.
  WaitForRelease();
  ReleasePuzzle(Program.File);
  Board = GridPlacement{};
  ClearDevice();
  DrawMainScreen();
  SetColor(14);
  ShowPointer();
}

void DrawConstructorPanel() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  HidePointer();
  SetTextStyle(TriplexFont, HorizDir, 2);
  FlashButton(16 * w, 18 * h, 23 * w, 20 * h, 3, 11, 8);
  OutTextXY(16 * w + Metrics.TextInset + 1, 18 * h + Metrics.LabelInset, "CONSTRUCT");
  BeepClick();
  DrawMenuControls();
  ShowPointer();
  SetTextStyle(DefaultFont, HorizDir, 1);
}

void ListPuzzlePage() { FillChooserPage(Constructor.Page); }

int ChooseConstructionFile() {
  const int h = Metrics.CellHeight;
  const int inset = Metrics.TextInset;
  const ChooserGeometry g = ChooserBox();
  ChooserPage& page = Constructor.Page;
  YesAnswer = false;
  const int colour = GetColor();

  SavedPicture under = SaveUnder(g.stripLeft, g.y1, g.x2, g.y2);
  DrawChooserBox(g, InterleaveFill);
  SweepUp();
  page = ChooserPage{};
  page.Lead = CreateEntryName;
  ListPuzzlePage();
  DrawChooserNames(g, page);

  bool pointerShown = false;
  bool fileChosen = false;
  for (;;) {
    ShowPointer();
    pointerShown = true;
    PollMouse();
    if (PointerOnChooserList(g, page)) {
      pointerShown = false;
      int k = 0, rowTop = 0;
      const bool onRow = HighlightChooserRow(g, page, k, rowTop);
      const std::string name = page.Entries[k];
      Program.PuzzleName = name;
      SetFillStyle(SolidFill, 15);
      SetColor(ChooserNameColour(page, name));
      const bool leftOnRow = onRow && MouseState.Buttons == 1;
      if (leftOnRow && name == CreateEntryName) {
        AskYesNo("Construct a new", "puzzle?", 1);
      } else if (leftOnRow) {
        fileChosen = true;
      }
      DrawChooserRow(g, rowTop, name);
    } else if (PointerIn(g.stripLeft, g.x1, g.y1, g.y2)) {
      if (TurnChooserPage(g, page)) pointerShown = false;
    }
    if (fileChosen || MouseState.Buttons == 2 || YesAnswer) break;
  }

  if (MouseState.Buttons == 1) {
    Constructor.OpenKind = YesAnswer ? MakeNewPuzzle : OpenExistingPuzzle;
    SweepDown();
  } else {
    if (pointerShown) HidePointer();
    Constructor.OpenKind = NothingChosen;
    BeepError();
  }
  RestoreUnder(under);
  // The click that chose must not reach the board drawn under the list.
  WaitForRelease();

  if (Constructor.OpenKind == OpenExistingPuzzle) {
    // A file is opened only through the solver's checks: a damaged one is
    // refused (and renamed) before anything trusts its record.
    const PuzzleAccess access = ValidatePuzzle(Program.PuzzleName, Program.File);
    if (access != PuzzleAccess::Ok) {
      RefusePuzzle(Program.PuzzleName, access);
      Constructor.OpenKind = NothingChosen;
    }
  }

  if (Constructor.OpenKind != NothingChosen) {
    // OPEN becomes SAVE: the old caption and its shadow in the face colour.
    const int w = Metrics.CellWidth;
    SetFillStyle(SolidFill, 3);
    SetTextStyle(TriplexFont, HorizDir, 2);
    SetColor(3);
    OutTextXY(w + inset + 2, 18 * h + Metrics.LabelInset + 1, "OPEN");
    OutTextXY(w + inset + 1, 18 * h + Metrics.LabelInset, "OPEN");
    DrawCaption(w + inset + 1, 18 * h + Metrics.LabelInset, "SAVE");
    SetTextStyle(DefaultFont, HorizDir, 1);
  }
  SetColor(colour);
  return Constructor.OpenKind;
}

void WorkOnPuzzle() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  Board.LetterSquareCount = 0;
  Constructor.UnsavedChanges = false;
  Constructor.WorkInMemory = false;
  if (Constructor.OpenKind == MakeNewPuzzle) NewPuzzle();
  if (Constructor.OpenKind == NothingChosen) {
    BackToMenu();
    return;
  }
  if (Constructor.OpenKind == OpenExistingPuzzle) {
    const PuzzleAccess access = LoadPuzzle(Program.File, Program.PuzzleName, Program.Puzzle);
    if (access != PuzzleAccess::Ok) {
      RefusePuzzle(Program.PuzzleName, access);
      BackToMenu();
      return;
    }
    Constructor.WorkInMemory = true;
  }
  // A new puzzle is drawn from memory: it is the work, whether or not its
  // first save reached the disk.
  ShowBoard(Program.PuzzleName, ConstructionView);
  ShowCounters(Board.LetterSquareCount, Board.AcrosticLength);
  SetTextStyle(TriplexFont, HorizDir, 2);
  SetColor(14);
  DrawCaption(16 * w + Metrics.TextInset + 1, 22 * h + Metrics.LabelInset, "AUTOCLUE");
  SetTextStyle(DefaultFont, HorizDir, 1);

  if (Constructor.OpenKind == MakeNewPuzzle) {
    EditGrid();
    EnterAcrostic();
    DrawWorkButtons();
  }

  SetTextStyle(TriplexFont, HorizDir, 2);
  DrawCaption(w + Metrics.TextInset + 1, 22 * h + Metrics.LabelInset, "SPILL");
  SetColor(1);
  Rectangle(w, 16 * h, 32 * w, 17 * h);
  SetTextStyle(DefaultFont, HorizDir, 1);
  // Unsaved stays set only when a save of the stages above failed.
  ShowPointer();
  WorkLoop();
}

void ShowCounters(unsigned letters, unsigned acrosticLength) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int y = 18 * h + Metrics.LabelInset;
  auto number = [](unsigned value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), ' ');
    return text;
  };
  SetColor(8);
  SetTextStyle(TriplexFont, HorizDir, 2);
  OutTextXY(16 * w + Metrics.TextInset + 1, y, number(letters));
  if (acrosticLength > 0) {
    OutTextXY(19 * w + Metrics.TextInset + 1, y, number(acrosticLength));
    OutTextXY(21 * w + Metrics.TextInset + 1, y, number(letters / acrosticLength));
  }
  SetTextStyle(DefaultFont, HorizDir, 1);
}

void DrawWorkButtons() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  SetFillStyle(SolidFill, 7);
  Bar(w, 18 * h, 15 * w, 24 * h);
  DrawLeftButtons("SAVE");
}
