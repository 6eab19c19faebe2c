// Damaged puzzle files and failed saves with QUILLVANE headless: nothing is
// read or written outside the grid, and letters that could not be saved stay
// on the board with a message.
#include <gtest/gtest.h>

#include "tests/system/solver_faults.h"

using namespace harness;
using namespace solverchecks;
using namespace solverfixture;
using namespace solverfaults;

class FaultsInMode : public ::testing::TestWithParam<Mode> {};
INSTANTIATE_TEST_SUITE_P(Modes, FaultsInMode, ::testing::Values(Vga, Ega), ModeName);

TEST_P(FaultsInMode, AcrosticBoxesThatNameNoSquareRefuseEntry) {
  const Mode m = GetParam();
  ScratchDir dir(std::string("nosquare_") + m.adapter);
  PuzzleRecord p = Hamlet();
  p.AnswerMap[AnswerIndex(1, 4)] = 0;                             // a gap: box 4 is clickable, names nothing
  p.AnswerMap[AnswerIndex(1, 3)] = static_cast<int16_t>(3199);    // row 99
  p.AnswerMap[AnswerIndex(2, 1)] = static_cast<int16_t>(CellRef(11, 1));  // beyond Columns: answer 1 ends
  WritePuzzleFile(dir.File("ODD.QLV"), p);

  std::string s = OpenFirst(m) + ClickAcrostic(m, 4) + "type XY\nwait 20\nshot gap.png\n";
  s += ClickAcrostic(m, 3) + "type XY\n";
  s += ClickAcrostic(m, 1) + "wait 20\nshot one.png\ntype TQ\n";
  s += ClickQuit(m) + ClickBoxQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  // Only answer 1's one playable letter went into the grid.
  PuzzleRecord expected = p;
  expected.PlayerGrid[1][1] = 'T';
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("ODD.QLV")), Bytes(expected)));

  Shot gap = ReadShot(dir.File("gap.png"));
  EXPECT_EQ(gap.At(4 * m.W + 5, 14 * m.H + 5), Cyan) << "box 4 is not drawn";
  EXPECT_EQ(gap.At(m.W + 1, 16 * m.H + 1), Cyan) << "no answer row";
  Shot one = ReadShot(dir.File("one.png"));
  EXPECT_EQ(one.At(m.W + 1, 16 * m.H + 1), Yellow);
  EXPECT_EQ(one.At(2 * m.W + 1, 16 * m.H + 1), Cyan) << "answer 1 ends where its reference leaves the grid";

  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  EXPECT_EQ(Find(tones, Join({BeepTickTones(), BeepErrorTones(1), BeepTickTones(), BeepErrorTones(1), BeepTickTones(),
                              BeepClickTones()})),
            static_cast<long>(1 + 10 + 10));
}

TEST_P(FaultsInMode, SquaresOfNoAnswerLeaveNoMarkOutsideTheAcrosticRow) {
  const Mode m = GetParam();
  const Placement g = Place(m, 10, 8);
  ScratchDir dir(std::string("nolink_") + m.adapter);
  PuzzleRecord p = Hamlet();
  p.CellLinks[2][1] = 0;     // the O of (2, 1) belongs to no answer
  p.CellLinks[4][1] = 3250;  // and the B of (4, 1) to an answer index no puzzle has
  WritePuzzleFile(dir.File("ODD.QLV"), p);

  std::string s = OpenFirst(m) + "shot before.png\n" + ClickSquare(m, g, 1, 1) + "type TO\n";
  s += ClickSquare(m, g, 4, 1) + "type B\nkey BACKSPACE\nkey ESC\n";
  s += ClickSquare(m, g, 2, 1) + "key BACKSPACE\nkey ESC\nwait 20\nshot after.png\n" + ClickQuit(m) + ClickBoxQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  PuzzleRecord expected = p;
  expected.PlayerGrid[1][1] = 'T';
  expected.PlayerGrid[2][1] = 'O';
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("ODD.QLV")), Bytes(expected)));

  // Left of acrostic box 1 (the frame and the margin) nothing changes.
  Shot before = ReadShot(dir.File("before.png"));
  Shot after = ReadShot(dir.File("after.png"));
  int changed = 0;
  for (int y = 14 * m.H; y <= 15 * m.H; ++y)
    for (int x = 0; x < m.W; ++x) changed += before.At(x, y) != after.At(x, y);
  EXPECT_EQ(changed, 0);
  EXPECT_TRUE(HasLetter(after, AcrosticInside(m, 1), Blue)) << "T heads answer 1";
}

