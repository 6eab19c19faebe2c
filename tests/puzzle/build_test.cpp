// Building a puzzle from its description, and the soundness check of finished puzzles.
#include "puzzle/build.h"

#include <gtest/gtest.h>

#include <functional>

#include "puzzle/check.h"

namespace {

const char* const SmallSource =
    "# a comment\n"
    "name: PETS\n"
    "acrostic: D C\n"
    "quotation: Cat, dog\n"
    "clue: dog | Barking pet\n"
    "clue: CAT | Purring pet\n";

bool Build(const std::string& text, PuzzleRecord& record, std::string& error) {
  AcrosticSource source;
  return ParseAcrosticSource(text, source, error) && BuildAcrosticPuzzle(source, record, error);
}

TEST(BuildPuzzle, LaysOutTheQuotationAndLinksEveryLetter) {
  PuzzleRecord record;
  std::string error;
  ASSERT_TRUE(Build(SmallSource, record, error)) << error;
  EXPECT_EQ(record.Columns, 10);
  EXPECT_EQ(record.Rows, 8);
  const char* firstRow = "CAT#DOG###";
  for (int column = 1; column <= 10; ++column) {
    const uint8_t expected = firstRow[column - 1] == '#' ? BlackSquare : static_cast<uint8_t>(firstRow[column - 1]);
    EXPECT_EQ(record.SolutionGrid[column][1], expected) << column;
  }
  EXPECT_EQ(record.SolutionGrid[10][8], BlackSquare);
  EXPECT_EQ(record.CellLinks[4][1], BlackLink);
  // DOG is clue A: its D is square (5,1), its G square (7,1).
  EXPECT_EQ(record.AnswerMap[AnswerIndex(1, 1)], CellRef(5, 1));
  EXPECT_EQ(record.AnswerMap[AnswerIndex(3, 1)], CellRef(7, 1));
  EXPECT_EQ(record.CellLinks[1][1], AnswerIndex(1, 2));
  EXPECT_EQ(AnswerWord(record, 1), "DOG");
  EXPECT_EQ(AnswerWord(record, 2), "CAT");
  EXPECT_EQ(AcrosticLetters(record), "DC");
  EXPECT_EQ(ClueText(record, 2), "Purring pet");
  EXPECT_TRUE(FinishedPuzzleProblems(record).empty());
}

TEST(BuildPuzzle, RepeatedLettersTakeDistinctSquares) {
  PuzzleRecord record;
  std::string error;
  ASSERT_TRUE(Build("name: X\nacrostic: EE\nquotation: see me\nclue: EMS | a\nclue: EE | b\n", record, error))
      << error;
  EXPECT_TRUE(FinishedPuzzleProblems(record).empty());
  EXPECT_EQ(AnswerWord(record, 1), "EMS");
  EXPECT_EQ(AnswerWord(record, 2), "EE");
}

TEST(BuildPuzzle, RefusesWhatWouldBreakThePuzzle) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF";  // 32 letters
  std::string manyClues = "name: MANY\nacrostic: " + std::string(32, 'A') + "\nquotation: " + std::string(32, 'A') + "\n";
  for (int k = 0; k < 32; ++k) manyClues += "clue: A | x\n";
  struct Case {
    const char* what;
    std::string text;
    const char* message;  // part of the error
  };
  const Case cases[] = {
      {"spare quotation letter", "name: P\nacrostic: DC\nquotation: cat dogs\nclue: DOG | a\nclue: CAT | b\n",
       "1 S that no answer uses"},
      {"answer letter not in the quotation",
       "name: P\nacrostic: DC\nquotation: cat dog\nclue: DOGS | a\nclue: CAT | b\n", "need 1 S more"},
      {"acrostic not spelled", "name: P\nacrostic: CD\nquotation: cat dog\nclue: DOG | a\nclue: CAT | b\n",
       "should start with C"},
      {"fewer clues than acrostic letters",
       "name: P\nacrostic: DCX\nquotation: cat dog\nclue: DOG | a\nclue: CAT | b\n", "3 letters but there are 2"},
      {"more than 31 clues", manyClues, "at most 31"},
      {"answer of 32 letters",
       "name: P\nacrostic: A\nquotation: " + alphabet + "\nclue: " + alphabet + " | long\n", "1 to 31 letters"},
      {"clue text of 61 characters",
       "name: P\nacrostic: DC\nquotation: cat dog\nclue: DOG | " + std::string(61, 'x') + "\nclue: CAT | b\n",
       "61 characters"},
      {"empty clue text", "name: P\nacrostic: DC\nquotation: cat dog\nclue: DOG |\nclue: CAT | b\n", "0 characters"},
      {"clue text outside plain text",
       "name: P\nacrostic: DC\nquotation: cat dog\nclue: DOG | caf\xc3\xa9\nclue: CAT | b\n", "printable"},
      {"bad name", "name: my pets\nacrostic: DC\nquotation: cat dog\nclue: DOG | a\nclue: CAT | b\n", "name"},
      {"name too long", "name: ABCDEFGHI\nacrostic: DC\nquotation: cat dog\nclue: DOG | a\nclue: CAT | b\n", "name"},
      {"no quotation", "name: P\nacrostic: DC\nclue: DOG | a\nclue: CAT | b\n", "no quotation"},
      {"quotation too long for the grid",
       "name: P\nacrostic: A\nquotation: " + std::string(186, 'a') + " " + std::string(186, 'a') + "\nclue: A | a\n",
       "at most 372"},
      {"answer with a digit", "name: P\nacrostic: DC\nquotation: cat dog\nclue: D0G | a\nclue: CAT | b\n",
       "not a letter"},
      {"clue without a bar", "name: P\nacrostic: DC\nquotation: cat dog\nclue: DOG a\nclue: CAT | b\n",
       "ANSWER | clue text"},
      {"unknown item", "name: P\nauthor: Nobody\n", "line 2: unknown item"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PuzzleRecord record;
    std::string error;
    EXPECT_FALSE(Build(c.text, record, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(BuildPuzzle, AcceptsTheLargestAnswerAndGrid) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE";  // 31 letters
  PuzzleRecord record;
  std::string error;
  ASSERT_TRUE(Build("name: LONG\nacrostic: A\nquotation: " + letters + "\nclue: " + letters + " | x\n", record, error))
      << error;
  EXPECT_EQ(AnswerLength(record, 1), 31);
  EXPECT_TRUE(FinishedPuzzleProblems(record).empty());

  const std::string full = std::string(185, 'e') + " " + std::string(186, 'e');  // 372 squares
  std::string text = "name: FULL\nacrostic: " + std::string(31, 'E') + "\nquotation: " + full + "\n";
  for (int k = 0; k < 30; ++k) text += "clue: " + std::string(12, 'E') + " | x\n";
  text += "clue: " + std::string(11, 'E') + " | x\n";
  ASSERT_TRUE(Build(text, record, error)) << error;
  EXPECT_EQ(record.Columns, 31);
  EXPECT_EQ(record.Rows, 12);
  EXPECT_EQ(ClueCount(record), 31);
  EXPECT_TRUE(FinishedPuzzleProblems(record).empty());
}

TEST(BuildPuzzle, GridSizeHasTheFewestRowsThatFit) {
  struct Case {
    int length;
    bool fits;
    int columns, rows;
  };
  const Case cases[] = {
      {1, true, 10, 8},    {80, true, 10, 8},   {81, true, 11, 8},  {248, true, 31, 8},
      {249, true, 28, 9},  {372, true, 31, 12}, {373, false, 0, 0}, {0, false, 0, 0},
  };
  for (const Case& c : cases) {
    int columns = 0, rows = 0;
    EXPECT_EQ(ChooseSampleGrid(c.length, columns, rows), c.fits) << c.length;
    if (c.fits) {
      EXPECT_EQ(columns, c.columns) << c.length;
      EXPECT_EQ(rows, c.rows) << c.length;
    }
  }
}

TEST(FinishedPuzzle, ProblemsAreFound) {
  PuzzleRecord sound;
  std::string error;
  ASSERT_TRUE(Build(SmallSource, sound, error)) << error;
  struct Case {
    const char* what;
    std::function<void(PuzzleRecord&)> damage;
    const char* message;
  };
  const Case cases[] = {
      {"rows out of range", [](PuzzleRecord& r) { r.Rows = 13; }, "out of range"},
      {"letter outside the grid", [](PuzzleRecord& r) { r.SolutionGrid[11][1] = 'Q'; }, "outside the grid"},
      {"black square without its link", [](PuzzleRecord& r) { r.CellLinks[4][1] = 0; }, "black square (4, 1)"},
      {"player's letter on a black square", [](PuzzleRecord& r) { r.PlayerGrid[4][1] = 'A'; }, "player"},
      {"unset square inside the grid", [](PuzzleRecord& r) { r.SolutionGrid[10][8] = 0; }, "neither a letter"},
      {"letter used by no answer",
       [](PuzzleRecord& r) {
         r.CellLinks[1][1] = 0;
         r.AnswerMap[AnswerIndex(1, 2)] = 0;
       },
       "used by no answer"},
      {"map pointing at another square",
       [](PuzzleRecord& r) { r.AnswerMap[AnswerIndex(2, 1)] = static_cast<int16_t>(CellRef(2, 1)); },
       "does not link back"},
      {"map pointing outside the grid",
       [](PuzzleRecord& r) { r.AnswerMap[AnswerIndex(2, 1)] = static_cast<int16_t>(CellRef(3, 9)); }, "outside"},
      {"gap inside an answer", [](PuzzleRecord& r) { r.AnswerMap[AnswerIndex(5, 1)] = 101; }, "behind the end"},
      {"entry that names no letter", [](PuzzleRecord& r) { r.AnswerMap[50] = 101; }, "can name no letter"},
      {"clue without text", [](PuzzleRecord& r) { r.ClueTexts[1].Length = 0; }, "text length of 0"},
      {"damaged clue length", [](PuzzleRecord& r) { r.ClueTexts[2].Length = 61; }, "text length of 61"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PuzzleRecord record = sound;
    c.damage(record);
    const std::vector<std::string> problems = FinishedPuzzleProblems(record);
    ASSERT_FALSE(problems.empty());
    bool named = false;
    for (const std::string& problem : problems) named = named || problem.find(c.message) != std::string::npos;
    EXPECT_TRUE(named) << problems.front();
  }
}

}  // namespace
