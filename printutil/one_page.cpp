// The one-page puzzle's layout and drawing.
//
// One routine lays the clues out and draws them; with drawing off it only
// moves through the layout, which is how the number of sheets is found
// before anything is printed.
#include "printutil/one_page.h"

#include <string>

#include "platform/graphics/graph.h"
#include "printutil/grid_page.h"
#include "printutil/print_run.h"

namespace {

constexpr int FirstSheetLines = 22;
constexpr int FurtherSheetLines = 36;
constexpr int BlanksOnFirstLine = 10;

// The running state of the clue list.
struct ClueLayout {
  bool Drawing = true;
  int ClueColumnWidth = 0;
  int ClueColumnStep = 0;
  int LabelIndent = 0;
  int RightMargin = 0;
  int AvailableWidth = 0;
  int ClueLineStep = 0;
  int X = 0;
  int Y = 0;
  int LineCount = 0;
  int ClueLinesPerColumn = FirstSheetLines;
  int AreaHeight = 0;  // of the current sheet's clue area
  int Sheets = 1;
};

void SetClueSize() { SetTextStyle(Printing.Profile->Font, HorizDir, Printing.Profile->ClueSize); }
void SetNumbersSize() { SetTextStyle(Printing.Profile->Font, HorizDir, Printing.Profile->BlankSize); }

void NextColumn(ClueLayout& layout) {
  if (layout.X == layout.ClueColumnStep) {
    ++layout.Sheets;
    if (layout.Drawing) {
      ClearDevice();
      GraphicsPageHeader();
      SetViewPort(0, 4 * layout.ClueLineStep, GetMaxX(), GetMaxY(), true);
    } else {
      // The page header leaves its own text size set; so does the layout.
      SetTextStyle(Printing.Profile->Font, HorizDir, Printing.Profile->HeaderSize);
    }
    layout.X = 0;
    layout.ClueLinesPerColumn = FurtherSheetLines;
    layout.AreaHeight = GetMaxY() - 4 * layout.ClueLineStep;
  } else {
    layout.X += layout.ClueColumnStep;
  }
  layout.Y = 0;
  layout.LineCount = 0;
}

void AdvanceLines(ClueLayout& layout, int lines) {
  layout.Y += lines * layout.ClueLineStep;
  layout.LineCount += lines;
}

void DrawText(const ClueLayout& layout, int x, int y, const std::string& text) {
  if (layout.Drawing) OutTextXY(x, y, text);
}

// The longest head of `text` whose width is below the available width: a
// break inside a word, for a word too wide for the column on its own. At
// least one character, so that every line makes progress.
size_t WordBreak(const ClueLayout& layout, const std::string& text) {
  size_t length = 1;
  while (length < text.size() && TextWidth(text.substr(0, length + 1)) < layout.AvailableWidth) ++length;
  return length;
}

// Draws a clue text too wide for its column as several lines, breaking
// before a blank where it can; y ends at the top of the last line.
void WrapClueText(ClueLayout& layout, const std::string& text) {
  std::string head = text;
  std::string rest;
  while (!head.empty()) {
    rest.insert(rest.begin(), head.back());
    head.pop_back();
    if (rest[0] == ' ' && TextWidth(head) < layout.AvailableWidth) break;
  }
  if (head.empty() && (rest.empty() || rest[0] != ' ')) {
    // No blank gives a head that fits: the first word alone is too wide.
    const size_t length = WordBreak(layout, text);
    head = text.substr(0, length);
    rest = text.substr(length);
  }
  DrawText(layout, layout.X + layout.LabelIndent, layout.Y, head);
  AdvanceLines(layout, 1);
  if (layout.LineCount >= layout.ClueLinesPerColumn) NextColumn(layout);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  if (TextWidth(rest) <= layout.AvailableWidth)
    DrawText(layout, layout.X + layout.LabelIndent, layout.Y, rest);
  else
    WrapClueText(layout, rest);
}

// The number printed under a blank: the answer square's number, nothing for
// a reference outside the grid.
std::string BlankNumber(int reference) {
  int column = 0, row = 0;
  if (!PrintedSquare(reference, column, row)) return "";
  return std::to_string(Printing.SquareNumbers[column][row]);
}

// The row of blanks of clue k, at the foot of its last text line.
void DrawBlanks(ClueLayout& layout, int clue) {
  const PuzzleRecord& puzzle = Printing.Puzzle;
  const int first = AnswerEntry(puzzle, AnswerIndex(1, clue));
  if (first == 0) return;
  const int left = layout.X + layout.ClueColumnWidth;
  if (layout.Drawing) MoveTo(left, layout.Y + TextHeight("I"));
  SetNumbersSize();
  if (layout.Drawing) {
    LineTo(GetX() + TextWidth("111"), GetY());
    OutTextXY(left, GetY() + 3, BlankNumber(first));
  }
  int m = 1;
  for (int position = 2; position <= MaxAnswerLength; ++position) {
    const int reference = AnswerEntry(puzzle, AnswerIndex(position, clue));
    if (reference == 0) break;
    ++m;
    if (layout.Drawing) MoveRel(TextWidth("r"), 0);
    if (m == BlanksOnFirstLine + 1) {
      SetClueSize();
      AdvanceLines(layout, 2);
      m = 2;
      if (layout.Drawing) MoveTo(left + TextWidth("111"), layout.Y + TextHeight("I"));
      SetNumbersSize();
    }
    if (layout.Drawing) {
      LineTo(GetX() + TextWidth("111"), GetY());
      OutTextXY(GetX() - TextWidth("111"), GetY() + 3, BlankNumber(reference));
    }
  }
}

// Clue k: its label, its text and its blanks; y ends on the line of its
// last row of blanks.
void LayOutClue(ClueLayout& layout, int clue) {
  DrawText(layout, layout.X, layout.Y, std::string(1, ClueLabel(clue)) + ".");
  const std::string text = ClueText(Printing.Puzzle, clue);
  if (TextWidth(text) <= layout.AvailableWidth)
    DrawText(layout, layout.X + layout.LabelIndent, layout.Y, text);
  else
    WrapClueText(layout, text);
  DrawBlanks(layout, clue);
  SetClueSize();
}

// Whether clue k, begun where the layout stands, ends above the foot of the
// sheet. The column test comes after a whole clue, so a column may run on
// past its line count; a long answer's rows of blanks (up to four, for 31
// letters) would then run off the paper.
bool ClueEndsOnSheet(const ClueLayout& layout, int clue) {
  ClueLayout trial = layout;
  trial.Drawing = false;
  LayOutClue(trial, clue);
  if (trial.X != layout.X || trial.Sheets != layout.Sheets) return true;  // went on in the next column
  return trial.Y + 2 * trial.ClueLineStep <= layout.AreaHeight;
}

// Lays out (and, when drawing, draws) the clue list below the numbered grid.
void LayOutClues(ClueLayout& layout) {
  const BuildProfile& profile = *Printing.Profile;
  const int H = Printing.PrintCellHeight;
  layout.ClueColumnWidth = GetMaxX() / 4;
  layout.ClueColumnStep = GetMaxX() / 2;
  SetTextStyle(profile.Font, HorizDir, profile.NumberedGridSize);
  layout.LabelIndent = TextWidth("WWW.");
  layout.RightMargin = TextWidth("H");
  layout.AvailableWidth = layout.ClueColumnWidth - layout.RightMargin - layout.LabelIndent;
  SetClueSize();
  if (layout.Drawing) SetViewPort(0, 14 * H, GetMaxX(), GetMaxY(), false);
  layout.ClueLineStep = (GetMaxY() - 14 * H) / 24 - 1;
  layout.X = 0;
  layout.Y = 0;
  layout.LineCount = 0;
  layout.ClueLinesPerColumn = FirstSheetLines;
  layout.AreaHeight = GetMaxY() - 14 * H;
  for (int clue = 1;; ++clue) {
    // A clue that would run off the foot of the sheet begins the next column.
    if (layout.LineCount > 0 && !ClueEndsOnSheet(layout, clue)) NextColumn(layout);
    LayOutClue(layout, clue);
    AdvanceLines(layout, 2);
    const bool more = clue < MaxClues && !ClueText(Printing.Puzzle, clue + 1).empty();
    // A full column moves on only for a clue to come: the last clue filling
    // a sheet's second column must not begin a sheet that holds nothing but
    // its header.
    if (more && layout.LineCount >= layout.ClueLinesPerColumn) NextColumn(layout);
    if (!more) break;
  }
}

}  // namespace

void OnePagePuzzle() {
  GridPage(1);
  ClueLayout layout;
  LayOutClues(layout);
}

int OnePageSheetCount() {
  ClueLayout layout;
  layout.Drawing = false;
  LayOutClues(layout);
  return layout.Sheets;
}
