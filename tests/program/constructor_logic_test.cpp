// The constructor's rules on the record: the grid a quotation takes, its
// layout, picked answer letters, the completion check, and the chooser's
// pages with "[CREATE]" in front.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "constructor/constructor.h"
#include "tests/program/scratch_folder.h"
#include "tests/support/puzzle_files.h"

namespace {

// The quotation as the entry keeps it: positions 1..n, 219 behind them.
struct Typed {
  uint8_t text[MaxQuotation + 1];
  int n = 0;
  explicit Typed(const std::string& quotation) {
    for (uint8_t& ch : text) ch = BlackSquare;
    for (char ch : quotation) text[++n] = static_cast<uint8_t>(ch);
  }
};

std::string Letters(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}

// Black squares before the first letter and after the last, in reading order.
void CountPadding(const PuzzleRecord& p, int& before, int& after) {
  before = after = 0;
  bool seenLetter = false;
  for (int row = 1; row <= p.Rows; ++row)
    for (int col = 1; col <= p.Columns; ++col) {
      if (p.SolutionGrid[col][row] != BlackSquare) {
        seenLetter = true;
        after = 0;
      } else if (seenLetter) {
        ++after;
      } else {
        ++before;
      }
    }
}

}  // namespace

TEST(QuotationLayout, TheSizeWithFewestSpareSquaresWinsAndTheTextSitsInTheMiddle) {
  struct Case {
    int n, columns, rows, before, after;
  };
  const Case cases[] = {
      {24, 10, 8, 28, 28},  // too short for the rule: the smallest grid, centred
      {40, 10, 8, 20, 20},  {41, 10, 8, 19, 20},  {50, 10, 8, 15, 15},  {100, 10, 10, 0, 0},
      {200, 25, 8, 0, 0},   // not 20 x 10, found later with as few spare squares
      {301, 28, 11, 3, 4},  {371, 31, 12, 0, 1},  {372, 31, 12, 0, 0},
  };
  for (const Case& c : cases) {
    const GridSize size = ChooseGridSize(c.n);
    EXPECT_EQ(size.Columns, c.columns) << c.n;
    EXPECT_EQ(size.Rows, c.rows) << c.n;
    EXPECT_EQ(size.Spare, c.columns * c.rows - c.n) << c.n;
    PuzzleRecord p;
    const Typed typed(Letters(c.n));
    LayQuotation(p, typed.text, typed.n, size);
    int before = 0, after = 0;
    CountPadding(p, before, after);
    EXPECT_EQ(before, c.before) << c.n;
    EXPECT_EQ(after, c.after) << c.n;
    for (int col = 1; col <= MaxColumns; ++col)
      for (int row = 1; row <= MaxRows; ++row) {
        const bool inside = col <= c.columns && row <= c.rows;
        const uint8_t square = p.SolutionGrid[col][row];
        if (!inside) {
          EXPECT_EQ(square, 0) << c.n << " " << col << "," << row;
        } else {
          EXPECT_EQ(p.CellLinks[col][row], square == BlackSquare ? BlackLink : 0);
        }
      }
  }
}

TEST(QuotationLayout, EverySpaceIsABlackSquareAndWordsRunOnIntoTheNextRow) {
  const std::string quotation = "ABCDEFGH  IJ" + Letters(29);  // 41 characters: 19 black squares first
  const Typed typed(quotation);
  PuzzleRecord p;
  LayQuotation(p, typed.text, typed.n, ChooseGridSize(typed.n));
  // Square 20 (column 10 of row 2) holds the first letter.
  EXPECT_EQ(p.SolutionGrid[9][2], BlackSquare);
  EXPECT_EQ(p.SolutionGrid[10][2], 'A');
  EXPECT_EQ(p.SolutionGrid[1][3], 'B');
  EXPECT_EQ(p.SolutionGrid[8][3], BlackSquare);
  EXPECT_EQ(p.SolutionGrid[9][3], BlackSquare);
  EXPECT_EQ(p.SolutionGrid[10][3], 'I');
}

