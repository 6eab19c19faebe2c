// The text manuscript, byte for byte, on small puzzles worked out by hand.
#include <gtest/gtest.h>

#include <string>

#include "printutil/manuscript.h"
#include "printutil/print_run.h"
#include "tests/printutil/print_fixture.h"

namespace {

const std::string CrLf = "\r\n";

std::string Padded(const std::string& name) { return name + std::string(74 - name.size(), ' '); }

void Start(const PuzzleRecord& puzzle, const std::string& name = "TOBE.QLV") {
  StartPrintRun(Qlv2hpljProfile);
  Printing.PuzzleName = name;
  Printing.Puzzle = puzzle;
}

FirstPageText Lines(std::vector<std::string> lines) {
  FirstPageText text;
  text.Present = true;
  text.Lines = std::move(lines);
  return text;
}

// "TO BE OR N" / "OT" and 68 black squares: 80 characters, cut after 75.
const std::string ToBeQuotation = "TO BE OR NOT" + std::string(63, ' ') + CrLf + std::string(5, ' ') + CrLf;

const std::string ToBeClues =
    "A. Day " + CrLf + "   ___ ___ ___ " + CrLf + "   1   2   3  " + CrLf + CrLf +  //
    "B. Up " + CrLf + "   ___ ___ " + CrLf + "   4   5  " + CrLf + CrLf +         //
    "C. Cold (ice) " + CrLf + "   ___ ___ ___ ___ " + CrLf + "   6   7   8   9  " + CrLf + CrLf;

TEST(TextManuscript, ThreeCluesForEachPrinterKind) {
  const std::string page = Padded("TOBE") + "PAGE 1" + CrLf + CrLf + CrLf + ToBeClues + CrLf + ToBeQuotation + "\x0c" + CrLf;
  struct Case {
    char kind;
    std::string setup;
  };
  for (const Case& c : {Case{'h', "\x1b(0\r\n"}, Case{'e', "\x1bx\x01"}}) {
    Start(printfixture::ToBe());
    EXPECT_EQ(BuildTextManuscript(c.kind, FirstPageText{}), c.setup + page) << c.kind;
    EXPECT_EQ(Printing.PageNumber, 1);
  }
}

TEST(TextManuscript, FirstPageTextHeadsTheFirstPageAndCountsAsAClue) {
  Start(printfixture::ToBe());
  const std::string expected = "\x1bx\x01" + Padded("TOBE") + "PAGE 1" + CrLf + CrLf + "Line one" + CrLf + CrLf +
                               std::string(80, 'x') + CrLf + CrLf + CrLf + ToBeClues + CrLf + ToBeQuotation +
                               "\x0c" + CrLf;
  EXPECT_EQ(BuildTextManuscript('e', Lines({"Line one", "", std::string(90, 'x')})), expected);
}

// Where the page headers fall: after clue 13 and 26 without the first-page
// text, after 12 and 25 with it.
TEST(TextManuscript, PageBreaksFollowTheClueCounter) {
  struct Case {
    int clues;
    bool firstPage;
    std::vector<int> breaksAfter;  // clue numbers followed by a new page
  };
  const Case cases[] = {{12, false, {}}, {13, false, {13}}, {27, false, {13, 26}},
                        {12, true, {12}}, {31, true, {12, 25}}};
  for (const Case& c : cases) {
    Start(printfixture::ManyClues(c.clues, 1));
    const std::string text =
        BuildTextManuscript('h', c.firstPage ? Lines({"Header"}) : FirstPageText{});
    std::vector<int> breaks;
    for (int k = 1; k <= c.clues; ++k) {
      // Each clue's block ends with its numbers line; a new page follows
      // directly when the form feed comes next.
      const std::string label = std::string(1, ClueLabel(k)) + ". Clue " + std::to_string(k) + " " + CrLf;
      const size_t at = text.find(label);
      ASSERT_NE(at, std::string::npos) << k;
      const size_t numbersEnd = text.find(CrLf, text.find(CrLf, text.find(CrLf, at) + 2) + 2) + 2;
      if (text.compare(numbersEnd, 3, "\x0c\r\n") == 0) breaks.push_back(k);
    }
    EXPECT_EQ(breaks, c.breaksAfter) << c.clues << (c.firstPage ? " with first-page text" : "");
    EXPECT_EQ(Printing.PageNumber, static_cast<int>(c.breaksAfter.size()) + 1);
  }
}

TEST(TextManuscript, ThirteenCluesLeaveOnlyTheQuotationOnPageTwo) {
  Start(printfixture::MakePuzzle(13, 8, "ABCDEFGHIJKLM", std::vector<printfixture::Clue>(13, {1, "T"})), "P.QLV");
  const std::string text = BuildTextManuscript('h', FirstPageText{});
  const std::string pageTwo = "\x0c\r\n" + Padded("P") + "PAGE 2" + CrLf + CrLf + CrLf + CrLf;
  const size_t at = text.find(pageTwo);
  ASSERT_NE(at, std::string::npos);
  // 13 x 8 squares: the letters and 91 black squares, in lines of 75.
  const std::string quotation = "ABCDEFGHIJKLM" + std::string(62, ' ') + CrLf + std::string(29, ' ') + CrLf;
  EXPECT_EQ(text.substr(at + pageTwo.size()), quotation + "\x0c" + CrLf);
}

// ToBe's 80 squares give a line of 75 and one of 5; exactly 75 squares (a
// damaged size, for the arithmetic) give one line and nothing after it.
TEST(TextManuscript, QuotationOfSeventyFiveSquaresIsOneLine) {
  PuzzleRecord exact = printfixture::MakePuzzle(25, 8, std::string(75, 'Q'), {{1, "T"}});
  exact.Rows = 3;
  Start(exact, "Q.QLV");
  const std::string text = BuildTextManuscript('h', FirstPageText{});
  EXPECT_EQ(text.substr(text.size() - 82), CrLf + std::string(75, 'Q') + CrLf + "\x0c" + CrLf);
}

TEST(TextManuscript, NumbersLineStopsAtEightyCharacters) {
  // 21 letters: 21 numbers of three characters and 20 blanks make 83; the
  // line keeps 80, so 20 blanks are drawn and the numbers end after the 20th.
  Start(printfixture::MakePuzzle(31, 8, std::string(21, 'A'), {{21, "Long"}}), "L.QLV");
  const std::string text = BuildTextManuscript('h', FirstPageText{});
  std::string blanks = "   ";
  std::string numbers = "   ";
  for (int n = 1; n <= 20; ++n) {
    blanks += "___ ";
    std::string t = std::to_string(n);
    numbers += t + std::string(3 - t.size(), ' ') + " ";
  }
  EXPECT_NE(text.find("A. Long " + CrLf + blanks + CrLf + numbers + CrLf + CrLf), std::string::npos);
}

TEST(TextManuscript, CharactersAboveAsciiPassUnchangedAndQuotationIsUpperCased) {
  Start(printfixture::MakePuzzle(10, 8, "ab\x82z", {{2, "Caf\x82 au lait\xff"}}), "C.QLV");
  const std::string text = BuildTextManuscript('h', Lines({"\x80\xfe"}));
  EXPECT_NE(text.find("A. Caf\x82 au lait\xff " + CrLf), std::string::npos);
  EXPECT_NE(text.find(CrLf + "\x80\xfe" + CrLf), std::string::npos);
  // Only a to z change case; 130 stays as it is.
  EXPECT_NE(text.find(CrLf + "AB\x82Z "), std::string::npos);
}

TEST(TextManuscript, ClueWithoutAnswerHasNoBlanks) {
  PuzzleRecord puzzle = printfixture::ToBe();
  puzzle.AnswerMap[AnswerIndex(1, 2)] = 0;
  Start(puzzle);
  const std::string text = BuildTextManuscript('h', FirstPageText{});
  EXPECT_NE(text.find("B. Up " + CrLf + "   " + CrLf + "   " + CrLf + CrLf + "C."), std::string::npos);
}

// A damaged file may point answers outside the grid or at a black square:
// no number is read from outside the table, and the letter keeps its blank.
TEST(TextManuscript, ReferencesOutsideTheGridHaveNoNumber) {
  PuzzleRecord puzzle = printfixture::ToBe();
  puzzle.AnswerMap[AnswerIndex(2, 1)] = 3299;  // column 32, row 99
  puzzle.AnswerMap[AnswerIndex(3, 1)] = -7;
  puzzle.AnswerMap[AnswerIndex(4, 1)] = CellRef(3, 1);  // black
  Start(puzzle);
  const std::string text = BuildTextManuscript('h', FirstPageText{});
  EXPECT_NE(text.find("A. Day " + CrLf + "   ___ ___ ___ ___ " + CrLf + "   1" + std::string(14, ' ') + CrLf),
            std::string::npos);
}

TEST(TextManuscript, ClueListEndsAtTheFirstEmptyClueText) {
  PuzzleRecord puzzle = printfixture::ToBe();
  SetClueText(puzzle, 2, "");
  Start(puzzle);
  const std::string text = BuildTextManuscript('h', FirstPageText{});
  EXPECT_NE(text.find("A. Day "), std::string::npos);
  EXPECT_EQ(text.find("B. "), std::string::npos);
  EXPECT_EQ(text.find("C. "), std::string::npos);
}

}  // namespace
