// Files written by hand the way each format's readers and writers have them,
// read into puzzles; and every kind of file a puzzle cannot take, refused.
#include <gtest/gtest.h>

#include "interchange/convert.h"
#include "tests/interchange/convert_fixture.h"

namespace {

// THE CAT SAT: squares 1 T, 2 H, 3 E, 4 C, 5 A, 6 T, 7 S, 8 A, 9 T.
// A: CHAT = 4 2 5 6; B: TASTE = 1 8 7 9 3. One row of 11 cells, laid out
// again into a puzzle's grid.
std::string CatIpuz(int base, bool answers) {
  // A square's position x in the single row becomes [column, row] with base added to both, so x =
  // 4 gives [4, 0] when counted from 0 and [5, 1] when counted from 1.
  auto at = [base](int x) { return "[" + std::to_string(x + base) + ", " + std::to_string(base) + "]"; };
  // B's answer is in lower case, yet the tests expect TASTE both with the answers and without
  // them.
  const std::string a = answers ? R"("answer": "CHAT", )" : "";
  const std::string b = answers ? R"("answer": "taste", )" : "";
  // The solution holds an accented é, the saved grid a lower-case x, and clue A curly quotes; the
  // tests expect THE, a played X and straight quotes, so the reader must fold all three.
  // Positions: T H E # C A T # S A T, so A's cells 4 1 5 6 spell CHAT and B's 0 9 8 10 2 spell
  // TASTE.
  return R"({
  "version": "http://ipuz.org/v2",
  "kind": ["http://ipuz.org/acrostic#1"],
  "title": "Cats",
  "dimensions": {"width": 11, "height": 1},
  "puzzle": [[1, 2, 3, "#", 4, 5, 6, "#", 7, 8, 9]],
  "solution": [["T", "H", "é", "#", "C", "A", "T", "#", "S", "A", "T"]],
  "saved": [["", "H", "", "#", "", "", "", "#", "", "", "x"]],
  "clues": {"Clues": [
    {"number": 1, "label": "A", )" + a + R"("clue": "Talk idly, “politely”", "cells": [)" + at(4) + ", " + at(1) + ", " + at(5) + ", " + at(6) + R"(]},
    {"number": 2, "label": "B", )" + b + R"("clue": "Café flavour", "cells": [)" + at(0) + ", " + at(9) + ", " + at(8) + ", " + at(10) + ", " + at(2) + R"(]},
    {"label": "[QUOTE]", "clue": "[QUOTE]", "cells": []}
  ]}
})";
}

