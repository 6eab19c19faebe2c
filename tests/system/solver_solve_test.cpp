// Solving a puzzle with QUILLVANE headless: NEW, grid entry, answer entry,
// QUIT with HOORAY!, the incomplete box, and a puzzle continued later.
#include <gtest/gtest.h>

#include "puzzle/file.h"
#include "tests/system/harness.h"
#include "tests/system/solver_checks.h"
#include "tests/system/solver_fixture.h"

using namespace harness;
using namespace solverchecks;
using namespace solverfixture;

namespace {

std::map<std::string, std::string> Adapter(const Mode& m) { return {{"QUILLVANE_ADAPTER", m.adapter}}; }

// NEW and the first name of the chooser.
std::string OpenFirst(const Mode& m) { return ClickNew(m) + ClickChooserRow(m, 1); }

// The Hamlet grid (10 x 8):
//   T O # B E # O R # #
//   N O T # T O # B E #
//   T H A T # I S # T H
//   E # Q U E S T I O N
// Answers (squares dealt in turn to five clues):
//   1 TROAHS  2 ONBTET  3 BOEIQI  4 ETTSUO  5 OTHTEN
Placement HamletAt(const Mode& m) { return Place(m, 10, 8); }

}  // namespace

class SolveInMode : public ::testing::TestWithParam<Mode> {};
INSTANTIATE_TEST_SUITE_P(Modes, SolveInMode, ::testing::Values(Vga, Ega), ModeName);

