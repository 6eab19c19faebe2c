// A new puzzle: its name typed into the name panel, its quotation typed into
// a white box, and the quotation laid into the smallest grid that fits.
#include <string>

#include "constructor/constructor.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graph.h"
#include "platform/input/keyboard.h"
#include "platform/sound/sound.h"
#include "puzzle/file.h"
#include "shell/kit.h"
#include "shell/state.h"

namespace {

// Character codes from ReadKey; a zero means an extended key whose scan code follows.
constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;
constexpr int ExtendedKey = 127;  // an extended key, as the name entry counts it

// Only a to z change: 'q' (113) becomes 'Q' (81).
int UpperCase(int key) { return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key; }

// The name cursor "_" stands text inset pixels above the insertion point.
void DrawNameCursor(int colour) {
  const int inset = Metrics.TextInset;
  SetColor(colour);
  MoveRel(0, -inset);
  OutText("_");
  // OutText advances the pen by the text's width, so this step brings the pen back to the
  // insertion point.
  MoveRel(-TextWidth("_"), inset);
}

// Binds the program's puzzle file to a name without touching the disk: the
// file is made, or an old one replaced, only by the first save.
void BindPuzzleFile(const std::string& name) {
  Program.File.Handle.Reset();
  Program.File.Name = name;
  Program.File.Bound = true;
}

}  // namespace

void ShowPrompt(const std::string& line1, const std::string& line2, const std::string& line3) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int colour = GetColor();
  FillSettingsType fill;
  GetFillSettings(fill);
  SetColor(4);
  SetFillStyle(SolidFill, 15);
  SetTextStyle(DefaultFont, HorizDir, 1);
  Bar3D(2 * w, 19 * h, 15 * w, 23 * h, 0, TopOff);
  Rectangle(2 * w + 2, 19 * h + 2, 15 * w - 2, 23 * h - 2);
  const int lh = TextHeight("M") + 4;
  // Top offset inside the four-cell box: with h = 20 and lh = 12, (80 − 32) / 2 = 24 pixels.
  const int top = (4 * h - (2 * lh + 8)) / 2;
  SetLineStyle(SolidLn, 0, NormWidth);
  const std::string lines[3] = {Cut(line1, 23), Cut(line2, 23), Cut(line3, 23)};
  for (int k = 0; k < 3; ++k) {
    // Centred across the 13 cells from column 2: with w = 16 and a text width of 80, x = 32 + (208
    // − 80) / 2 = 96.
    MoveTo(2 * w + (13 * w - TextWidth(lines[k])) / 2, 19 * h + top + k * lh);
    OutText(lines[k]);
  }
  SetColor(colour);
  SetFillStyle(fill.pattern, fill.color);
}

void NewPuzzle() {
  ShowPrompt("FIRST TYPE IN A NAME", "OF UP TO 8 LETTERS", "FOR THIS NEW PUZZLE");
  EnterPuzzleName();

  SearchRec search;
  // Under findfirst's convention, 0 means a file of that name exists.
  if (FindFirst(Program.PuzzleName, Archive, search) == 0) {
    // A puzzle another run holds is never replaced under it.
    const PuzzleAccess access = ValidatePuzzle(Program.PuzzleName);
    if (access == PuzzleAccess::InUse) {
      RefusePuzzle(Program.PuzzleName, access);
      DrawWorkButtons();
      Constructor.OpenKind = NothingChosen;
      return;
    }
    AskYesNo("File exists!", "Overwrite?", 2);
    WaitForRelease();
  } else {
    // No file to replace, so the shared answer reads as consent.
    YesAnswer = true;
  }
  // Bound even when the overwrite is declined; the puzzle is then opened as an existing one.
  BindPuzzleFile(Program.PuzzleName);
  if (!YesAnswer) {
    DrawWorkButtons();
    Constructor.OpenKind = OpenExistingPuzzle;
    return;
  }
  Constructor.OpenKind = MakeNewPuzzle;
  ClearRecord(Program.Puzzle);
  EnterQuotation();
  // Set before the save, so KeepConstruction still writes the work if this first save fails.
  Constructor.WorkInMemory = true;
  // The first write makes the file (or replaces the old one) whole.
  SaveConstruction();
}

