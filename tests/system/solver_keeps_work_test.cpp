// The player's letters survive whatever ends the program or gets in the way:
// the window's close button wherever the player is, SIGTERM and SIGHUP, a
// second run on the same puzzle, and puzzle files that cannot be opened for
// writing or have unusual names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "tests/system/constructor_fixture.h"
#include "tests/system/solver_faults.h"

using namespace harness;
using namespace solverchecks;
using namespace solverfixture;
using namespace solverfaults;

namespace {

const Mode m = Vga;
const Placement g = Place(Vga, 10, 8);

}  // namespace

TEST(KeepsWork, ClosingTheWindowSavesTheLettersWhereverThePlayerIs) {
  struct Case {
    const char* where;
    std::string script;
    PuzzleRecord saved;
  };
  const std::string grid = OpenFirst(m) + ClickSquare(m, g, 1, 1) + "type TO\n";
  const PuzzleRecord to = WithLetters(Hamlet(), {{1, 1, 'T'}, {2, 1, 'O'}});
  const Case cases[] = {
      {"typing in the grid", grid, to},
      // Answer 1 holds squares 1 and 6: (1, 1) and (8, 1).
      {"typing an answer", OpenFirst(m) + ClickAcrostic(m, 1) + "type TR\n",
       WithLetters(Hamlet(), {{1, 1, 'T'}, {8, 1, 'R'}})},
      {"at the board", grid + "key ESC\n", to},
      {"choosing another puzzle", grid + "key ESC\n" + ClickNew(m), to},
      {"in the incomplete box", grid + "key ESC\n" + ClickQuit(m), to},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ScratchDir dir("close_where");
    WritePuzzleFile(dir.File("HAMLET.QLV"), Hamlet());
    WritePuzzleFile(dir.File("OTHER.QLV"), Hamlet());
    const RunResult r = RunQuillvane(dir.path, c.script + "close\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QLV")), Bytes(c.saved)));
    EXPECT_TRUE(SameBytes(ReadFile(dir.File("OTHER.QLV")), Bytes(Hamlet())));
    EXPECT_TRUE(NoScratchFiles(dir.path));
  }
}

TEST(KeepsWork, ClosingOnASolvedPuzzleSavesItAsSolvedWithoutTheFanfare) {
  ScratchDir dir("close_solved");
  PuzzleRecord p = Solved(Hamlet());
  p.PlayerGrid[10][4] = 0;
  WritePuzzleFile(dir.File("HAMLET.QLV"), p);
  const RunResult r = RunQuillvane(dir.path, OpenFirst(m) + ClickSquare(m, g, 10, 4) + "type N\nclose\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(dir.File("HAMLET.QLV")));
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QL!")), Bytes(Solved(Hamlet()))));
  EXPECT_EQ(Find(ReadTones(dir.File("tones.log")), FanfareTones()), -1);
}

TEST(KeepsWork, ClosingWithoutAPuzzleEndsAtOnce) {
  ScratchDir dir("close_empty");
  WritePuzzleFile(dir.File("HAMLET.QLV"), Hamlet());
  const RunResult r = RunQuillvane(dir.path, "close\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QLV")), Bytes(Hamlet())));
}

TEST(KeepsWork, AFailedSaveOnCloseIsToldAndTheProgramGoesOn) {
  ScratchDir dir("close_fails");
  const fs::path play = PlayFolder(dir);
  WritePuzzleFile(play / "HAMLET.QLV", Hamlet());
  LockedFolder lock(play);
  if (!lock.Locked()) GTEST_SKIP() << "cannot make a folder unwritable here";

  std::string s = OpenFirst(m) + ClickSquare(m, g, 1, 1) + "type T\nwait 20\nshot ../board.png\n";
  s += "close\nwait 600\nshot ../message.png\n" + Click(13 * m.W, 5 * m.H) + "wait 20\nshot ../after.png\n";
  // Still in the entry: the next letter goes on along the word.
  s += "type O\nwait 20\nshot ../more.png\n";
  const RunResult r = RunQuillvane(dir.path, s, {}, InFolder(play));
  EXPECT_TRUE(EndedByScript(r)) << r.status << " " << r.err;
  EXPECT_TRUE(SameBytes(ReadFile(play / "HAMLET.QLV"), Bytes(Hamlet())));
  ExpectMessageBox(ReadShot(dir.File("message.png")), m);
  EXPECT_EQ(Differing(ReadShot(dir.File("board.png")), ReadShot(dir.File("after.png"))), 0);
  EXPECT_TRUE(HasLetter(ReadShot(dir.File("more.png")), Inside(m, g, 2, 1), Blue));
}