TEST_P(SolveInMode, GridAndAnswerEntryThenHooray) {
  const Mode m = GetParam();
  const Placement g = HamletAt(m);
  ScratchDir dir(std::string("solve_") + m.adapter);
  WritePuzzleFile(dir.File("HAMLET.QLV"), Hamlet());

  std::string s = OpenFirst(m) + "shot board.png\n";
  // Grid entry, word by word; lower case is taken as upper case.
  s += ClickSquare(m, g, 1, 1) + "type TO\n" + ClickSquare(m, g, 4, 1) + "type BE\n";
  s += ClickSquare(m, g, 7, 1) + "type OR\n" + ClickSquare(m, g, 1, 2) + "type not\n";
  s += ClickSquare(m, g, 5, 2) + "type TO\n" + ClickSquare(m, g, 8, 2) + "type BE\n";
  s += ClickSquare(m, g, 1, 3) + "wait 20\nshot highlight.png\ntype THX\nkey BACKSPACE\ntype AT\n";
  s += ClickSquare(m, g, 6, 3) + "type IS\n";
  s += ClickSquare(m, g, 9, 3) + "type THE\n";  // runs on into row 4
  s += "wait 20\nshot grid.png\n";
  // Answer entry: letters, ENTER over letters already there, "+", BACKSPACE.
  s += ClickAcrostic(m, 1) + "wait 20\nshot answer.png\ntype TROAHS\n";
  s += ClickAcrostic(m, 2) + "key ENTER\nkey ENTER\nkey ENTER\nkey ENTER\nkey ENTER\ntype T\n";
  s += ClickAcrostic(m, 3) + "type ++++++\n";
  s += ClickAcrostic(m, 4) + "type ETTSX\nkey BACKSPACE\ntype UO\n";
  s += ClickAcrostic(m, 5) + "type othten\n";
  s += "wait 20\nshot solved.png\n" + ClickQuit(m);

  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  // The record went back to its file, which now ends in ".QL!".
  EXPECT_FALSE(std::filesystem::exists(dir.File("HAMLET.QLV")));
  ASSERT_TRUE(std::filesystem::exists(dir.File("HAMLET.QL!")));
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QL!")), Bytes(Solved(Hamlet()))));

  // The board: the grid centred, letter squares white in blue outlines,
  // black squares without outline, five acrostic boxes.
  Shot board = ReadShot(dir.File("board.png"));
  ASSERT_EQ(board.height, m.maxY + 1);
  EXPECT_EQ(board.At(g.left, g.top), Blue);
  EXPECT_EQ(board.At(g.right, g.top + 3 * m.H + m.H / 2), Blue) << "right edge of square (10, 4)";
  EXPECT_EQ(board.At(g.left + 1, g.top + 1), White);
  EXPECT_EQ(board.At(g.left - 1, g.top + 1), Cyan);
  EXPECT_EQ(board.At(g.left + 2 * m.W + 1, g.top + 1), Eight(m)) << "black square (3, 1)";
  EXPECT_EQ(board.At(g.right - 1, g.bottom - 1), Eight(m)) << "black square (10, 8)";
  EXPECT_EQ(board.At(g.right + 1, g.bottom - 1), Cyan);
  EXPECT_EQ(board.At(5 * m.W + 1, 14 * m.H + 1), White) << "acrostic box 5";
  EXPECT_EQ(board.At(6 * m.W + 1, 14 * m.H + 1), Cyan) << "no acrostic box 6";

  // Grid entry from (1, 3): the word up to the next black square turns yellow.
  Shot highlight = ReadShot(dir.File("highlight.png"));
  for (int col = 1; col <= 4; ++col) EXPECT_EQ(highlight.At(Inside(m, g, col, 3).x1, Inside(m, g, col, 3).y1), Yellow) << col;
  EXPECT_EQ(highlight.At(Inside(m, g, 6, 3).x1, Inside(m, g, 6, 3).y1), White);
  EXPECT_EQ(highlight.At(Inside(m, g, 1, 4).x1, Inside(m, g, 1, 4).y1), White);

  // Typed letters are shown in blue; the first letter of an answer shows at
  // once in its acrostic box too.
  Shot grid = ReadShot(dir.File("grid.png"));
  for (auto [col, row] : {std::pair{1, 1}, {2, 2}, {3, 2}, {4, 3}, {10, 3}, {1, 4}})
    EXPECT_TRUE(HasLetter(grid, Inside(m, g, col, row), Blue)) << col << "," << row;
  EXPECT_FALSE(HasLetter(grid, Inside(m, g, 3, 4), Blue)) << "the Q is not typed yet";
  EXPECT_EQ(grid.At(Inside(m, g, 1, 3).x1, Inside(m, g, 1, 3).y1), White) << "the highlight is gone";
  for (int clue = 1; clue <= 5; ++clue) EXPECT_TRUE(HasLetter(grid, AcrosticInside(m, clue), Blue)) << clue;

  // Answer entry of clue 1: its acrostic box and six answer boxes are yellow,
  // and its clue text is in the clue box.
  Shot answer = ReadShot(dir.File("answer.png"));
  EXPECT_EQ(answer.At(m.W + 1, 14 * m.H + 1), Yellow);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(answer.At(k * m.W + 1, 16 * m.H + 1), Yellow) << k;
  EXPECT_EQ(answer.At(7 * m.W + 1, 16 * m.H + 1), Cyan);
  EXPECT_GT(Count(answer, 6 * m.W + 8, 18 * m.H + 8, 15 * m.W - 12, 18 * m.H + 16, Blue), 20);

  Shot solved = ReadShot(dir.File("solved.png"));
  EXPECT_TRUE(HasLetter(solved, Inside(m, g, 3, 4), Blue));
  EXPECT_EQ(solved.At(m.W + 1, 16 * m.H + 1), Cyan) << "the answer row is erased";
  EXPECT_EQ(Count(solved, 6 * m.W + 8, 18 * m.H + 8, 15 * m.W - 12, 18 * m.H + 16, Blue), 0) << "clue text wiped";

  // The sounds: NEW's click, the list's sweeps, a tick for every entry, the
  // QUIT click and the fanfare to close.
  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  ASSERT_GE(tones.size(), 32u);
  EXPECT_EQ(Find(tones, Join({BeepClickTones(), SweepUpTones(), SweepDownTones(), BeepTickTones()})), 0);
  EXPECT_EQ(std::count(tones.begin(), tones.end(), Tone{1000, 2}), 9 + 5);
  EXPECT_EQ(std::vector<Tone>(tones.end() - 33, tones.end()), Join({BeepClickTones(), FanfareTones()}));
}

