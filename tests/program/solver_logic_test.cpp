// The solver's arithmetic: grid placement, the walk along the quotation,
// answer references, entry keys, clue wrapping, the completion check and the
// tunes.
#include <gtest/gtest.h>

#include <numeric>

#include "shell/state.h"
#include "solver/solver.h"
#include "tests/system/solver_fixture.h"

TEST(GridPlacement, CentresTheGridInTheGridArea) {
  struct Case {
    int w, h, columns, rows;
    int offsetX, offsetY, left, top, right, bottom;
  };
  const Case cases[] = {
      {19, 19, 31, 12, 0, 0, 19, 19, 608, 247},     // fills the grid area exactly
      {19, 19, 10, 8, 199, 38, 218, 57, 408, 209},
      {19, 19, 30, 12, 9, 0, 28, 19, 598, 247},     // an odd surplus is truncated
      {19, 14, 10, 8, 199, 28, 218, 42, 408, 154},  // 350-line mode
      {19, 14, 31, 9, 0, 21, 19, 35, 608, 161},
  };
  for (const Case& c : cases) {
    Metrics.CellWidth = c.w;
    Metrics.CellHeight = c.h;
    PlaceGrid(c.columns, c.rows);
    const std::string what = std::to_string(c.columns) + "x" + std::to_string(c.rows) + " H=" + std::to_string(c.h);
    EXPECT_EQ(Board.GridOffsetX, c.offsetX) << what;
    EXPECT_EQ(Board.GridOffsetY, c.offsetY) << what;
    EXPECT_EQ(Board.GridLeft, c.left) << what;
    EXPECT_EQ(Board.GridTop, c.top) << what;
    EXPECT_EQ(Board.GridRight, c.right) << what;
    EXPECT_EQ(Board.GridBottom, c.bottom) << what;
  }
}

TEST(GridPlacement, NeverExceedsTheRecordsTables) {
  Metrics.CellWidth = 19;
  Metrics.CellHeight = 19;
  PlaceGrid(40, 300);
  EXPECT_EQ(Board.Columns, MaxColumns);
  EXPECT_EQ(Board.Rows, MaxRows);
  PlaceGrid(-3, -1);
  EXPECT_EQ(Board.Columns, 0);
  EXPECT_EQ(Board.Rows, 0);
}

TEST(Walk, RunsAlongTheRowsAndStopsAtTheGridsEnds) {
  struct Case {
    int col, row;
    bool forward;
    bool moved;
    int toCol, toRow;
  };
  const Case cases[] = {
      {3, 2, true, true, 4, 2},   {10, 2, true, true, 1, 3},  // past a row's end: column 1 of the next
      {10, 8, true, false, 10, 8},                            // the grid's last square
      {4, 2, false, true, 3, 2},  {1, 3, false, true, 10, 2}, // back over a row's start
      {1, 1, false, false, 1, 1},
  };
  for (const Case& c : cases) {
    int col = c.col, row = c.row;
    const bool moved = c.forward ? StepForward(10, 8, col, row) : StepBack(10, col, row);
    EXPECT_EQ(moved, c.moved) << c.col << "," << c.row;
    EXPECT_EQ(col, c.toCol) << c.col << "," << c.row;
    EXPECT_EQ(row, c.toRow) << c.col << "," << c.row;
  }
}

TEST(AnswerReferences, MarksOnlyRealAnswerIndexes) {
  const std::pair<int, int> cases[] = {
      {0, 0},  {1, 0},     {100, 0},  // no answer, black square, clue 0
      {50, 0}, {-101, 0},             // position 0, negative
      {132, 0}, {3200, 0},            // clue 32, clue 0 at position 32
      {3232, 0},                      // position 32
      {101, 1}, {205, 5}, {3131, 31},
  };
  for (const auto& [link, clue] : cases) EXPECT_EQ(MarkedClue(link), clue) << link;
}

TEST(AnswerReferences, PlayableLengthStopsAtTheFirstEntryOutsideTheGrid) {
  PuzzleRecord p = solverfixture::Hamlet();  // 10 x 8, five answers of six letters
  EXPECT_EQ(PlayableAnswerLength(p, 1), 6);
  EXPECT_EQ(PlayableAnswerLength(p, 6), 0);   // no such clue: entry 106 is 0
  EXPECT_EQ(PlayableAnswerLength(p, 0), 0);
  EXPECT_EQ(PlayableAnswerLength(p, 32), 0);
  EXPECT_EQ(PlayableAnswerLength(p, -4), 0);

  p.AnswerMap[AnswerIndex(3, 2)] = static_cast<int16_t>(CellRef(11, 1));  // column beyond Columns
  EXPECT_EQ(PlayableAnswerLength(p, 2), 2);
  p.AnswerMap[AnswerIndex(1, 3)] = static_cast<int16_t>(CellRef(4, 9));  // row beyond Rows
  EXPECT_EQ(PlayableAnswerLength(p, 3), 0);
  p.AnswerMap[AnswerIndex(1, 4)] = 3199;  // row 99 would index past the tables
  EXPECT_EQ(PlayableAnswerLength(p, 4), 0);
  p.AnswerMap[AnswerIndex(1, 5)] = -101;
  EXPECT_EQ(PlayableAnswerLength(p, 5), 0);
}

TEST(AnswerReferences, ThirtyOneLettersEndWithoutATerminatingZero) {
  PuzzleRecord p = solverfixture::MakePuzzle(31, 12, std::string(31 * 12, 'A'), 1);
  EXPECT_EQ(PlayableAnswerLength(p, 1), 31);
  EXPECT_NE(p.AnswerMap[AnswerIndex(31, 1)], 0);
}