TEST(KeepsWork, SigtermAndSighupSaveTheLetters) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    ScratchDir dir("signal");
    WritePuzzleFile(dir.File("HAMLET.QLV"), Hamlet());
    // The script holds the program at the board until the signal comes.
    const std::string s = OpenFirst(m) + ClickSquare(m, g, 1, 1) + "type TO\nshot ready.png\nwait 1000000000\n";
    RunOptions options = SignalWhenFileAppears(dir.File("ready.png"), signal);
    options.limit = std::chrono::seconds(60);
    const RunResult r = RunQuillvane(dir.path, s, {}, options);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QLV")), Bytes(WithLetters(Hamlet(), {{1, 1, 'T'}, {2, 1, 'O'}}))));
  }
}

TEST(KeepsWork, ASecondRunCannotTakeAPuzzleInUse) {
  ScratchDir dir("two_runs");
  ScratchDir first("two_runs_first");
  ScratchDir second("two_runs_second");
  const fs::path play = PlayFolder(dir);
  WritePuzzleFile(play / "HAMLET.QLV", Hamlet());

  // The first run opens the puzzle, types and waits; it is asked to end once
  // the second has tried the same puzzle.
  const std::string holdIt = OpenFirst(m) + ClickSquare(m, g, 1, 1) + "type TO\nkey ESC\nshot " +
                             first.File("ready.png").string() + "\nwait 1000000000\n";
  RunOptions firstOptions = SignalWhenFileAppears(second.File("done.png"), SIGTERM);
  firstOptions.work = play;
  firstOptions.limit = std::chrono::seconds(60);
  RunResult firstResult;
  std::thread firstRun([&] { firstResult = RunQuillvane(first.path, holdIt, {}, firstOptions); });
  for (int i = 0; i < 6000 && !fs::exists(first.File("ready.png")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));

  std::string tryIt = OpenFirst(m) + "wait 600\nshot " + second.File("box.png").string() + "\n";
  tryIt += Click(13 * m.W, 5 * m.H) + "wait 20\nshot " + second.File("after.png").string() + "\n";
  tryIt += "shot " + second.File("done.png").string() + "\n";
  const RunResult secondResult = RunQuillvane(second.path, tryIt, {}, InFolder(play));
  firstRun.join();

  EXPECT_TRUE(EndedByScript(secondResult)) << secondResult.status << " " << secondResult.err;
  ExpectMessageBox(ReadShot(second.File("box.png")), m);
  // The second run's board stays empty: no grid was drawn.
  EXPECT_EQ(ReadShot(second.File("after.png")).At(g.left, g.top), Cyan);
  EXPECT_FALSE(firstResult.timedOut);
  EXPECT_EQ(firstResult.status, 0) << firstResult.err;
  EXPECT_TRUE(SameBytes(ReadFile(play / "HAMLET.QLV"), Bytes(WithLetters(Hamlet(), {{1, 1, 'T'}, {2, 1, 'O'}}))));
  EXPECT_FALSE(fs::exists(play / "HAMLET.BAD"));
}