TEST_P(FaultsInMode, FailedSaveAtQuitAsksWhetherToQuitWithoutSaving) {
  const Mode m = GetParam();
  const Placement g = Place(m, 10, 8);
  ScratchDir dir(std::string("savequit_") + m.adapter);
  const fs::path play = PlayFolder(dir);
  WritePuzzleFile(play / "HAMLET.QLV", Hamlet());
  LockedFolder lock(play);
  if (!lock.Locked()) GTEST_SKIP() << "cannot make a folder unwritable here";

  std::string s = OpenFirst(m) + ClickSquare(m, g, 1, 1) + "type TO\nkey ESC\nwait 20\nshot ../board.png\n";
  s += ClickQuit(m) + ClickBoxQuit(m);
  s += "wait 600\nshot ../message.png\n" + Click(13 * m.W, 5 * m.H) + "wait 20\nshot ../ask.png\n";
  // NO: back to the board, which still takes letters.
  s += ClickNo(m) + "wait 20\nshot ../after.png\n";
  s += ClickSquare(m, g, 4, 1) + "type BE\nwait 20\nshot ../more.png\n";
  // QUIT again, and YES this time: the program ends, the file as it was.
  s += ClickQuit(m) + ClickBoxQuit(m) + "wait 600\n" + Click(13 * m.W, 5 * m.H) + "wait 20\n" + ClickYes(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m), InFolder(play));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(SameBytes(ReadFile(play / "HAMLET.QLV"), Bytes(Hamlet())));

  ExpectMessageBox(ReadShot(dir.File("message.png")), m);
  ExpectQuestionBox(ReadShot(dir.File("ask.png")), m);
  Shot after = ReadShot(dir.File("after.png"));
  EXPECT_TRUE(HasLetter(after, Inside(m, g, 1, 1), Blue));
  EXPECT_TRUE(HasLetter(after, Inside(m, g, 2, 1), Blue));
  EXPECT_EQ(Differing(ReadShot(dir.File("board.png")), after), 0) << "the boxes are gone, the board as it was";
  EXPECT_TRUE(HasLetter(ReadShot(dir.File("more.png")), Inside(m, g, 5, 1), Blue));
  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  EXPECT_NE(Find(tones, Join({BeepClickTones(), BeepErrorTones(6), BeepTickTones()})), -1);
}

TEST_P(FaultsInMode, FailedSaveAfterHoorayKeepsTheBoardAndTheName) {
  const Mode m = GetParam();
  const Placement g = Place(m, 10, 8);
  ScratchDir dir(std::string("savehooray_") + m.adapter);
  const fs::path play = PlayFolder(dir);
  PuzzleRecord p = Solved(Hamlet());
  p.PlayerGrid[10][4] = 0;
  WritePuzzleFile(play / "HAMLET.QLV", p);
  LockedFolder lock(play);
  if (!lock.Locked()) GTEST_SKIP() << "cannot make a folder unwritable here";

  std::string s = OpenFirst(m) + "shot ../board.png\n" + ClickSquare(m, g, 10, 4) + "type N\n" + ClickQuit(m);
  s += "wait 20\nshot ../message.png\n" + Click(13 * m.W, 5 * m.H) + "wait 20\nshot ../ask.png\n";
  s += ClickNo(m) + "wait 20\nshot ../after.png\n";
  RunResult r = RunQuillvane(dir.path, s, Adapter(m), InFolder(play));
  EXPECT_TRUE(EndedByScript(r)) << r.status << " " << r.err;
  EXPECT_TRUE(fs::exists(play / "HAMLET.QLV"));
  EXPECT_FALSE(fs::exists(play / "HAMLET.QL!"));
  EXPECT_TRUE(SameBytes(ReadFile(play / "HAMLET.QLV"), Bytes(p)));
  ExpectQuestionBox(ReadShot(dir.File("ask.png")), m);

  // The message comes over HOORAY!; afterwards the board is back as it was.
  Shot message = ReadShot(dir.File("message.png"));
  ExpectMessageBox(message, m);
  EXPECT_GT(Count(message, 0, 0, m.maxX, m.maxY, LightMagenta), 1000) << "HOORAY!";
  Shot after = ReadShot(dir.File("after.png"));
  EXPECT_EQ(Count(after, 0, 0, m.maxX, m.maxY, LightMagenta), 0);
  EXPECT_TRUE(HasLetter(after, Inside(m, g, 10, 4), Blue));
  Shot board = ReadShot(dir.File("board.png"));
  const int changed = Differing(board, after);
  EXPECT_GT(changed, 0) << "the N was typed";
  EXPECT_LT(changed, m.W * m.H) << "and nothing else differs";

  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  const long fanfare = Find(tones, FanfareTones());
  ASSERT_NE(fanfare, -1);
  EXPECT_EQ(Find(tones, BeepErrorTones(6), static_cast<size_t>(fanfare)), fanfare + 32);
}