// The same puzzle as kotwords lays out a JPZ acrostic: the quotation centred
// in a wider grid with void cells around it, a comma as a clue cell, the
// attribution row, and both answers in one row; a word given as a range.
const char* const CatJpz = R"(<?xml version="1.0" encoding="UTF-8"?>
<crossword-compiler-applet xmlns="http://crossword.info/xml/crossword-compiler-applet">
<rectangular-puzzle xmlns="http://crossword.info/xml/rectangular-puzzle">
<metadata><title>Cats</title></metadata>
<acrostic>
<grid width="11" height="7">
<grid-look numbering-scheme="normal"/>
<cell x="1" y="1" type="void"/><cell x="2" y="1" type="void"/>
<cell x="3" y="1" solution="T" number="1" top-right-number="B"/><cell x="4" y="1" solution="H" number="2" top-right-number="A" solve-state="H"/>
<cell x="5" y="1" solution="E" number="3" top-right-number="B"/><cell x="6" y="1" type="block"/>
<cell x="7" y="1" solution="C" number="4" top-right-number="A"/><cell x="8" y="1" solution="A" number="5" top-right-number="A"/>
<cell x="9" y="1" type="void"/><cell x="10" y="1" type="void"/><cell x="11" y="1" type="void"/>
<cell x="1" y="2" type="void"/><cell x="2" y="2" type="void"/>
<cell x="3" y="2" solution="T" number="6" top-right-number="A"/><cell x="4" y="2" type="clue" solution=","/>
<cell x="5" y="2" type="block"/><cell x="6" y="2" solution="S" number="7" top-right-number="B"/>
<cell x="7" y="2" solution="A" number="8" top-right-number="B"/><cell x="8" y="2" solution="T" number="9" top-right-number="B"/>
<cell x="3" y="3" type="clue" solution="."/>
<cell x="5" y="5" solution="C" number="4" top-right-number="A"/><cell x="6" y="5" solution="T" number="1" top-right-number="B"/>
<cell x="1" y="7" type="clue" solution="A"/>
<cell x="2" y="7" solution="C" number="4"/><cell x="3" y="7" solution="H" number="2"/><cell x="4" y="7" solution="A" number="5"/><cell x="5" y="7" solution="T" number="6"/>
<cell x="6" y="7" type="clue" solution="B"/>
<cell x="7" y="7" solution="T" number="1"/><cell x="8" y="7" solution="A" number="8"/><cell x="9" y="7" solution="S" number="7"/><cell x="10" y="7" solution="T" number="9"/><cell x="11" y="7" solution="E" number="3"/>
</grid>
<word id="1"><cells x="2" y="7"/><cells x="3" y="7"/><cells x="4" y="7"/><cells x="5" y="7"/></word>
<word id="2" x="7-11" y="7"/>
<word id="900"><cells x="5" y="5"/><cells x="6" y="5"/></word>
<word id="1000"><cells x="3" y="1"/><cells x="4" y="1"/></word>
<clues ordering="normal"><title><b>Clues</b></title>
<clue word="1" number="A">Talk <i>idly</i></clue>
<clue word="2" number="B">Sense of flavour</clue>
<clue word="900" number="">[ATTRIBUTION]</clue>
<clue word="1000" number="">[QUOTE]</clue>
</clues>
</acrostic>
</rectangular-puzzle>
</crossword-compiler-applet>
)";

// The key gives, one line per answer, the numbers of the quotation's letters in answer order,
// counting letters only: T1 H2 E3 C4 A5 T6 S7 A8 T9, so "4 2 5 6" spells CHAT. The answers are in
// mixed case.
std::string CatApz(const std::string& key) {
  return "<?xml version=\"1.0\"?>\n<puzzle><metadata><title>Cats</title></metadata>\n"
         "<solution>The cat, sat.</solution><source>Nobody</source><quote>The cat, sat.</quote>\n"
         "<gridkey>" + key + "</gridkey>\n<answers>\nChat\nTaste\n</answers>\n"
         "<clues>\nTalk idly\nSense of flavour\n</clues></puzzle>\n";
}

class Import : public ConvertFolder {
 protected:
  // Checks use EXPECT rather than ASSERT, so a failed read still returns the record and the
  // caller's checks run on it.
  PuzzleRecord Read(const std::string& name, const std::string& text) {
    PuzzleRecord p;
    std::string error;
    EXPECT_TRUE(ReadAnyPuzzle(Write(name, text), p, error)) << name << ": " << error;
    EXPECT_TRUE(RecordInvariantProblems(p).empty()) << name;
    return p;
  }
};

// The cat puzzle as the constructor lays out an 11-character quotation:
// 10 x 8, 34 black squares before it. A saved letter in lower case counts.
void ExpectCats(const PuzzleRecord& p, const std::string& clueA, const std::string& played) {
  EXPECT_EQ(p.Columns, 10);
  EXPECT_EQ(p.Rows, 8);
  const std::string rows = GridRows(p);
  // The fourth row opens with four black squares and the fifth ends with five, the quotation
  // wrapping between CA and T.
  EXPECT_EQ(rows.substr(3 * 11, 11), "####THE#CA/") << rows;
  EXPECT_EQ(rows.substr(4 * 11, 11), "T#SAT#####/") << rows;
  EXPECT_EQ(AnswerWord(p, 1), "CHAT");
  EXPECT_EQ(AnswerWord(p, 2), "TASTE");
  EXPECT_EQ(ClueCount(p), 2);
  EXPECT_EQ(ClueText(p, 1), clueA);
  EXPECT_TRUE(FinishedPuzzleProblems(p).empty());
  std::string player;
  // Collects the player's letters in reading order, row by row, over letter squares only, with '.'
  // for an empty square; nine letters here.
  for (int r = 1; r <= p.Rows; ++r)
    for (int c = 1; c <= p.Columns; ++c)
      if (p.SolutionGrid[c][r] != BlackSquare) player += p.PlayerGrid[c][r] ? static_cast<char>(p.PlayerGrid[c][r]) : '.';
  EXPECT_EQ(player, played);
}

