// The numbered grid and the solution pages.
#include <gtest/gtest.h>

#include "platform/graphics/graph.h"
#include "printutil/grid_page.h"
#include "tests/printutil/page_fixture.h"
#include "tests/printutil/print_fixture.h"

namespace {

using printfixture::InkIn;
using printfixture::PageRun;

TEST(PrintCellSize, SquareOnPaperRoundedHalvesAwayFromZero) {
  struct Case {
    int width, xasp, yasp;
    int w, h;
  };
  const Case cases[] = {
      {3000, 10000, 10000, 96, 96},  // LaserJet and DeskJet, GetMaxX 2999
      {7200, 10000, 10000, 232, 232},
      {3600, 10000, 10000, 116, 116},
      {1440, 10000, 12000, 46, 38},  // 9-pin: 46 x 5 / 6 = 38.33
      {2977, 193, 192, 96, 97},      // 96.5
      {2977, 191, 192, 96, 96},      // 95.5
      {2977, 10000, 10417, 96, 92},  // 92.16
  };
  for (const Case& c : cases) {
    DeviceGeometry g;
    g.width = c.width;
    g.height = 600;
    g.xasp = c.xasp;
    g.yasp = c.yasp;
    g.maxColor = 1;
    MemoryDevice device(g);
    SetScreenDevice(&device);
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetPrintCellSize();
    EXPECT_EQ(Printing.PrintCellWidth, c.w) << c.width;
    EXPECT_EQ(Printing.PrintCellHeight, c.h) << c.width << " " << c.xasp << "/" << c.yasp;
    CloseGraph();
    SetScreenDevice(nullptr);
  }
}

TEST(GridClueLetter, LabelsFromTheCellLink) {
  const std::pair<int, char> cases[] = {{0, '@'},   {101, 'A'}, {226, 'Z'}, {3127, 'a'},
                                        {131, 'e'}, {100, '@'}, {132, 'f'}, {199, '\xa9'}};
  for (const auto& [link, letter] : cases) EXPECT_EQ(GridClueLetter(link), letter) << link;
}

// ToBe on the LaserJet's sheet: W = H = 96, a = 6, b = 4, the grid from y = 96.
class GridPageTest : public ::testing::Test {
 protected:
  PageRun run{Qlv2hpljProfile, printfixture::ToBe(), "TOBE.QLV"};
  static constexpr int W = 96, Top = 96;
  // Ink inside square (c, r) away from its outline.
  int InkInSquare(const Surface& s, int c, int r) {
    return InkIn(s, (c - 1) * W + 2, Top + (r - 1) * W + 2, c * W - 2, Top + r * W - 2);
  }
};

TEST_F(GridPageTest, NumberedGridNumbersLetterSquaresRowByRow) {
  GridPage(1);
  const int expected[][3] = {{1, 1, 1}, {2, 1, 2}, {4, 1, 3}, {5, 1, 4}, {7, 1, 5},
                             {8, 1, 6}, {10, 1, 7}, {1, 2, 8}, {2, 2, 9}};
  for (const auto& e : expected) EXPECT_EQ(Printing.SquareNumbers[e[0]][e[1]], e[2]);
  EXPECT_EQ(Printing.SquareNumbers[3][1], 0);  // black squares get none
  const Surface& s = GraphicsSurface();
  // A black square is solid ink; a letter square holds its number at the top
  // left, inset by a = 6 and b = 4, and nothing in its middle.
  EXPECT_EQ(InkInSquare(s, 3, 1), 93 * 93);
  EXPECT_EQ(InkIn(s, 2, Top + 2, 5, Top + 40), 0);
  EXPECT_GT(InkIn(s, 6, Top + 4, 30, Top + 40), 0);
  EXPECT_EQ(InkIn(s, 30, Top + 50, 66, Top + 90), 0);
  // Squares right of column 10 and below row 8 stay blank.
  EXPECT_EQ(InkIn(s, 10 * W + 2, Top, 2999, 2399), 0);
  EXPECT_EQ(InkIn(s, 0, Top + 8 * W + 2, 2999, 2399), 0);
  EXPECT_EQ(Printing.PageNumber, 1);
}

TEST_F(GridPageTest, ClueLetterStandsOneMWidthInsideTheRightEdge) {
  GridPage(1);
  SetTextStyle(SansSerifFont, HorizDir, 4);
  const int m = TextWidth("M");
  const Surface& s = GraphicsSurface();
  // Square (1, 1) belongs to clue A: the letter lies between the square's right
  // edge less a less the width of M, and the right edge less a.
  EXPECT_GT(InkIn(s, W - 6 - m, Top + 4, W - 6, Top + 40), 0);
  EXPECT_EQ(InkIn(s, W - 5, Top + 2, W - 2, Top + 90), 0);
}

TEST_F(GridPageTest, SolutionCentresEachLetter) {
  GridPage(2);
  const Surface& s = GraphicsSurface();
  // The O of square (1, 2) lies around the square's centre, evenly.
  const int y = Top + W;
  const int left = InkIn(s, 2, y + 2, 47, y + 93), right = InkIn(s, 49, y + 2, 93, y + 93);
  EXPECT_GT(left, 0);
  EXPECT_NEAR(left, right, (left + right) / 4);
  const int up = InkIn(s, 2, y + 2, 93, y + 47), down = InkIn(s, 2, y + 49, 93, y + 93);
  EXPECT_NEAR(up, down, (up + down) / 3);
  // Justification is left and top again afterwards.
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  OutTextXY(1000, 2000, "X");
  EXPECT_GT(InkIn(s, 1000, 2000, 1040, 2040), 0);
}

TEST_F(GridPageTest, EachPageHeaderCountsOnWithTheNameAndNumber) {
  Printing.PageNumber = 2;
  GridPage(1);
  EXPECT_EQ(Printing.PageNumber, 3);
  GridPage(2);
  EXPECT_EQ(Printing.PageNumber, 4);
  const Surface& s = GraphicsSurface();
  EXPECT_GT(InkIn(s, 0, 0, 80, 40), 0);       // TOBE
  EXPECT_GT(InkIn(s, 2960, 0, 2999, 40), 0);  // 3 and then 4, at the right edge
}

// A damaged but readable file: CellLinks and SolutionGrid bytes no
// constructor writes are drawn without reading outside the record.
TEST(GridPageDamaged, OddValuesAreDrawnByTheRule) {
  PuzzleRecord puzzle = printfixture::ToBe();
  puzzle.CellLinks[1][1] = -32768;
  puzzle.CellLinks[2][1] = 32767;
  puzzle.SolutionGrid[4][1] = 0;
  PageRun run(Qlv2ep9Profile, puzzle);
  GridPage(1);
  GridPage(2);
  EXPECT_EQ(Printing.SquareNumbers[4][1], 3);
}

}  // namespace
