// The PostScript manuscript, byte for byte, and the texts it shows.
#include <gtest/gtest.h>

#include <string>

#include "printutil/postscript_manuscript.h"
#include "printutil/print_run.h"
#include "tests/printutil/print_fixture.h"

namespace {

// The expected job is written one line an item; lines end with CR LF.
std::string Job(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

const std::string Prologue = Job({"%!PS-Adobe-3.0", "%%BoundingBox: 36 36 576 756", "/sh {show} def",
                                  "/x 48 def /y 744 def", "1 setlinewidth", "/Courier findfont",
                                  "dup length dict begin", "{1 index /FID ne {def} {pop pop} ifelse} forall",
                                  "/Encoding ISOLatin1Encoding def", "currentdict end",
                                  "/Courier-ISOLatin exch definefont pop",
                                  "/Courier-ISOLatin findfont 12 scalefont setfont"});

void Start(const PuzzleRecord& puzzle, const std::string& name = "TOBE.QLV") {
  StartPrintRun(Qlv2psProfile);
  Printing.PuzzleName = name;
  Printing.Puzzle = puzzle;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(PostScriptManuscript, ThreeClues) {
  Start(printfixture::ToBe());
  const std::string expected =
      Prologue +
      Job({"/x 48 def /y 744 def", "x y moveto", "(TOBE) sh", "564 y moveto", "( 1) sh", "/y y 24 sub def",
           "/y y 24 sub def",
           // A: squares 1 to 3
           "x y moveto", "(A. Day) sh", "/y y 12 sub def", "x y moveto", "(   ___ ___ ___ ) sh", "/y y 12 sub def",
           "x y moveto", "(   1   2   3  ) sh", "/y y 24 sub def",
           // B: squares 4 and 5
           "x y moveto", "(B. Up) sh", "/y y 12 sub def", "x y moveto", "(   ___ ___ ) sh", "/y y 12 sub def",
           "x y moveto", "(   4   5  ) sh", "/y y 24 sub def",
           // C: squares 6 to 9; its parentheses are escaped
           "x y moveto", "(C. Cold \\(ice\\)) sh", "/y y 12 sub def", "x y moveto", "(   ___ ___ ___ ___ ) sh",
           "/y y 12 sub def", "x y moveto", "(   6   7   8   9  ) sh", "/y y 24 sub def",
           // the quotation, 80 squares in lines of 75
           "/y y 12 sub def", "x y moveto", "(TO BE OR NOT" + std::string(63, ' ') + ") sh", "/y y 12 sub def",
           "x y moveto", "(     ) sh", "showpage"});
  EXPECT_EQ(BuildPostScriptManuscript(FirstPageText{}), expected);
}

TEST(PostScriptManuscript, FirstPageTextLinesAreShownWholeHoweverLong) {
  Start(printfixture::ToBe());
  FirstPageText first;
  first.Present = true;
  // 130 characters: cut to 120, then escaped; the line stays complete.
  const std::string longLine = "(" + std::string(118, 'w') + ")tail" + std::string(6, 'z');
  first.Lines = {"Solve it \\ win", longLine};
  const std::string text = BuildPostScriptManuscript(first);
  const std::string header =
      Job({"564 y moveto", "( 1) sh", "/y y 24 sub def", "x y moveto", "(Solve it \\\\ win) sh", "/y y 12 sub def",
           "x y moveto", "(\\(" + std::string(118, 'w') + "\\)) sh", "/y y 12 sub def", "/y y 24 sub def"});
  EXPECT_NE(text.find(header), std::string::npos);
}

TEST(PostScriptManuscript, PagesEachBeginAfterOneShowpage) {
  struct Case {
    int clues;
    bool firstPage;
    int pages;
  };
  for (const Case& c : {Case{12, false, 1}, Case{13, false, 2}, Case{12, true, 2}, Case{31, true, 3}}) {
    Start(printfixture::ManyClues(c.clues, 1));
    FirstPageText first;
    first.Present = c.firstPage;
    first.Lines = {"Text"};
    const std::string text = BuildPostScriptManuscript(first);
    EXPECT_EQ(Count(text, "showpage\r\n"), static_cast<size_t>(c.pages)) << c.clues;
    EXPECT_EQ(text.substr(text.size() - 10), "showpage\r\n");
    EXPECT_EQ(Printing.PageNumber, c.pages);
    for (int page = 2; page <= c.pages; ++page)
      EXPECT_NE(text.find("showpage\r\n/x 48 def /y 744 def\r\n"), std::string::npos);
  }
}

TEST(PostScriptManuscript, PageNumberIsRightAlignedInTwoCharacters) {
  for (const auto& [before, shown] : {std::pair{2, "( 3) sh"}, std::pair{11, "(12) sh"}, std::pair{99, "(100) sh"}}) {
    Start(printfixture::ToBe());
    Printing.PageNumber = static_cast<int16_t>(before);
    const std::string text = BuildPostScriptManuscript(FirstPageText{});
    EXPECT_NE(text.find(std::string("564 y moveto\r\n") + shown + "\r\n"), std::string::npos) << shown;
    // Not page 1: the page begins with showpage and no first-page text.
    EXPECT_NE(text.find("showpage\r\n/x 48 def"), std::string::npos);
  }
}

TEST(PostScriptManuscript, ClueTextsAreShownInLatin1) {
  Start(printfixture::MakePuzzle(10, 8, "AB", {{1, "\x82"}, {1, "Caf\x82 \xb0\xff\x80"}}), "C.QLV");
  const std::string text = BuildPostScriptManuscript(FirstPageText{});
  EXPECT_NE(text.find("(A. \xe9) sh"), std::string::npos);
  EXPECT_NE(text.find("(B. Caf\xe9 \xb0\xff\xc7) sh"), std::string::npos);
}

TEST(PostScriptManuscript, LongAnswersAreCutAtOneHundredTwentyCharacters) {
  // 30 letters: three blanks and 30 numbers joined by blanks make 122.
  Start(printfixture::MakePuzzle(31, 8, std::string(30, 'A'), {{30, "Long"}}), "L.QLV");
  const std::string text = BuildPostScriptManuscript(FirstPageText{});
  std::string numbers = "   ";
  for (int n = 1; n <= 30; ++n) {
    const std::string t = std::to_string(n);
    numbers += t + std::string(3 - t.size(), ' ') + " ";
  }
  std::string blanks = "   ";
  for (int m = 0; m < 30; ++m) blanks += "___ ";
  EXPECT_NE(text.find("(" + blanks.substr(0, 120) + ") sh"), std::string::npos);
  EXPECT_NE(text.find("(" + numbers.substr(0, 120) + ") sh"), std::string::npos);
}

TEST(ToLatin1, CodePage437AccentsBecomeTheirLatin1Glyphs) {
  const std::pair<int, int> cases[] = {{128, 199}, {130, 233}, {141, 236}, {155, 162}, {158, 177}, {159, 247},
                                       {169, 178}, {175, 187}, {176, 176}, {219, 219}, {255, 255}, {'A', 'A'},
                                       {127, 127}};
  for (const auto& [from, to] : cases)
    EXPECT_EQ(static_cast<unsigned char>(ToLatin1(static_cast<char>(from))), to) << from;
}

TEST(PostScriptStringText, EscapesBackslashAndParentheses) {
  EXPECT_EQ(PostScriptStringText("a(b)c\\d"), "a\\(b\\)c\\\\d");
  EXPECT_EQ(PostScriptStringText(")("), "\\)\\(");
  EXPECT_EQ(PostScriptStringText("plain \xe9"), "plain \xe9");
}

}  // namespace