TEST_F(Import, IpuzWithCellsCountedFromZero) {
  const PuzzleRecord p = Read("zero.ipuz", CatIpuz(0, true));
  ExpectCats(p, "Talk idly, \"politely\"", ".H......X");
  // The accent in "Café" is folded to a plain E in the clue text too.
  EXPECT_EQ(ClueText(p, 2), "Cafe flavour");
}

TEST_F(Import, IpuzWithCellsCountedFromOneAndNoAnswers) {
  // With no answers given, the same words must be spelled from the cells alone, counted from 1
  // this time.
  ExpectCats(Read("one.ipuz", CatIpuz(1, false)), "Talk idly, \"politely\"", ".H......X");
}

TEST_F(Import, IpuzOfAPuzzlesShapeKeepsItsGrid) {
  // 10 x 8, cells from 1, wrapped as some writers wrap it.
  std::string puzzle = "[", solution = "[";
  const std::string rows[8] = {"TO#BE#OR##", "NOT#TO#BE#", "THAT#IS#TH", "E#QUESTION", "##########",
                               "##########", "##########", "##########"};
  for (int r = 0; r < 8; ++r) {
    puzzle += r ? ",[" : "[";
    solution += r ? ",[" : "[";
    for (int c = 0; c < 10; ++c) {
      // The puzzle array has 0 for every letter square and "#" for each black one; the solution
      // carries the letters.
      puzzle += std::string(c ? "," : "") + (rows[r][c] == '#' ? "\"#\"" : "0");
      solution += std::string(c ? "," : "") + "\"" + rows[r][c] + "\"";
    }
    puzzle += "]";
    solution += "]";
  }
  // The outer arrays were opened with "[" above and are closed here. The JSON is wrapped as
  // ipuz(...), and cells count from 1: A takes (1,1) T, (7,1) O, (2,2) O and (1,3) T, spelling
  // TOOT; B takes (2,1) O and (10,4) N, spelling ON.
  const std::string file = R"(ipuz({"version": "http://ipuz.org/v1", "kind": ["http://ipuz.org/acrostic"],
    "dimensions": {"width": 10, "height": 8}, "puzzle": )" + puzzle + "], \"solution\": " + solution +
                           R"(], "clues": {"Clues": [
      {"label": "A", "clue": "Tour", "cells": [[1,1],[7,1],[2,2],[1,3]]},
      {"label": "B", "clue": "", "cells": [[2,1],[10,4]]}]}}))";
  const PuzzleRecord p = Read("hamlet.ipuz", file);
  EXPECT_EQ(GridRows(p), rows[0] + "/" + rows[1] + "/" + rows[2] + "/" + rows[3] + "/" + rows[4] + "/" + rows[5] + "/" +
                             rows[6] + "/" + rows[7] + "/");
  EXPECT_EQ(AnswerWord(p, 1), "TOOT");
  EXPECT_EQ(AnswerWord(p, 2), "ON");
  // The square at column 10, row 4 is linked to the second letter of clue 2, the N of ON.
  EXPECT_EQ(p.CellLinks[10][4], AnswerIndex(2, 2));
  EXPECT_EQ(p.CellLinks[3][1], BlackLink);
}