namespace {

// Both sides of every link agree: an entry names a letter square that names
// the entry back, and a linked square is named by its entry.
::testing::AssertionResult LinksAgree(const PuzzleRecord& p) {
  for (int n = 101; n <= 3131; ++n) {
    const int ref = p.AnswerMap[n];
    if (ref == 0) continue;
    if (p.CellLinks[ref / 100][ref % 100] != n)
      return ::testing::AssertionFailure() << "entry " << n << " names " << ref << " which does not name it back";
  }
  for (int col = 1; col <= MaxColumns; ++col)
    for (int row = 1; row <= MaxRows; ++row) {
      const int link = p.CellLinks[col][row];
      if (link > 1 && p.AnswerMap[link] != CellRef(col, row))
        return ::testing::AssertionFailure() << "square " << col << "," << row << " names entry " << link;
    }
  return ::testing::AssertionSuccess();
}

// A 31 x 12 grid of letters: room for answers of every length.
PuzzleRecord FullGrid() {
  PuzzleRecord p;
  testpuzzles::LayQuotation(p, 31, 12, Letters(372));
  return p;
}

}  // namespace

TEST(AnswerPicks, PicksLinkBothSidesAndRefuseUsedBlackAndAThirtySecondLetter) {
  PuzzleRecord p = FullGrid();
  p.SolutionGrid[1][12] = BlackSquare;
  p.CellLinks[1][12] = BlackLink;
  // The acrostic: letter p is clue p's first.
  EXPECT_EQ(PickSquare(p, 1, 1, 0, 0), Pick::Taken);
  EXPECT_EQ(PickSquare(p, 2, 1, 1, 0), Pick::Taken);
  EXPECT_EQ(p.AnswerMap[101], 101);
  EXPECT_EQ(p.AnswerMap[102], 201);
  EXPECT_EQ(p.CellLinks[2][1], 102);
  EXPECT_EQ(PickSquare(p, 1, 1, 2, 0), Pick::SquareInUse);
  EXPECT_EQ(PickSquare(p, 1, 12, 2, 0), Pick::SquareInUse);
  EXPECT_EQ(PickSquare(p, 0, 1, 2, 0), Pick::SquareInUse);
  EXPECT_EQ(PickSquare(p, 32, 1, 2, 0), Pick::SquareInUse);

  // Clue 1 grows to 31 letters; the 32nd pick changes nothing.
  for (int position = 2; position <= 31; ++position)
    ASSERT_EQ(PickSquare(p, position, 2, position - 1, 1), Pick::Taken) << position;
  EXPECT_EQ(AnswerLength(p, 1), 31);
  const std::string before = testpuzzles::Bytes(p);
  EXPECT_EQ(PickSquare(p, 5, 5, 31, 1), Pick::AnswerFull);
  EXPECT_EQ(testpuzzles::Bytes(p), before);
  EXPECT_TRUE(LinksAgree(p));

  // Backspace and SPILL give squares back on both sides.
  FreePosition(p, 31, 1);
  EXPECT_EQ(p.AnswerMap[3101], 0);
  EXPECT_EQ(p.CellLinks[31][2], 0);
  EXPECT_TRUE(LinksAgree(p));
}

TEST(AnswerPicks, AStaleEntryOfAnOpenedFileIsUnlinkedWhenItsPlaceIsPicked) {
  PuzzleRecord p = FullGrid();
  testpuzzles::LinkLetter(p, 1, 1, CellRef(1, 1));
  testpuzzles::LinkLetter(p, 3, 1, CellRef(3, 3));  // behind a gap at position 2
  EXPECT_EQ(PickSquare(p, 2, 2, 1, 1), Pick::Taken);
  EXPECT_EQ(PickSquare(p, 4, 4, 2, 1), Pick::Taken);
  EXPECT_EQ(p.CellLinks[3][3], 0) << "the square the stale entry named is free again";
  EXPECT_TRUE(LinksAgree(p));
}

