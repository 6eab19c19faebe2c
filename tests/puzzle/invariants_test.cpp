// The record invariants the fuzz targets and the monkey check: each broken
// one is named, and a sound record under construction passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "puzzle/invariants.h"
#include "tests/support/puzzle_files.h"

namespace {

// "AB CD" in a 10 x 8 grid, A and C the first answer's letters.
PuzzleRecord Small() {
  PuzzleRecord p;
  testpuzzles::LayQuotation(p, 10, 8, "AB CD");
  testpuzzles::LinkLetter(p, 1, 1, CellRef(1, 1));
  testpuzzles::LinkLetter(p, 2, 1, CellRef(4, 1));
  return p;
}

}  // namespace

TEST(RecordInvariants, EachBrokenOneIsNamed) {
  struct Case {
    const char* what;
    std::function<void(PuzzleRecord&)> damage;
    const char* named;  // part of the problem's text; nullptr: sound
  };
  const Case cases[] = {
      {"sound", [](PuzzleRecord&) {}, nullptr},
      {"player letters on letter squares", [](PuzzleRecord& p) { p.PlayerGrid[1][1] = 'A'; }, nullptr},
      {"rows out of range", [](PuzzleRecord& p) { p.Rows = 13; }, "out of range"},
      {"columns out of range", [](PuzzleRecord& p) { p.Columns = 0; }, "out of range"},
      {"reference outside the grid", [](PuzzleRecord& p) { p.AnswerMap[AnswerIndex(3, 1)] = CellRef(11, 1); },
       "names no letter square"},
      {"reference to a black square", [](PuzzleRecord& p) { p.AnswerMap[AnswerIndex(3, 1)] = CellRef(3, 1); },
       "names no letter square"},
      {"CellLinks not pointing back", [](PuzzleRecord& p) { p.CellLinks[4][1] = 0; }, "CellLinks there is 0"},
      {"black square with a letter", [](PuzzleRecord& p) { p.PlayerGrid[3][1] = 'Q'; }, "holds the letter Q"},
  };
  for (const Case& c : cases) {
    PuzzleRecord p = Small();
    c.damage(p);
    const auto problems = RecordInvariantProblems(p);
    if (!c.named) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems[0]);
    } else {
      ASSERT_FALSE(problems.empty()) << c.what;
      EXPECT_NE(problems[0].find(c.named), std::string::npos) << c.what << ": " << problems[0];
    }
  }
}