TEST_F(Import, JpzAsKotwordsLaysItOut) {
  const PuzzleRecord p = Read("cats.jpz", CatJpz);
  // The comma and the blank after it are two black squares; the full stop
  // at the end is dropped with the padding.
  EXPECT_EQ(GridRows(p).substr(3 * 11, 22), "####THE#CA/T##SAT####/") << GridRows(p);
  // Answer A comes from word 1's listed cells in the seventh row, answer B from word 2's range
  // 7-11; the quote and attribution words, 1000 and 900, are not clues.
  EXPECT_EQ(AnswerWord(p, 1), "CHAT");
  EXPECT_EQ(AnswerWord(p, 2), "TASTE");
  // The italic markup inside the clue is dropped, leaving plain text.
  EXPECT_EQ(ClueText(p, 1), "Talk idly");
  EXPECT_EQ(ClueCount(p), 2);
  EXPECT_TRUE(FinishedPuzzleProblems(p).empty());
}

// Text inside elements nested as deep as the file is long is gathered
// without running out of stack.
TEST_F(Import, JpzWithATitleNestedDeepIsRead) {
  std::string jpz = CatJpz;
  const size_t title = jpz.find("<title>Cats</title>");
  ASSERT_NE(title, std::string::npos);
  std::string deep;
  // 200000 nested <b> elements around the title text; replacing 19 characters swaps out exactly
  // "<title>Cats</title>".
  for (int i = 0; i < 200000; ++i) deep += "<b>";
  deep += "Cats";
  for (int i = 0; i < 200000; ++i) deep += "</b>";
  jpz.replace(title, 19, "<title>" + deep + "</title>");
  const PuzzleRecord p = Read("deep.jpz", jpz);
  EXPECT_EQ(AnswerWord(p, 1), "CHAT");
}

TEST_F(Import, ApzWithAGridKeyAndWithAnswersOnly) {
  // The first key places each answer's letters; with an empty key the reader must place them
  // itself, and both give the same grid.
  for (const std::string key : {"\n4 2 5 6\n1 8 7 9 3\n", ""}) {
    const PuzzleRecord p = Read("cats.apz", CatApz(key));
    EXPECT_EQ(GridRows(p).substr(3 * 11, 22), "####THE#CA/T##SAT####/") << GridRows(p);
    EXPECT_EQ(AnswerWord(p, 1), "CHAT");
    EXPECT_EQ(AnswerWord(p, 2), "TASTE");
    EXPECT_EQ(ClueText(p, 2), "Sense of flavour");
    EXPECT_TRUE(FinishedPuzzleProblems(p).empty()) << key;
  }
}

// A file of `format` and the reason it is refused.
struct Refusal {
  // A name without a dot gets ".apz" appended below; reason need only appear somewhere in the
  // error.
  const char* name;
  std::string text;
  const char* reason;
};

std::string Apz(const std::string& solution, const std::string& key, int clues) {
  // A bare APZ: quotation, key and one line "clue k" per clue, with no answers element.
  std::string text = "<puzzle><solution>" + solution + "</solution><gridkey>" + key + "</gridkey><clues>";
  for (int k = 1; k <= clues; ++k) text += "clue " + std::to_string(k) + "\n";
  return text + "</clues></puzzle>";
}

std::string Ipuz(int width, int height, const std::string& solutionRow, const std::string& clues,
                 const std::string& kind = "http://ipuz.org/acrostic#1") {
  // Repeats solutionRow on each of height rows; there is no puzzle array, and kind defaults to an
  // acrostic.
  std::string solution = "[";
  for (int r = 0; r < height; ++r) solution += (r ? ",[" : "[") + solutionRow + "]";
  return R"({"version": "http://ipuz.org/v2", "kind": [")" + kind + R"("], "dimensions": {"width": )" +
         std::to_string(width) + R"(, "height": )" + std::to_string(height) + R"(}, "solution": )" + solution +
         R"(], "clues": {"Clues": [)" + clues + "]}}";
}

std::string Letters(int n) {
  std::string s;
  // Letters(40) gives A to Z and then A to N, forty letters with no gaps.
  for (int k = 0; k < n; ++k) s += static_cast<char>('A' + k % 26);
  return s;
}

