// The one-page puzzle: where clues, wrapped lines and blanks go, and when
// further sheets begin.
#include <gtest/gtest.h>

#include "platform/graphics/graph.h"
#include "printutil/one_page.h"
#include "tests/printutil/page_fixture.h"
#include "tests/printutil/print_fixture.h"

namespace {

using printfixture::InkIn;
using printfixture::PageRun;

// On the LaserJet's sheet: H = 96, the clue area from y = 1344, line step 42,
// clue columns 749 wide, the second one at x = 1499.
constexpr int ClueTop = 1344, LineStep = 42, ColumnWidth = 749;

TEST(OnePagePuzzle, SheetsBeginWhenBothColumnsAreFull) {
  struct Case {
    PuzzleRecord puzzle;
    int hpljSheets;  // on the LaserJet
  };
  const Case cases[] = {
      {printfixture::ManyClues(22, 1), 1},   // 11 clues a column, no empty sheet after them
      {printfixture::ManyClues(23, 1), 2},   // clue 23 begins a sheet
      {printfixture::ManyClues(22, 10), 1},  // ten blanks fit on one line
      {printfixture::ManyClues(22, 11), 2},  // the 11th takes a line more
      {printfixture::ManyClues(31, 12), 3},  // 12 + 18 clues, the 31st on a third sheet
  };
  for (const BuildProfile* profile :
       {&Qlv2hpljProfile, &Qlv2dj5Profile, &Qlv2ep24Profile, &Qlv2psProfile, &Qlv2ep9Profile}) {
    for (const Case& c : cases) {
      PageRun run(*profile, c.puzzle);
      run.device.KeepSheets = false;
      const int counted = OnePageSheetCount();
      OnePagePuzzle();
      run.Finish();
      // The measured layout and the drawn one agree, on every printer.
      EXPECT_EQ(counted, run.device.SheetCount) << profile->ProgramName;
      // One page number for the grid, one for each further sheet.
      EXPECT_EQ(Printing.PageNumber, run.device.SheetCount);
      if (profile == &Qlv2hpljProfile) {
        EXPECT_EQ(counted, c.hpljSheets);
      }
    }
  }
}

TEST(OnePagePuzzle, LongAnswersTakeContinuationLinesOfBlanks) {
  // 31 letters: lines of 10, 9, 9 and 3 blanks, so clue B starts 8 line
  // steps below clue A.
  PageRun run(Qlv2hpljProfile, printfixture::MakePuzzle(31, 8, std::string(32, 'A'), {{31, "Long"}, {1, "Short"}}));
  OnePagePuzzle();
  const Surface& s = GraphicsSurface();
  EXPECT_GT(InkIn(s, 0, ClueTop, 40, ClueTop + 30), 0);                                // A.
  EXPECT_EQ(InkIn(s, 0, ClueTop + 2 * LineStep, 40, ClueTop + 8 * LineStep - 1), 0);  // nothing
  EXPECT_GT(InkIn(s, 0, ClueTop + 8 * LineStep, 40, ClueTop + 8 * LineStep + 30), 0);  // B.
  // The blank rows: the first at the clue's foot, the others 2 steps apart.
  for (int line = 0; line < 4; ++line) {
    const int y = ClueTop + 2 * line * LineStep;
    EXPECT_GT(InkIn(s, ColumnWidth, y + 10, ColumnWidth + 400, y + 2 * LineStep - 1), 0) << line;
  }
}

TEST(OnePagePuzzle, ClueWithoutAnswerHasNoBlanks) {
  PuzzleRecord puzzle = printfixture::ToBe();
  puzzle.AnswerMap[AnswerIndex(1, 1)] = 0;
  PageRun run(Qlv2hpljProfile, puzzle);
  OnePagePuzzle();
  const Surface& s = GraphicsSurface();
  EXPECT_EQ(InkIn(s, ColumnWidth, ClueTop, 1400, ClueTop + 2 * LineStep - 1), 0);
  EXPECT_GT(InkIn(s, ColumnWidth, ClueTop + 2 * LineStep, 1400, ClueTop + 4 * LineStep - 1), 0);
}

// A first word wider than the column is broken inside the word: no clue
// text runs into the right margin, where the blanks begin.
TEST(OnePagePuzzle, UnbreakableWordStaysInItsColumn) {
  for (const BuildProfile* profile : {&Qlv2hpljProfile, &Qlv2ep9Profile, &Qlv2psProfile}) {
    PageRun run(*profile, printfixture::MakePuzzle(31, 8, "AB", {{1, std::string(60, 'W')}, {1, "Short"}}));
    OnePagePuzzle();
    const Surface& s = GraphicsSurface();
    SetTextStyle(profile->Font, HorizDir, profile->NumberedGridSize);
    const int margin = TextWidth("H");
    const int columnWidth = GetMaxX() / 4;
    const int top = 14 * Printing.PrintCellHeight;
    const int step = (GetMaxY() - top) / 24 - 1;
    // Clue A's lines: no ink between the text's limit and the blanks.
    EXPECT_EQ(InkIn(s, columnWidth - margin, top, columnWidth - 2, top + 6 * step), 0) << profile->ProgramName;
    // The word went on over several lines.
    EXPECT_GT(InkIn(s, 0, top + step, columnWidth - margin, top + 2 * step - 1), 0) << profile->ProgramName;
  }
}

// A text exactly as wide as the room for it still goes on one line.
TEST(OnePagePuzzle, TextAsWideAsItsRoomIsOneLine) {
  PageRun run(Qlv2hpljProfile, printfixture::ToBe());
  SetTextStyle(SansSerifFont, HorizDir, 4);
  const int indent = TextWidth("WWW."), available = ColumnWidth - TextWidth("H") - indent;
  // Some m wide letters and i narrow ones, for a few pairs of letters.
  std::string exact;
  const std::string letters = "mwoeil";
  for (char wide : letters)
    for (char narrow : letters)
      for (int m = 0; m <= 60 && exact.empty(); ++m)
        for (int i = 0; m + i <= 60 && exact.empty(); ++i) {
          const std::string text = std::string(m, wide) + std::string(i, narrow);
          if (TextWidth(text) == available) exact = text;
        }
  if (exact.empty()) GTEST_SKIP() << "no text of exactly " << available << " pixels";
  SetClueText(Printing.Puzzle, 1, exact);
  OnePagePuzzle();
  const Surface& s = GraphicsSurface();
  EXPECT_GT(InkIn(s, indent, ClueTop, indent + available, ClueTop + LineStep - 1), 0);
  EXPECT_EQ(InkIn(s, indent, ClueTop + LineStep, indent + available, ClueTop + 2 * LineStep - 1), 0);
}

// References outside the grid or at black squares in a damaged file: the
// blanks are drawn, no number is read from outside the table.
TEST(OnePagePuzzle, DamagedReferencesAreNotFollowedOutOfTheGrid) {
  PuzzleRecord puzzle = printfixture::ToBe();
  puzzle.AnswerMap[AnswerIndex(2, 1)] = 3299;
  puzzle.AnswerMap[AnswerIndex(3, 1)] = -101;
  puzzle.AnswerMap[AnswerIndex(4, 1)] = 1213;
  PageRun run(Qlv2hpljProfile, puzzle);
  OnePagePuzzle();
  EXPECT_EQ(run.Finish().size(), 1u);
}

}  // namespace