TEST_P(FaultsInMode, FailedSaveAtNewLoadsNothingOverTheLetters) {
  const Mode m = GetParam();
  const Placement g = Place(m, 10, 8);
  ScratchDir dir(std::string("savenew_") + m.adapter);
  const fs::path play = PlayFolder(dir);
  WritePuzzleFile(play / "A.QLV", Hamlet());
  const PuzzleRecord other = MakePuzzle(20, 12, "ANOTHER PUZZLE", 2);
  WritePuzzleFile(play / "B.QLV", other);
  LockedFolder lock(play);
  if (!lock.Locked()) GTEST_SKIP() << "cannot make a folder unwritable here";

  std::string s = OpenFirst(m) + ClickSquare(m, g, 1, 1) + "type TO\nwait 20\nshot ../board.png\n";
  s += ClickNew(m) + ClickChooserRow(m, 2) + "wait 600\nshot ../message.png\n" + Click(13 * m.W, 5 * m.H);
  s += "wait 20\nshot ../after.png\n";
  RunResult r = RunQuillvane(dir.path, s, Adapter(m), InFolder(play));
  EXPECT_TRUE(EndedByScript(r)) << r.status << " " << r.err;
  EXPECT_TRUE(SameBytes(ReadFile(play / "A.QLV"), Bytes(Hamlet())));
  EXPECT_TRUE(SameBytes(ReadFile(play / "B.QLV"), Bytes(other)));

  ExpectMessageBox(ReadShot(dir.File("message.png")), m);
  Shot board = ReadShot(dir.File("board.png"));
  Shot after = ReadShot(dir.File("after.png"));
  EXPECT_EQ(Differing(after, board), 0) << "A's board with its letters, as before NEW";
}

TEST_P(FaultsInMode, FailedRenameIsToldAndTheSolvedRecordIsKept) {
  const Mode m = GetParam();
  const Placement g = Place(m, 10, 8);
  ScratchDir dir(std::string("rename_") + m.adapter);
  PuzzleRecord p = Solved(Hamlet());
  p.PlayerGrid[10][4] = 0;
  WritePuzzleFile(dir.File("HAMLET.QLV"), p);
  WriteFile(dir.File("HAMLET.QL!"), "an older solved puzzle");

  std::string s = OpenFirst(m) + ClickSquare(m, g, 10, 4) + "type N\n" + ClickQuit(m);
  s += "wait 20\nshot message.png\n" + Click(13 * m.W, 5 * m.H) + "wait 20\nshot after.png\n";
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  EXPECT_TRUE(EndedByScript(r)) << r.status << " " << r.err;
  EXPECT_EQ(ReadFile(dir.File("HAMLET.QL!")), "an older solved puzzle");
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QLV")), Bytes(Solved(Hamlet())))) << "saved";
  ExpectMessageBox(ReadShot(dir.File("message.png")), m);
  EXPECT_EQ(Count(ReadShot(dir.File("after.png")), 0, 0, m.maxX, m.maxY, LightMagenta), 0);
}

TEST_P(FaultsInMode, AnswersThatReachABlackSquareEndThere) {
  const Mode m = GetParam();
  const Placement g = Place(m, 10, 8);
  ScratchDir dir(std::string("blackref_") + m.adapter);
  PuzzleRecord p = Hamlet();
  // Answer 1's second letter and answer 2's first point at the black (3, 1).
  p.AnswerMap[AnswerIndex(2, 1)] = static_cast<int16_t>(CellRef(3, 1));
  p.AnswerMap[AnswerIndex(1, 2)] = static_cast<int16_t>(CellRef(3, 1));
  WritePuzzleFile(dir.File("ODD.QLV"), p);

  std::string s = OpenFirst(m) + ClickAcrostic(m, 1) + "type TQ\nkey ESC\n" + ClickAcrostic(m, 2) + "type Z\n";
  s += "wait 20\nshot typed.png\n" + ClickNamePanel(m) + "wait 20\nshot solution.png\n" + Click(300, 300);
  s += ClickQuit(m) + ClickBoxQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  // Only the T reached the grid; the black square never holds a letter.
  PuzzleRecord expected = p;
  expected.PlayerGrid[1][1] = 'T';
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("ODD.QLV")), Bytes(expected)));
  const Shot typed = ReadShot(dir.File("typed.png"));
  EXPECT_EQ(Count(typed, Inside(m, g, 3, 1), Eight(m)), (m.W - 1) * (m.H - 1)) << "(3, 1) stays black";
  EXPECT_FALSE(HasLetter(ReadShot(dir.File("solution.png")), AcrosticInside(m, 2), Brown))
      << "no solution letter for a black square";
}