TEST(AnswerReferences, LettersOutsideTheGridReadAsEmpty) {
  PuzzleRecord p = solverfixture::Hamlet();
  p.PlayerGrid[1][1] = 'T';
  EXPECT_EQ(PlayerLetterAt(p, CellRef(1, 1)), 'T');
  EXPECT_EQ(SolutionLetterAt(p, CellRef(1, 1)), 'T');
  for (int reference : {0, 1, 100, CellRef(11, 1), CellRef(1, 9), 3199, -5}) {
    EXPECT_EQ(PlayerLetterAt(p, reference), 0) << reference;
    EXPECT_EQ(SolutionLetterAt(p, reference), 0) << reference;
  }
}

TEST(EntryKeys, EachKeyPutsItsLetter) {
  struct Case {
    int key;
    uint8_t letter;
  };
  const Case cases[] = {
      {'K', 'K'}, {EntryEnter, 'P'}, {EntryPlus, 'S'}, {EntrySpace, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(EnteredLetter(c.key, 'P', 'S'), c.letter) << c.key;
  EXPECT_EQ(EnteredLetter(EntryEnter, 0, 'S'), 0);
}

TEST(ClueText, WrapsAtTheLastSpaceOrHyphenThatFits) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    std::string last;
  };
  const Case cases[] = {
      {"", {}, ""},
      {"ABCDEFGHIJKLMNOPQR", {}, "ABCDEFGHIJKLMNOPQR"},             // 18 characters: one line
      {"ABCDEFGH IJKLMNOPQR", {"ABCDEFGH"}, "IJKLMNOPQR"},          // 19: wrapped, the space dropped
      {"AAAA BBBB CCCC DDDD EEEE", {"AAAA BBBB CCCC"}, "DDDD EEEE"},  // 19 before the last space is too wide
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"ABCDEFGHIJKL"}, "MNOPQRSTUVWXYZ"},  // forced after the 12th
      {" BCDEFGHIJKLMNOPQRSTUVWXYZ", {" BCDEFGHIJKL"}, "MNOPQRSTUVWXYZ"},  // a space as first character does not count
      {"WELL-KNOWNANDLOVEDBY", {"WELL"}, "-KNOWNANDLOVEDBY"},       // the hyphen begins the next line
      {"ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN ELEVEN", {"ONE TWO THREE FOUR", "FIVE SIX SEVEN", "EIGHT NINE TEN"},
       "ELEVEN"},
  };
  for (const Case& c : cases) {
    const WrappedClue wrapped = WrapClueText(c.text, 151);
    EXPECT_EQ(wrapped.Lines, c.lines) << '"' << c.text << '"';
    EXPECT_EQ(wrapped.Last, c.last) << '"' << c.text << '"';
  }
}

TEST(ClueText, ShowsAtMostSixLines) {
  // Short lines around the cut long words: seven in all, of which the sixth
  // is not shown.
  const std::string text = "A BBBBBBBBBBBBBBBBBBB A BBBBBBBBBBBBBBBBBBB A BBBBBBBBBBBBBBBBBBB";
  const WrappedClue wrapped = WrapClueText(text, 151);
  EXPECT_EQ(wrapped.Lines.size(), 5u);
  EXPECT_EQ(wrapped.Lines[0], "A");
  EXPECT_EQ(wrapped.Lines[1], "BBBBBBBBBBBB");
  EXPECT_EQ(wrapped.Last, "BBBBBBB");
}

TEST(Completion, ComparesEveryLetterSquareOnly) {
  // Three columns, one row used: A, black, B.
  struct Case {
    const char* what;
    uint8_t solution[3];
    uint8_t player[3];
    bool solved, noneEmpty;
  };
  const Case cases[] = {
      {"all right", {'A', BlackSquare, 'B'}, {'A', 0, 'B'}, true, true},
      {"one wrong", {'A', BlackSquare, 'B'}, {'A', 0, 'C'}, false, true},
      {"one empty", {'A', BlackSquare, 'B'}, {'A', 0, 0}, false, false},
      {"black squares are never compared", {'A', BlackSquare, 'B'}, {'A', 'X', 'B'}, true, true},
      {"an unset square is right while empty", {'A', 0, 'B'}, {'A', 0, 'B'}, true, true},
      {"an unset square with a letter is wrong", {'A', 0, 'B'}, {'A', 'Q', 'B'}, false, true},
  };
  for (const Case& c : cases) {
    PuzzleRecord p;
    p.Columns = 3;
    p.Rows = 1;
    for (int col = 1; col <= 3; ++col) {
      p.SolutionGrid[col][1] = c.solution[col - 1];
      p.PlayerGrid[col][1] = c.player[col - 1];
    }
    p.SolutionGrid[4][1] = 'Z';  // outside the grid: never looked at
    const Completion result = CheckCompletion(p);
    EXPECT_EQ(result.Solved, c.solved) << c.what;
    EXPECT_EQ(result.NoneEmpty, c.noneEmpty) << c.what;
  }
}

TEST(Tunes, LastAsLongAsTheyShould) {
  const auto length = [](const TuneNote* notes, size_t count) {
    return std::accumulate(notes, notes + count, 0, [](int sum, const TuneNote& n) { return sum + n.Tone + n.Pause; });
  };
  EXPECT_EQ(length(SolutionTune, std::size(SolutionTune)), 1450);
  EXPECT_EQ(length(Fanfare, std::size(Fanfare)), 7940);
}