TEST(KeepsWork, APuzzleHeldByAnyProgramIsInUse) {
  ScratchDir dir("held");
  WritePuzzleFile(dir.File("HAMLET.QLV"), Hamlet());
  const int fd = open(dir.File("HAMLET.QLV").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const RunResult r = RunQuillvane(dir.path, OpenFirst(m) + "wait 600\nshot box.png\n");
  close(fd);
  EXPECT_TRUE(EndedByScript(r)) << r.status << " " << r.err;
  ExpectMessageBox(ReadShot(dir.File("box.png")), m);
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QLV")), Bytes(Hamlet())));
}

TEST(KeepsWork, APuzzleThatCannotBeOpenedForWritingIsRefusedAndKeepsItsName) {
  for (mode_t mode : {mode_t{0444}, mode_t{0}}) {
    SCOPED_TRACE(mode);
    ScratchDir dir("readonly");
    WritePuzzleFile(dir.File("A.QLV"), Hamlet());
    WritePuzzleFile(dir.File("B.QLV"), Hamlet());
    ASSERT_EQ(chmod(dir.File("B.QLV").c_str(), mode), 0);

    std::string s = OpenFirst(m) + ClickSquare(m, g, 1, 1) + "type TO\nkey ESC\nwait 20\nshot board.png\n";
    s += ClickNew(m) + ClickChooserRow(m, 2) + "wait 600\nshot box.png\n" + Click(13 * m.W, 5 * m.H);
    s += "wait 20\nshot after.png\n";
    // QUIT still works: A is saved, nothing is trapped.
    s += ClickQuit(m) + ClickBoxQuit(m);
    const RunResult r = RunQuillvane(dir.path, s);
    chmod(dir.File("B.QLV").c_str(), 0644);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir.File("B.QLV")));
    EXPECT_FALSE(fs::exists(dir.File("B.BAD")));
    EXPECT_TRUE(SameBytes(ReadFile(dir.File("B.QLV")), Bytes(Hamlet())));
    EXPECT_TRUE(SameBytes(ReadFile(dir.File("A.QLV")), Bytes(WithLetters(Hamlet(), {{1, 1, 'T'}, {2, 1, 'O'}}))));
    ExpectMessageBox(ReadShot(dir.File("box.png")), m);
    EXPECT_EQ(Differing(ReadShot(dir.File("board.png")), ReadShot(dir.File("after.png"))), 0);
  }
}

TEST(KeepsWork, NamesWithPlusAndBracketsAndBackslashAreListedAndPlayed) {
  ScratchDir dir("names");
  // In the chooser's order: A+B, A\B, [X].
  for (const char* name : {"[X].QLV", "A\\B.QLV", "A+B.QLV"}) WritePuzzleFile(dir.File(name), Hamlet());
  std::string s = ClickNew(m) + ClickChooserRow(m, 3) + ClickSquare(m, g, 1, 1) + "type T\nkey ESC\n";
  s += ClickNew(m) + ClickChooserRow(m, 2) + ClickSquare(m, g, 1, 1) + "type O\nkey ESC\n";
  s += ClickNew(m) + ClickChooserRow(m, 1) + ClickSquare(m, g, 1, 1) + "type B\nkey ESC\n";
  s += ClickQuit(m) + ClickBoxQuit(m);
  const RunResult r = RunQuillvane(dir.path, s);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("[X].QLV")), Bytes(WithLetters(Hamlet(), {{1, 1, 'T'}}))));
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("A\\B.QLV")), Bytes(WithLetters(Hamlet(), {{1, 1, 'O'}}))));
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("A+B.QLV")), Bytes(WithLetters(Hamlet(), {{1, 1, 'B'}}))));
}

TEST(KeepsWork, ClosingWhileBuildingSavesThePuzzleBeingBuilt) {
  using namespace constructorfixture;
  ScratchDir dir("close_building");
  // The quotation laid out, then (10, 2) blackened in the grid editing.
  const RunResult r = RunQuillvane(dir.path, NewPuzzleScript(m, "EINSTEIN") + RClickSquare(m, g, 10, 2) + "close\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const PuzzleRecord saved = ReadPuzzleFile(dir.File("EINSTEIN.QLV"));
  EXPECT_EQ(saved.Columns, 10);
  EXPECT_EQ(saved.Rows, 8);
  EXPECT_EQ(saved.SolutionGrid[9][2], 'I');
  EXPECT_EQ(saved.SolutionGrid[10][2], BlackSquare);
  EXPECT_EQ(saved.CellLinks[10][2], BlackLink);
}

TEST(KeepsWork, ClosingBeforeTheQuotationIsLaidOutLeavesTheOldFile) {
  using namespace constructorfixture;
  ScratchDir dir("close_quotation");
  WritePuzzleFile(dir.File("EINSTEIN.QLV"), Hamlet());
  std::string s = ClickConstruct(m) + ClickOpen(m) + ClickChooserRow(m, 1) + ClickYes(m);
  s += "type EINSTEIN\nkey ENTER\n" + ClickYes(m) + "type IMAGINATION IS\nclose\n";
  const RunResult r = RunQuillvane(dir.path, s);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("EINSTEIN.QLV")), Bytes(Hamlet())));
}