std::string Numbers(int from, int to, const char* separator) {
  std::string s;
  // Numbers(1, 3, " ") gives "1 2 3": the separator comes between numbers, never after the last.
  for (int k = from; k <= to; ++k) s += std::to_string(k) + (k < to ? separator : "");
  return s;
}

std::string Row(int width) {
  std::string row;
  // Row(3) gives "A","B","C", one quoted letter per column.
  for (int k = 0; k < width; ++k) row += std::string(k ? "," : "") + "\"" + static_cast<char>('A' + k % 26) + "\"";
  return row;
}

TEST_F(Import, RefusedWithTheReasonAndTheNumber) {
  // 32 answers: a key of 32 lines of one number each; 32 letters: one line of 32 numbers. The
  // eszett row has nine letters and ß, ten cells. No convention: [0,0] cannot count from 1 and
  // [10,8] is outside a 10 x 8 grid counted from 0. Too long: 373 letters, one more than the
  // largest grid holds.
  const Refusal refusals[] = {
      {"32 answers", Apz(Letters(40), Numbers(1, 32, "\n"), 32), "32 answers; a puzzle has at most 31"},
      {"32 letters", Apz(Letters(40), Numbers(1, 32, " "), 1), "has 32 letters; an answer has at most 31"},
      {"32 wide.ipuz", Ipuz(32, 8, Row(32), ""), "32 squares wide; a puzzle's grid has at most 31"},
      {"13 tall.ipuz", Ipuz(10, 13, Row(10), ""), "13 squares tall; a puzzle's grid has at most 12"},
      {"a digit", Apz("The 4 cats", "1 2", 1), "\"4\", which is no letter A to Z"},
      {"eszett.ipuz", Ipuz(10, 8, Row(9) + ",\"ß\"", ""), "\"ß\", not one letter A to Z"},
      {"label twice.ipuz", Ipuz(10, 8, Row(10), R"({"label": "A", "clue": "x", "cells": [[0,0]]},
                                                {"label": "A", "clue": "y", "cells": [[1,0]]})"),
       "the clue A is used twice"},
      {"square twice", Apz(Letters(10), "1 2\n2 3", 2), "square 2 is used by two answers (A and B)"},
      {"no convention.ipuz", Ipuz(10, 8, Row(10), R"({"label": "A", "clue": "x", "cells": [[0,0],[10,8]]})"),
       "neither counted from 0"},
      {"spells not.ipuz", Ipuz(10, 8, Row(10), R"({"label": "A", "clue": "x", "answer": "ZZ", "cells": [[1,1],[2,1]]})"),
       "spells BC, not its answer ZZ"},
      {"crossword.ipuz", Ipuz(10, 8, Row(10), "", "http://ipuz.org/crossword#1"), "no acrostic"},
      {"broken.ipuz", "{\"kind\": [", "not JSON"},
      {"odd types.ipuz", R"({"kind": "http://ipuz.org/acrostic", "title": 7, "dimensions": {"width": "ten"}})",
       "no dimensions"},
      {"crossword.jpz", "<crossword-compiler><rectangular-puzzle><crossword/></rectangular-puzzle></crossword-compiler>",
       "no acrostic"},
      {"broken.jpz", "<crossword-compiler><rect", "not XML"},
      {"too long", Apz(Letters(373), "1", 1), "373 squares; the largest grid has 372"},
      {"beyond", Apz(Letters(10), "1 11", 1), "names square 11, but the quotation has 10 letters"},
  };
  for (const Refusal& refusal : refusals) {
    std::string name = refusal.name;
    // Every case gets an extension, so each text is written as a file of the format its name
    // shows.
    if (name.find('.') == std::string::npos) name += ".apz";
    PuzzleRecord p;
    std::string error;
    EXPECT_FALSE(ReadAnyPuzzle(Write(name, refusal.text), p, error)) << name;
    EXPECT_NE(error.find(refusal.reason), std::string::npos) << name << ": " << error;
  }
}

}  // namespace
