// Laying a found fill into a puzzle record: each letter one free square of
// that letter, linked both ways; built answers untouched; answers spread out.
#include <gtest/gtest.h>

#include "puzzle/answer_fill.h"
#include "puzzle/check.h"
#include "tests/support/puzzle_files.h"

namespace {

// "CAT DOG TOAD TACT" in a 10 x 8 grid: the acrostic C D T T on the first
// C, D and the two first T's; DOG built by hand.
struct Fixture {
  PuzzleRecord p;
  std::vector<int> refs;
  Fixture() {
    refs = testpuzzles::LayQuotation(p, 10, 8, "CAT DOG   TOAD  TACT");
    testpuzzles::LinkLetter(p, 1, 1, refs[0]);   // C
    testpuzzles::LinkLetter(p, 1, 2, refs[3]);   // D
    testpuzzles::LinkLetter(p, 2, 2, refs[4]);   // O
    testpuzzles::LinkLetter(p, 3, 2, refs[5]);   // G
    testpuzzles::LinkLetter(p, 1, 3, refs[2]);   // T of CAT
    testpuzzles::LinkLetter(p, 1, 4, refs[6]);   // T of TOAD
  }
};

TEST(PlaceAnswers, ReadsTheLettersAndGivesEveryOpenAnswerFreeSquaresLinkedBothWays) {
  Fixture f;
  const RecordLetters letters = LettersOfRecord(f.p);
  EXPECT_EQ(letters.Letters, "CATDOGTOADTACT");
  EXPECT_EQ(letters.Acrostic, "CDTT");
  EXPECT_EQ(letters.Answers, (std::vector<std::string>{"C", "DOG", "T", "T"}));

  std::string error;
  ASSERT_TRUE(PlaceAnswers(f.p, {"CAT", "DOG", "TOAD", "TACT"}, error)) << error;
  EXPECT_EQ(AnswerWord(f.p, 1), "CAT");
  EXPECT_EQ(AnswerWord(f.p, 2), "DOG");
  EXPECT_EQ(AnswerWord(f.p, 3), "TOAD");
  EXPECT_EQ(AnswerWord(f.p, 4), "TACT");
  // DOG kept its squares.
  EXPECT_EQ(f.p.AnswerMap[AnswerIndex(2, 2)], f.refs[4]);
  // Every letter square serves one answer letter, and the maps mirror.
  for (int ref : f.refs) {
    const int link = f.p.CellLinks[ref / 100][ref % 100];
    ASSERT_GE(link, 101) << ref;
    EXPECT_EQ(f.p.AnswerMap[link], ref);
  }
}

TEST(PlaceAnswers, SpreadsAnAnswerOverTheGridRatherThanTakingNeighbours) {
  PuzzleRecord p;
  // Two rows of A B: the answer ABAB should not take a square next to its last.
  const auto refs = testpuzzles::LayQuotation(p, 10, 8, std::string("AABBXXXXXX") + "AABB");
  testpuzzles::LinkLetter(p, 1, 1, refs[0]);  // A at (1,1)
  std::string error;
  ASSERT_TRUE(PlaceAnswers(p, {"ABAB"}, error)) << error;
  EXPECT_EQ(p.AnswerMap[AnswerIndex(2, 1)], CellRef(4, 2)) << "the B farthest from the first A";
}

TEST(PlaceAnswers, RefusesAFillThatDoesNotFitAndLeavesTheRecord) {
  Fixture f;
  const std::string before = testpuzzles::Bytes(f.p);
  struct Case {
    std::vector<std::string> answers;
    const char* why;
  };
  const Case cases[] = {
      {{"CAT", "DOG", "TOAD"}, "the fill has 3 answers for 4 clues"},
      {{"CAT", "DOG", "TOAD", "TACTS"}, "no free square holds the letter S of clue D"},
      // COT takes the one free O, which TOAD then lacks.
      {{"COT", "DOG", "TOAD", "TACT"}, "no free square holds the letter O of clue C"},
      {{"CAT", "DOG", "TOAD", "BACT"}, "the answer for clue D does not fit its first letter"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PlaceAnswers(f.p, c.answers, error));
    EXPECT_EQ(error, c.why);
    EXPECT_EQ(testpuzzles::Bytes(f.p), before);
  }
}

}  // namespace