TEST_P(SolveInMode, UnfinishedPuzzleIsSavedAndContinuedLater) {
  const Mode m = GetParam();
  const Placement g = HamletAt(m);
  ScratchDir dir(std::string("continue_") + m.adapter);
  WritePuzzleFile(dir.File("HAMLET.QLV"), Hamlet());

  // Empty squares and nothing wrong: the box, no crosses, no beeps.
  std::string first = OpenFirst(m) + ClickSquare(m, g, 1, 1) + "type TO\n" + ClickSquare(m, g, 4, 1) + "type B\nkey ESC\n";
  first += ClickQuit(m) + "wait 20\nshot box.png\n" + ClickBoxQuit(m);
  RunResult r = RunQuillvane(dir.path, first, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  PuzzleRecord expected = Hamlet();
  expected.PlayerGrid[1][1] = 'T';
  expected.PlayerGrid[2][1] = 'O';
  expected.PlayerGrid[4][1] = 'B';
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QLV")), Bytes(expected))) << "saved under its own name";

  Shot box = ReadShot(dir.File("box.png"));
  const int x0 = m.maxX - 5 * m.W - 160;  // 384
  EXPECT_EQ(x0, 384);
  EXPECT_EQ(box.At(x0, 4 * m.H), Red) << "box outline";
  EXPECT_EQ(box.At(582, 8 * m.H + 16), Red);
  EXPECT_EQ(box.At(x0 + 1, 4 * m.H + 1), White);
  EXPECT_EQ(box.At(x0 + 2, 4 * m.H + 10), Red) << "inner frame";
  EXPECT_EQ(box.At(403, 7 * m.H + 3), Red) << "QUIT button";
  EXPECT_EQ(box.At(563, 7 * m.H + 3), Red) << "CANCEL button";
  EXPECT_EQ(box.At(583, 8 * m.H + 16), Cyan) << "right of the box";
  EXPECT_EQ(box.At(Inside(m, g, 3, 4).x1 + 1, Inside(m, g, 3, 4).y1 + 1), White) << "no crosses";
  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  EXPECT_EQ(std::count(tones.begin(), tones.end(), Tone{250, 5}), 0);

  // A second run opens the puzzle with the letters where they were.
  RunResult again = RunQuillvane(dir.path, OpenFirst(m) + "shot reopened.png\n" + ClickQuit(m) + ClickBoxQuit(m),
                                 Adapter(m));
  ASSERT_EQ(again.status, 0) << again.err;
  Shot reopened = ReadShot(dir.File("reopened.png"));
  for (auto [col, row] : {std::pair{1, 1}, {2, 1}, {4, 1}})
    EXPECT_TRUE(HasLetter(reopened, Inside(m, g, col, row), Blue)) << col << "," << row;
  EXPECT_FALSE(HasLetter(reopened, Inside(m, g, 5, 1), Blue));
  EXPECT_TRUE(HasLetter(reopened, AcrosticInside(m, 1), Blue)) << "T heads answer 1";
  EXPECT_FALSE(HasLetter(reopened, AcrosticInside(m, 4), Blue));
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QLV")), Bytes(expected)));
}

TEST_P(SolveInMode, WrongLettersAreCrossedAndCancelGoesOn) {
  const Mode m = GetParam();
  const Placement g = HamletAt(m);
  ScratchDir dir(std::string("wrong_") + m.adapter);
  PuzzleRecord p = Solved(Hamlet());
  p.PlayerGrid[4][3] = 'X';  // THAX
  WritePuzzleFile(dir.File("HAMLET.QLV"), p);

  std::string s = OpenFirst(m) + ClickQuit(m) + "wait 20\nshot crosses.png\n" + ClickBoxCancel(m);
  s += "wait 20\nshot cancelled.png\n" + ClickSquare(m, g, 4, 3) + "type T\n" + ClickQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QL!")), Bytes(Solved(Hamlet()))));

  const Rect wrong = Inside(m, g, 4, 3);
  Shot crosses = ReadShot(dir.File("crosses.png"));
  // The cross runs from (x1 + 2, y1 + 2) to (x2 - 2, y2 - 2), both ways.
  EXPECT_EQ(crosses.At(wrong.x1 + 1, wrong.y1 + 1), Red);
  EXPECT_EQ(crosses.At(wrong.x2 - 1, wrong.y1 + 1), Red);
  EXPECT_EQ(crosses.At(wrong.x1 + 1, wrong.y2 - 1), Red);
  EXPECT_EQ(Count(crosses, Inside(m, g, 3, 3), Red), 0) << "a right letter";
  EXPECT_EQ(crosses.At(582, 4 * m.H), Red) << "the box";

  // CANCEL: the box's picture comes back, the crosses stay.
  Shot cancelled = ReadShot(dir.File("cancelled.png"));
  EXPECT_EQ(cancelled.At(582, 4 * m.H), Cyan);
  EXPECT_EQ(cancelled.At(wrong.x1 + 1, wrong.y1 + 1), Red);

  // Four error cues with the box (none the second time).
  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  EXPECT_EQ(std::count(tones.begin(), tones.end(), Tone{250, 5}), 4 * 12);
  EXPECT_NE(Find(tones, Join({BeepClickTones(), BeepErrorTones(4), BeepTickTones()})), -1);
}

// Every shipped sample (or every puzzle of the folder QUILL_SAMPLES names),
// solved square by square along the quotation.
TEST(SolveSamples, EachSamplePlaysThroughToHooray) {
  const char* folder = std::getenv("QUILL_SAMPLES");
  const std::filesystem::path samples = std::filesystem::path(folder ? folder : SourcePath("samples"));
  std::vector<std::filesystem::path> files;
  if (std::filesystem::exists(samples))
    for (const auto& e : std::filesystem::directory_iterator(samples))
      if (e.path().extension() == ".QLV") files.push_back(e.path());
  if (files.empty()) GTEST_SKIP() << "no sample puzzles in " << samples;
  std::sort(files.begin(), files.end());

  for (const auto& file : files) {
    for (const Mode& m : {Vga, Ega}) {
      SCOPED_TRACE(file.filename().string() + " " + m.adapter);
      ScratchDir dir("sample_" + file.stem().string() + "_" + m.adapter);
      std::filesystem::copy_file(file, dir.File(file.filename().string()));
      const PuzzleRecord p = ReadPuzzleFile(file);
      const Placement g = Place(m, p.Columns, p.Rows);

      // Each run of letter squares along the rows is typed from its first square.
      std::string s = OpenFirst(m) + "shot board.png\n";
      bool inRun = false;
      for (int row = 1; row <= p.Rows; ++row) {
        for (int col = 1; col <= p.Columns; ++col) {
          const uint8_t letter = p.SolutionGrid[col][row];
          if (letter == BlackSquare) {
            inRun = false;
            continue;
          }
          if (!inRun) s += "\n" + ClickSquare(m, g, col, row) + "type ";
          s += static_cast<char>(letter);
          inRun = true;
        }
      }
      s += "\nwait 200\nshot solved.png\n" + ClickQuit(m);
      RunResult r = RunQuillvane(dir.path, s, Adapter(m));
      ASSERT_EQ(r.status, 0) << r.err;

      const std::string solvedName = DisplayName(file.filename().string()) + ".QL!";
      ASSERT_TRUE(std::filesystem::exists(dir.File(solvedName)));
      EXPECT_TRUE(SameBytes(ReadFile(dir.File(solvedName)), Bytes(Solved(p))));
      const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
      ASSERT_GE(tones.size(), 32u);
      EXPECT_EQ(std::vector<Tone>(tones.end() - 32, tones.end()), FanfareTones());
      Shot board = ReadShot(dir.File("board.png"));
      EXPECT_EQ(board.At(g.left, g.top), p.SolutionGrid[1][1] == BlackSquare ? Eight(m) : Blue);
    }
  }
}
