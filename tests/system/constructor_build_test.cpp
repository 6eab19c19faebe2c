// A puzzle made from scratch with QUILLVANE headless, through the mouse and
// the keyboard alone: name, quotation, grid edits, acrostic, answers with
// SPILL and backspace, clues with PgUp, ESC and resume, SAVE and EXIT. The
// file is checked field by field, then solved in a second run and printed.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/system/constructor_fixture.h"
#include "tests/system/harness.h"
#include "tests/system/solver_checks.h"

using namespace harness;
using namespace solverchecks;
using namespace constructorfixture;
using solverfixture::ClickAcrostic;
using solverfixture::ClickNew;
using solverfixture::ClickQuit;
using solverfixture::Place;
using solverfixture::Vga;
using solverfixture::Ega;
using solverfixture::ModeName;
using solverfixture::Bytes;

namespace {

std::map<std::string, std::string> Adapter(const Mode& m) { return {{"QUILLVANE_ADAPTER", m.adapter}}; }

}  // namespace

class ConstructInMode : public ::testing::TestWithParam<Mode> {};
INSTANTIATE_TEST_SUITE_P(Modes, ConstructInMode, ::testing::Values(Vga, Ega), ModeName);

TEST_P(ConstructInMode, APuzzleFromScratchIsSavedSolvedAndPrinted) {
  const Mode m = GetParam();
  const Placement g = Place(m, 10, 8);
  ScratchDir dir(std::string("construct_") + m.adapter);

  RunResult r = RunQuillvane(dir.path, BuildScript(m), Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(std::filesystem::exists(dir.File("EINSTEIN.QLV")));
  EXPECT_EQ(std::filesystem::file_size(dir.File("EINSTEIN.QLV")), static_cast<uintmax_t>(RecordSize));
  ExpectSameRecord(testpuzzles::ReadPuzzleFile(dir.File("EINSTEIN.QLV")), ExpectedRecord());

  // The screens on the way.
  Shot board = ReadShot(dir.File("board.png"));
  EXPECT_EQ(board.At(g.left + 1, g.top + 1), Eight(m)) << "the spare squares before the text are black";
  EXPECT_TRUE(HasLetter(board, Inside(m, g, 9, 2), Blue)) << "the quotation starts at (9, 2)";
  EXPECT_EQ(board.At(Inside(m, g, 10, 3).x1, Inside(m, g, 10, 3).y1), Eight(m)) << "a space is a black square";
  EXPECT_TRUE(HasLetter(board, {16 * m.W + 6, 18 * m.H + 3, 19 * m.W - 4, 20 * m.H - 3}, Eight(m)))
      << "the letter count";
  EXPECT_EQ(board.At(16 * m.W + 5, 20 * m.H + 5), Cyan) << "the name panel is cyan again";

  Shot blackened = ReadShot(dir.File("blackened.png"));
  EXPECT_EQ(blackened.At(Inside(m, g, 10, 2).x1 + 2, Inside(m, g, 10, 2).y1 + 2), Eight(m));

  Shot acrostic = ReadShot(dir.File("acrostic.png"));
  for (int k = 0; k < 5; ++k) {
    const Rect in = Inside(m, g, Acrostic[k].col, Acrostic[k].row);
    EXPECT_EQ(acrostic.At(in.x1, in.y1), Yellow) << "picked square " << k;
    EXPECT_TRUE(HasLetter(acrostic, AcrosticInside(m, k + 1), Blue)) << "acrostic box " << k + 1;
  }
  EXPECT_TRUE(HasLetter(acrostic, AcrosticInside(m, 6), Blue)) << "the sixth pick, before its backspace";

  Shot done = ReadShot(dir.File("acrostic_done.png"));
  for (int k = 0; k < 8; ++k) {
    const Rect in = Inside(m, g, Acrostic[k].col, Acrostic[k].row);
    EXPECT_EQ(Count(done, in, White), (in.x2 - in.x1 + 1) * (in.y2 - in.y1 + 1)) << "blank square " << k;
  }
  EXPECT_TRUE(HasLetter(done, Inside(m, g, 10, 2), Blue)) << "the square taken back shows its letter";
  EXPECT_TRUE(HasLetter(done, {19 * m.W + 6, 18 * m.H + 3, 21 * m.W - 4, 20 * m.H - 3}, Eight(m)))
      << "the acrostic length";

  Shot spilled = ReadShot(dir.File("spilled.png"));
  const auto tails = AnswerTails();
  for (const Square& s : tails[2]) EXPECT_TRUE(HasLetter(spilled, Inside(m, g, s.col, s.row), Blue));
  EXPECT_EQ(spilled.At(2 * m.W + 1, 16 * m.H + 1), Cyan) << "the answer row is cleared";

  Shot reopened = ReadShot(dir.File("reopened.png"));
  EXPECT_EQ(reopened.At(2 * m.W + 1, 14 * m.H + 1), Yellow) << "acrostic box 2";
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(HasLetter(reopened, {k * m.W + 1, 16 * m.H + 1, (k + 1) * m.W - 1, 17 * m.H - 1}, Blue)) << k;
  EXPECT_EQ(reopened.At(4 * m.W + 1, 16 * m.H + 1), Cyan);

  // The incomplete box and the clue window, at the places the layout fixes.
  Shot incomplete = ReadShot(dir.File("incomplete.png"));
  const int x1 = IncompleteLeft(m), v = 4 * m.H + 24;
  EXPECT_EQ(incomplete.At(x1, 9 * m.H), Red);
  EXPECT_EQ(incomplete.At(x1 + 4, 9 * m.H + 4), White);
  EXPECT_EQ(incomplete.At(x1 + 5 * m.W, 7 * m.H + v), Red) << "the OKAY frame";
  Shot clue = ReadShot(dir.File("clue.png"));
  EXPECT_EQ(clue.At(3 * m.W, 9 * m.H), Red);
  EXPECT_EQ(clue.At(m.maxX - 3 * m.W + 2, m.maxY - 9 * m.H + 2), Eight(m)) << "the shadow";
  EXPECT_GT(Count(clue, 4 * m.W, 10 * m.H, 10 * m.W, 10 * m.H + 8, Red), 20) << "the answer";
  EXPECT_GT(Count(clue, 4 * m.W, 13 * m.H, 20 * m.W, 13 * m.H + 8, Blue), 40) << "the clue text";
  // Clicks: CONSTRUCT, OPEN, the question, the acrostic's end, SPILL, three
  // AUTOCLUE, "NO MORE CLUES" once (not after ESC), SAVE, EXIT, QUIT.
  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  EXPECT_EQ(std::count(tones.begin(), tones.end(), Tone{500, 15}), 12);

  // Back on the main screen: CONSTRUCT again, no board.
  Shot main = ReadShot(dir.File("main.png"));
  EXPECT_EQ(main.At(g.left + 1, g.top + 1), Cyan);
  EXPECT_GT(Count(main, 16 * m.W + 5, 18 * m.H + 5, 23 * m.W - 5, 20 * m.H - 5, Yellow), 30) << "CONSTRUCT";

  // The printer utility takes the file as it is.
  RunResult print = RunProgram(dir.path, "QLV2PS", {"EINSTEIN", "/N", "/S", "/1"},
                               {{"QUILLVANE_PAGE_DIR", dir.File("pages").string()}});
  EXPECT_EQ(print.status, 0) << print.err;
  EXPECT_GT(std::filesystem::file_size(dir.File("LPT1.PRN")), 1000u);
  EXPECT_TRUE(std::filesystem::exists(dir.File("pages/sheet-001.png")));

  // A second run solves it: every word typed along the quotation, then QUIT.
  std::string solve = ClickNew(m) + solverfixture::ClickChooserRow(m, 1);
  solve += ClickSquare(m, g, 9, 2) + "type IMAGINATION\n" + ClickSquare(m, g, 1, 4) + "type IS\n";
  solve += ClickSquare(m, g, 4, 4) + "type MORE\n" + ClickSquare(m, g, 9, 4) + "type IMPORTANT\n";
  solve += ClickSquare(m, g, 9, 5) + "type THAN\n" + ClickSquare(m, g, 4, 6) + "type KNOWLEDGE\n";
  solve += ClickQuit(m);
  r = RunQuillvane(dir.path, solve, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("EINSTEIN.QLV")));
  ASSERT_TRUE(std::filesystem::exists(dir.File("EINSTEIN.QL!")));
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("EINSTEIN.QL!")), Bytes(solverfixture::Solved(ExpectedRecord()))));
}