void EnterPuzzleName() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  SetTextStyle(TriplexFont, HorizDir, 1);
  DrawBevel(16 * w, 20 * h, 23 * w, 22 * h, 14, 15, 6, 0);
  SetColor(1);
  MoveTo(16 * w + 2 * Metrics.TextInset, 20 * h + Metrics.LabelInset);
  DrawNameCursor(1);

  std::string name;
  for (;;) {
    int key = ReadKey();
    // The scan code is dropped and the key becomes ExtendedKey, which the check below refuses.
    if (key == 0) {
      ReadKey();
      key = ExtendedKey;
    }
    key = UpperCase(key);
    if (key == KeyEnter) break;
    if (key == KeyBackspace) {
      if (name.empty()) {
        BeepError();
        continue;
      }
      const std::string gone(1, name.back());
      name.pop_back();
      // After eight letters no cursor was drawn, so one is erased only when seven or fewer letters
      // stood before the removal.
      if (name.size() < 7) DrawNameCursor(14);
      SetColor(14);
      MoveRel(-TextWidth(gone), 0);
      OutText(gone);
      MoveRel(-TextWidth(gone), 0);
      DrawNameCursor(1);
      continue;
    }
    if (key == ExtendedKey || key > 126 || !NameCharacter(static_cast<char>(key))) {
      BeepError();
      continue;
    }
    const std::string typed(1, static_cast<char>(key));
    name += typed;
    // The ninth key replaces the eighth letter: "ABCDEFGH" then X gives "ABCDEFGX", with H erased
    // on screen first.
    if (name.size() == 9) {
      // The ninth key takes the eighth place.
      const std::string old(1, name[7]);
      name.erase(7, 1);
      SetColor(14);
      MoveRel(-TextWidth(old), 0);
      OutText(old);
      MoveRel(-TextWidth(old), 0);
    }
    DrawNameCursor(14);
    SetColor(1);
    OutText(typed);
    if (name.size() < 8) DrawNameCursor(1);
  }
  if (name.empty()) name = "UNTITLED";
  // The extension makes this the file name NewPuzzle searches for.
  Program.PuzzleName = name + ".QLV";
  SetColor(14);
}

void ShowQuotationCharacter(char key, int n) {
  const int cw = TextWidth("M");
  SetColor(15);
  OutText("_");
  MoveRel(-cw, 0);
  SetColor(1);
  OutText(std::string(1, key));
  // Every 62nd character wraps the pen to the left margin, 16 pixels lower: the 63rd starts line
  // two.
  if (n % 62 == 0) MoveTo(3 * Metrics.CellWidth, GetY() + 16);
  OutText("_");
  MoveRel(-cw, 0);
}

int EnterQuotation() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  // Indexed from 1 with slot 0 unused; filled with BlackSquare so unused slots read as black
  // squares.
  uint8_t text[MaxQuotation + 1];
  for (uint8_t& ch : text) ch = BlackSquare;
  ShowPrompt("ENTER QUOTATION", "FROM THE KEYBOARD AND", "HIT ESC WHEN DONE");
  const int cw = TextWidth("M");
  const int ch = TextHeight("M");
  const int right = 62 * cw + 4 * w, bottom = 12 * ch + 4 * h;
  SetColor(4);
  SetFillStyle(SolidFill, 15);
  Bar3D(2 * w, 2 * h, right, bottom, 0, TopOff);
  Rectangle(2 * w + 2, 2 * h + 2, right - 2, bottom - 2);
  SetColor(1);
  MoveTo(3 * w, 3 * h);
  OutText("_");
  MoveTo(3 * w, 3 * h);

  int n = 0;
  for (;;) {
    int key = ReadKey();
    if (key == 0) {
      ReadKey();  // an extended key is ignored whole
      continue;
    }
    key = UpperCase(key);
    if (key == KeyBackspace) {
      if (n == 0) {
        BeepError();
        continue;
      }
      const std::string last(1, static_cast<char>(text[n]));
      SetColor(15);
      // A pen at the left margin below the first line means the last character ended the line
      // above, at its 62nd column.
      if (GetX() == 3 * w && GetY() > 3 * h) {
        OutText("_");
        MoveTo(3 * w + 61 * cw, GetY() - 16);
        OutText(last);
        MoveRel(-cw, 0);
      } else {
        MoveRel(-cw, 0);
        OutText(last);
        OutText("_");
        MoveRel(-2 * cw, 0);
      }
      SetColor(1);
      OutText("_");
      MoveRel(-cw, 0);
      --n;
    } else if ((key == ' ' || (key >= 'A' && key <= 'Z')) && n < MaxQuotation) {
      ++n;
      text[n] = static_cast<uint8_t>(key);
      ShowQuotationCharacter(static_cast<char>(key), n);
      if (n == MaxQuotation) break;
    } else if (key == KeyEscape) {
      // Esc is taken only once MinQuotation characters are in.
      if (n >= MinQuotation) break;
      BeepError();
    }
  }

  const GridSize size = ChooseGridSize(n);
  LayQuotation(Program.Puzzle, text, n, size);
  SetFillStyle(SolidFill, 3);
  Bar(2 * w, 2 * h, right, bottom);
  return n;
}
