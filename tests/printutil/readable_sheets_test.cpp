// Printed sheets a solver can read, measured on every printer's sheet: the
// gap between a square's number and its clue letter, the weight of strokes
// and blanks, everything on the paper and in its column, accented letters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/graphics/graph.h"
#include "printutil/grid_page.h"
#include "printutil/one_page.h"
#include "tests/printutil/page_fixture.h"
#include "tests/printutil/print_fixture.h"
#include "tests/support/sheet_ink.h"

namespace {

using printfixture::PageRun;
using sheetink::InkImage;
using sheetink::Rect;

const BuildProfile* const Profiles[] = {&Qlv2hpljProfile, &Qlv2dj5Profile, &Qlv2ep24Profile, &Qlv2psProfile,
                                        &Qlv2ep9Profile};

// Pixels a distance on paper takes on a profile's sheet (10 x 8 in), rounded up.
int PixelsAcross(const BuildProfile& profile, double mm) {
  return static_cast<int>(std::ceil(mm * printfixture::SheetOf(profile).width / 254.0 - 1e-9));
}
int PixelsDown(const BuildProfile& profile, double mm) {
  return static_cast<int>(std::ceil(mm * printfixture::SheetOf(profile).height / 203.2 - 1e-9));
}

// 31 x 12 letter squares, numbered 1 to 372; clue k takes squares 12k - 11 to
// 12k, so the clue letters run from A to e.
PuzzleRecord FullGrid() { return printfixture::ManyClues(31, 12); }

// Two answers of 31 letters in squares numbered 300 and up, around six short
// ones: clue A fills the first 8 lines of the first column, B to G 12 more,
// and H, begun on line 20, needs 8 lines.
PuzzleRecord LongAnswers() {
  PuzzleRecord p;
  const std::vector<int> refs = testpuzzles::LayQuotation(p, 31, 12, std::string(31 * 12, 'E'));
  for (int position = 1; position <= 31; ++position) {
    testpuzzles::LinkLetter(p, position, 1, refs[299 + position]);
    testpuzzles::LinkLetter(p, position, 8, refs[330 + position]);
  }
  for (int clue = 2; clue <= 7; ++clue) testpuzzles::LinkLetter(p, 1, clue, refs[clue]);
  for (int clue = 1; clue <= 8; ++clue) SetClueText(p, clue, "Answer " + std::to_string(clue));
  return p;
}

// Every square number and its clue letter: each figure and the letter a mark
// of its own, the letter at least 0.5 mm clear of the number.
TEST(ReadableSheets, SquareNumbersStandClearOfTheirLetters) {
  for (const BuildProfile* profile : Profiles) {
    PageRun run(*profile, FullGrid());
    GridPage(1);
    const InkImage sheet = sheetink::FromSurface(GraphicsSurface());
    const DeviceGeometry g = printfixture::SheetOf(*profile);
    const int W = Printing.PrintCellWidth, H = Printing.PrintCellHeight;
    const int wanted = PixelsAcross(*profile, 0.5);
    int narrowest = W, faults = 0;
    for (int r = 1; r <= 12; ++r)
      for (int c = 1; c <= 31; ++c) {
        const int x1 = (c - 1) * W, y1 = H + (r - 1) * H;
        // Inside the square's outline, the upper half where number and letter stand.
        const auto runs =
            sheetink::InkColumnRuns(sheet, Rect{x1 + g.penWidth, y1 + g.penHeight, x1 + W - g.penWidth, y1 + H / 2});
        const size_t figures = std::to_string(Printing.SquareNumbers[c][r]).size();
        if (runs.size() != figures + 1) {
          if (++faults <= 3)
            ADD_FAILURE() << profile->ProgramName << " square " << Printing.SquareNumbers[c][r] << ": "
                          << runs.size() << " marks for " << figures << " figures and a letter";
          continue;
        }
        const int gap = runs.back().first - runs[runs.size() - 2].second - 1;
        narrowest = std::min(narrowest, gap);
      }
    EXPECT_EQ(faults, 0) << profile->ProgramName;
    EXPECT_GE(narrowest, wanted) << profile->ProgramName << ": narrowest gap " << narrowest << " pixels";
  }
}

// Stroked text, grid lines and blanks are nowhere thinner than 0.25 mm, across
// or down (the sheet's outermost pen width, where a line at the edge is cut
// by the paper, aside).
TEST(ReadableSheets, StrokesAndBlanksAreAQuarterMillimetreHeavy) {
  for (const BuildProfile* profile : Profiles) {
    PageRun run(*profile, FullGrid());
    OnePagePuzzle();
    const InkImage sheet = sheetink::FromSurface(GraphicsSurface());
    const DeviceGeometry g = printfixture::SheetOf(*profile);
    const sheetink::Weight thinnest = sheetink::ThinnestInk(
        sheet, Rect{g.penWidth, g.penHeight, g.width - 1 - g.penWidth, g.height - 1 - g.penHeight});
    EXPECT_GE(thinnest.across, PixelsAcross(*profile, 0.25)) << profile->ProgramName;
    EXPECT_GE(thinnest.down, PixelsDown(*profile, 0.25)) << profile->ProgramName;
  }
}

// Answers of 31 letters: every blank printed whole, the first column's clear
// of the second column by 1 mm, nothing within 1 mm of the sheet's right or
// bottom edge.
TEST(ReadableSheets, LongAnswersStayInTheirColumnAndOnTheSheet) {
  for (const BuildProfile* profile : Profiles) {
    PageRun run(*profile, LongAnswers());
    OnePagePuzzle();
    const InkImage sheet = sheetink::FromSurface(GraphicsSurface());
    const DeviceGeometry g = printfixture::SheetOf(*profile);
    SetTextStyle(profile->Font, HorizDir, profile->BlankSize);
    const int blank = TextWidth("111") + 1;
    const int maxX = g.width - 1, maxY = g.height - 1;
    const int clueTop = 14 * Printing.PrintCellHeight, secondColumn = maxX / 2;
    const Rect clueArea{0, clueTop, maxX, maxY};
    EXPECT_EQ(sheetink::LevelRunsOf(sheet, clueArea, blank), (31 + 6 + 31) * g.penHeight)
        << profile->ProgramName;
    const int mmAcross = PixelsAcross(*profile, 1), mmDown = PixelsDown(*profile, 1);
    EXPECT_FALSE(sheetink::AnyInk(sheet, Rect{secondColumn - mmAcross, clueTop, secondColumn - 1, maxY}))
        << profile->ProgramName;
    EXPECT_FALSE(sheetink::AnyInk(sheet, Rect{maxX - mmAcross, clueTop, maxX, maxY})) << profile->ProgramName;
    EXPECT_FALSE(sheetink::AnyInk(sheet, Rect{0, maxY - mmDown, maxX, maxY})) << profile->ProgramName;
  }
}

// A clue text of one accented letter (code page 437) prints as the letter
// with its accent: the letter's own ink, and apart from it (or, for the
// cedilla, hanging from it) the accent.
TEST(ReadableSheets, AccentedLettersPrintWithTheirAccents) {
  struct Case {
    char accented, letter;
    bool below;
  };
  const Case cases[] = {{'\x82', 'e', false}, {'\x81', 'u', false}, {'\xA4', 'n', false},
                        {'\x87', 'c', true},  {'\x90', 'E', false}, {'\x9A', 'U', false}};
  for (const BuildProfile* profile : Profiles)
    for (const Case& c : cases) {
      auto clueSheet = [&](char letter) {
        PuzzleRecord puzzle = printfixture::ToBe();
        SetClueText(puzzle, 1, std::string(1, letter));
        PageRun run(*profile, puzzle);
        OnePagePuzzle();
        return sheetink::FromSurface(GraphicsSurface());
      };
      const InkImage plain = clueSheet(c.letter), accented = clueSheet(c.accented);
      const std::string what = std::string(profile->ProgramName) + " " + c.letter;
      // The clue text's line, and the empty band above it, from where the
      // text begins to the blanks.
      PageRun run(*profile, printfixture::ToBe());
      SetTextStyle(profile->Font, HorizDir, profile->NumberedGridSize);
      const int indent = TextWidth("WWW.") - printfixture::SheetOf(*profile).penWidth;
      const int clueTop = 14 * Printing.PrintCellHeight, step = (GetMaxY() - clueTop) / 24 - 1;
      const Rect line{indent, clueTop - step, GetMaxX() / 4 - 1, clueTop + 2 * step};
      int letterTop = plain.height, letterBottom = -1, accentTop = plain.height, accentBottom = -1, lost = 0;
      for (int y = line.y1; y <= line.y2; ++y)
        for (int x = line.x1; x <= line.x2; ++x) {
          lost += plain.At(x, y) && !accented.At(x, y);
          if (plain.At(x, y)) letterTop = std::min(letterTop, y), letterBottom = std::max(letterBottom, y);
          if (accented.At(x, y) && !plain.At(x, y))
            accentTop = std::min(accentTop, y), accentBottom = std::max(accentBottom, y);
        }
      ASSERT_GE(letterBottom, 0) << what;
      EXPECT_EQ(lost, 0) << what;
      ASSERT_GE(accentBottom, 0) << what << ": no accent";
      if (c.below) {
        EXPECT_GT(accentBottom, letterBottom) << what;
      } else {
        EXPECT_LT(accentBottom, letterTop - 1) << what << ": the accent touches the letter";
      }
    }
}

}  // namespace