TEST(Completion, EveryLetterSquareMustServeAnAnswer) {
  PuzzleRecord p;
  const std::vector<int> refs = testpuzzles::LayQuotation(p, 10, 8, "AB CD");
  EXPECT_FALSE(ConstructionComplete(p));
  for (size_t i = 0; i < refs.size(); ++i) testpuzzles::LinkLetter(p, static_cast<int>(i) + 1, 1, refs[i]);
  EXPECT_TRUE(ConstructionComplete(p));
  EXPECT_EQ(SpellAnswer(p, 1), "ABCD");
  // An entry off the grid ends the answer.
  p.AnswerMap[301] = CellRef(20, 1);
  EXPECT_EQ(SpellAnswer(p, 1), "AB");
}

namespace {

std::string Name(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "P%02d.QLV", n);
  return name;
}

}  // namespace

using ConstructionPages = InFolder;

TEST_F(ConstructionPages, CreateLeadsTheFirstPageOfFortyFiles) {
  for (int n = 1; n <= 40; ++n) Touch(Name(n));
  Constructor.Page = ChooserPage{};
  Constructor.Page.Lead = CreateEntryName;
  ListPuzzlePage();
  ChooserPage& page = Constructor.Page;
  auto expect = [&](int first, int last, bool create, const std::string& what) {
    const int shift = create ? 1 : 0;
    ASSERT_EQ(page.Count, last - first + 1 + shift) << what;
    if (create) {
      EXPECT_EQ(page.Entries[1], "[CREATE].QLV") << what;
    }
    for (int k = 1 + shift; k <= page.Count; ++k) EXPECT_EQ(page.Entries[k], Name(first + k - 1 - shift)) << what;
  };
  expect(1, 17, true, "first page");
  PageForward(page);
  expect(18, 35, false, "second page");
  PageForward(page);
  expect(36, 40, false, "last page");
  PageForward(page);
  expect(36, 40, false, "last page again");
  PageBack(page);
  expect(18, 35, false, "back to the second page");
  PageBack(page);
  expect(1, 17, true, "back to the first page");
  PageBack(page);
  expect(1, 17, true, "the first page again");
}

TEST_F(ConstructionPages, AnEmptyFolderListsCreateAloneAndSeventeenFilesFillOnePage) {
  Constructor.Page = ChooserPage{};
  Constructor.Page.Lead = CreateEntryName;
  ListPuzzlePage();
  EXPECT_EQ(Constructor.Page.Count, 1);
  for (int n = 1; n <= 17; ++n) Touch(Name(n));
  Constructor.Page = ChooserPage{};
  Constructor.Page.Lead = CreateEntryName;
  ListPuzzlePage();
  EXPECT_EQ(Constructor.Page.Count, 18);
  PageForward(Constructor.Page);
  EXPECT_EQ(Constructor.Page.Count, 18) << "the same page again";
  EXPECT_EQ(Constructor.Page.Entries[18], Name(17));
}

// The finder's reasons in the red box's two lines: nothing cut inside a word
// or a letter, every line a blank and 23 characters at most.
TEST(NoFillBox, TheReasonIsBrokenBetweenWordsAndTheLettersBetweenLetters) {
  struct Case {
    const char* message;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"NO WORD USES: Q Q X", " NO WORD USES:", " Q Q X"},
      {"NO FILL IN TIME, HARDEST: D Y W", " NO FILL IN TIME,", " HARDEST: D Y W"},
      {"A BUILT ANSWER DOES NOT START WITH: X", " A BUILT ANSWER DOES NOT", " START WITH: X"},
      {"TOO FEW LETTERS FOR 17 ANSWERS OF 3", " TOO FEW LETTERS FOR 17", " ANSWERS OF 3"},
      {"THE QUOTATION LACKS: J K Q X Z Z Z Z Z Z Z Z Z Z", " THE QUOTATION LACKS:", " J K Q X Z Z Z Z Z Z Z Z"},
      {"STOPPED", " STOPPED", " "},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", " ABCDEFGHIJKLMNOPQRSTUVW", " XYZ"},
  };
  for (const Case& c : cases) {
    const std::array<std::string, 2> lines = NoFillLines(c.message);
    EXPECT_EQ(lines[0], c.first) << c.message;
    EXPECT_EQ(lines[1], c.second) << c.message;
  }
}
