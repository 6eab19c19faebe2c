// The solver's screens with QUILLVANE headless: the chooser and its boxes,
// the entry highlight and its keys, and the solution display.
#include <gtest/gtest.h>

#include "tests/system/harness.h"
#include "tests/system/solver_checks.h"
#include "tests/system/solver_fixture.h"

using namespace harness;
using namespace solverchecks;
using namespace solverfixture;
namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> Adapter(const Mode& m) { return {{"QUILLVANE_ADAPTER", m.adapter}}; }

std::string Name(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "P%02d.QLV", n);
  return name;
}

// Puzzle n of a folder is 10 + n columns wide, so its grid shows which it is.
PuzzleRecord Numbered(int n) { return MakePuzzle(10 + n, 8, "NUMBERED PUZZLE", 3); }

// The chooser's row k: where its highlight bar starts, and its middle.
int RowTop(const Mode& m, int k) { return 2 * m.H + 4 + k * m.H; }
std::string Move(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

}  // namespace

class ScreensInMode : public ::testing::TestWithParam<Mode> {};
INSTANTIATE_TEST_SUITE_P(Modes, ScreensInMode, ::testing::Values(Vga, Ega), ModeName);

TEST_P(ScreensInMode, ChooserPagesHighlightsPicksAndCancels) {
  const Mode m = GetParam();
  ScratchDir dir(std::string("chooser_") + m.adapter);
  for (int n = 1; n <= 20; ++n) WritePuzzleFile(dir.File(Name(n)), Numbered(n));

  const int stripX = 9 * m.W - m.W / 4;
  const int mid = (21 * m.H) / 2 + 2 * m.H;
  std::string s = ClickNew(m) + Move(12 * m.W, RowTop(m, 3) + m.H / 2) + "wait 20\nshot page1.png\n";
  s += Click(stripX, mid + 20) + Move(12 * m.W, 3) + "wait 20\nshot page2.png\n";  // page forward
  s += Click(stripX, mid - 20) + Move(12 * m.W, 3) + "wait 20\nshot back.png\n";   // page back
  // Straight from the scroll bar onto a name: the name under the pointer is
  // the one chosen, not the one highlighted last.
  s += Click(stripX, mid + 20) + ClickChooserRow(m, 2) + "wait 20\nshot picked.png\n";
  // A second NEW cancelled with the right button leaves the board alone.
  s += ClickNew(m) + "rclick 300 " + std::to_string(RowTop(m, 1) + 3) + "\nwait 20\nshot cancelled.png\n";
  s += ClickQuit(m) + ClickBoxQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  const int x1 = 9 * m.W, x2 = 15 * m.W, nameX = (x2 - x1 - 64) / 2 + x1;
  const auto nameInk = [&](const Shot& shot, int k, uint32_t colour) {
    return Count(shot, nameX, RowTop(m, k) + m.TextInset, nameX + 40, RowTop(m, k) + m.TextInset + 7, colour);
  };
  // Page 1: 18 names; the pointer's row is blue with a white name.
  Shot page1 = ReadShot(dir.File("page1.png"));
  EXPECT_EQ(page1.At(x1, 2 * m.H), Red) << "the list box";
  EXPECT_EQ(page1.At(x1 + 2 * m.TextInset + 1, RowTop(m, 3) + 1), Blue) << "highlight";
  EXPECT_GT(nameInk(page1, 3, White), 10);
  EXPECT_GT(nameInk(page1, 18, Blue), 10);
  EXPECT_EQ(page1.At(x1 + 2 * m.TextInset + 1, RowTop(m, 2) + 1), White) << "row 2 plain";

  // Page 2: the two remaining names; the rows below are cleared.
  Shot page2 = ReadShot(dir.File("page2.png"));
  EXPECT_GT(nameInk(page2, 2, Blue), 10);
  EXPECT_EQ(nameInk(page2, 3, Blue), 0);
  EXPECT_EQ(nameInk(page2, 18, Blue), 0);
  Shot back = ReadShot(dir.File("back.png"));
  EXPECT_GT(nameInk(back, 18, Blue), 10);

  // Row 2 of page 2 is P20: 30 columns, the grid 9 pixels in.
  Shot picked = ReadShot(dir.File("picked.png"));
  const Placement g = Place(m, 30, 8);
  EXPECT_EQ(g.left, 28);
  EXPECT_EQ(picked.At(g.left, g.top), Blue);
  EXPECT_EQ(picked.At(g.left - 1, g.top), Cyan);
  EXPECT_EQ(picked.At(x2, 2 * m.H + 1), picked.At(x2 + 1, 2 * m.H + 1)) << "the list is gone";
  Shot cancelled = ReadShot(dir.File("cancelled.png"));
  EXPECT_EQ(Differing(cancelled, picked), 0);

  EXPECT_TRUE(SameBytes(ReadFile(dir.File("P20.QLV")), Bytes(Numbered(20))));
  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  EXPECT_EQ(Find(tones, Join({BeepClickTones(), SweepUpTones(), SweepDownTones()})), 0);
  EXPECT_NE(Find(tones, Join({BeepClickTones(), SweepUpTones(), BeepErrorTones(1), BeepClickTones()})), -1)
      << "the right button cancels with an error cue";
}

TEST_P(ScreensInMode, EmptyListBoxLeavesNothingBehind) {
  const Mode m = GetParam();
  ScratchDir dir(std::string("empty_") + m.adapter);
  WritePuzzleFile(dir.File("SOLVED.QL!"), Hamlet());  // not listed
  std::string s = "shot before.png\n" + ClickNew(m) + "wait 20\nshot box.png\n" + Click(6 * m.W, 5 * m.H);
  s += "wait 20\nshot after.png\n" + ClickQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  Shot box = ReadShot(dir.File("box.png"));
  EXPECT_EQ(box.At(5 * m.W, 4 * m.H), Yellow) << "outline";
  EXPECT_EQ(box.At(5 * m.W + 3, 4 * m.H + 3), Red) << "face";
  EXPECT_EQ(box.At(7 * m.W + 136, 6 * m.H + 48), Yellow);
  EXPECT_GT(Count(box, 6 * m.W, 5 * m.H, 6 * m.W + 140, 5 * m.H + 47, Yellow), 100) << "its lines";
  EXPECT_EQ(box.At(15 * m.W, 20 * m.H), Red) << "the list stays under it";

  // Every pixel the box covered is as it was before NEW, in both modes.
  Shot before = ReadShot(dir.File("before.png"));
  Shot after = ReadShot(dir.File("after.png"));
  int changed = 0;
  for (int y = 4 * m.H; y <= 6 * m.H + 48; ++y)
    for (int x = 5 * m.W; x <= 7 * m.W + 136; ++x) changed += before.At(x, y) != after.At(x, y);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(after.At(100, 130), Cyan);

  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  EXPECT_NE(Find(tones, Join({SweepUpTones(), BeepErrorTones(6), BeepClickTones()})), -1);
}

TEST_P(ScreensInMode, RejectedFilesBecomeBadAndTheBoardStays) {
  const Mode m = GetParam();
  ScratchDir dir(std::string("rejected_") + m.adapter);
  struct Bad {
    const char* name;
    int16_t columns, rows;
  };
  const Bad bad[] = {{"B1.QLV", 10, 20}, {"B2.QLV", 10, 0x0108}, {"B3.QLV", 32, 8}, {"B4.QLV", 10, 7}};
  for (const Bad& b : bad) {
    PuzzleRecord p = Hamlet();
    p.Columns = b.columns;
    p.Rows = b.rows;
    WritePuzzleFile(dir.File(b.name), p);
  }
  WritePuzzleFile(dir.File("GOOD.QLV"), Hamlet());
  WriteFile(dir.File("B4.BAD"), "already there");

  // GOOD is the fifth name; each rejected file drops out of the list, except
  // B4, whose ".BAD" name is taken.
  std::string s = ClickNew(m) + ClickChooserRow(m, 5) + "wait 20\nshot good.png\n";
  s += ClickNew(m) + ClickChooserRow(m, 1) + "wait 600\nshot box.png\n" + Click(13 * m.W, 5 * m.H);
  s += "wait 20\nshot after.png\n";
  s += ClickNew(m) + ClickChooserRow(m, 1) + Click(13 * m.W, 5 * m.H);
  s += ClickNew(m) + ClickChooserRow(m, 1) + Click(13 * m.W, 5 * m.H);
  s += ClickNew(m) + ClickChooserRow(m, 1) + Click(13 * m.W, 5 * m.H);
  s += ClickQuit(m) + ClickBoxQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  for (const char* name : {"B1", "B2", "B3"}) {
    EXPECT_FALSE(fs::exists(dir.File(std::string(name) + ".QLV"))) << name;
    EXPECT_TRUE(fs::exists(dir.File(std::string(name) + ".BAD"))) << name;
  }
  EXPECT_TRUE(fs::exists(dir.File("B4.QLV")));
  EXPECT_EQ(ReadFile(dir.File("B4.BAD")), "already there");
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("GOOD.QLV")), Bytes(Hamlet())));

  Shot box = ReadShot(dir.File("box.png"));
  EXPECT_EQ(box.At(12 * m.W, 4 * m.H), Yellow);
  EXPECT_EQ(box.At(12 * m.W + 3, 4 * m.H + 3), Red);
  EXPECT_EQ(box.At(14 * m.W + 184, 6 * m.H + 60), Yellow);
  Shot good = ReadShot(dir.File("good.png"));
  Shot after = ReadShot(dir.File("after.png"));
  EXPECT_EQ(Differing(after, good), 0) << "the board as it was";
}

TEST_P(ScreensInMode, SolutionInBrownThenThePlayersLettersAgain) {
  const Mode m = GetParam();
  const Placement g = Place(m, 10, 8);
  ScratchDir dir(std::string("solution_") + m.adapter);
  PuzzleRecord p = Hamlet();
  p.PlayerGrid[1][1] = 'X';  // a wrong letter heading answer 1
  p.PlayerGrid[2][1] = 'O';
  WritePuzzleFile(dir.File("HAMLET.QLV"), p);

  // The click that ends the display lies on a letter square: it must not
  // start letter entry there.
  std::string s = ClickNew(m) + ClickChooserRow(m, 1) + ClickNamePanel(m) + "wait 20\nshot solution.png\n";
  s += ClickSquare(m, g, 1, 4) + "wait 20\nshot players.png\n" + ClickQuit(m) + ClickBoxQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QLV")), Bytes(p))) << "the record does not change";

  Shot solution = ReadShot(dir.File("solution.png"));
  for (int row = 1; row <= 4; ++row)
    for (int col = 1; col <= 10; ++col) {
      if (Hamlet().SolutionGrid[col][row] == BlackSquare) continue;
      EXPECT_TRUE(HasLetter(solution, Inside(m, g, col, row), Brown)) << col << "," << row;
      EXPECT_EQ(Count(solution, Inside(m, g, col, row), Blue), 0) << col << "," << row;
    }
  for (int clue = 1; clue <= 5; ++clue) {
    EXPECT_TRUE(HasLetter(solution, AcrosticInside(m, clue), Brown)) << clue;
    EXPECT_EQ(Count(solution, AcrosticInside(m, clue), Blue), 0) << clue;
  }
  EXPECT_EQ(solution.At(g.left + 2 * m.W + 1, g.top + 1), Eight(m)) << "black squares untouched";

  Shot players = ReadShot(dir.File("players.png"));
  EXPECT_TRUE(HasLetter(players, Inside(m, g, 1, 1), Blue));
  EXPECT_TRUE(HasLetter(players, Inside(m, g, 2, 1), Blue));
  EXPECT_EQ(Count(players, Inside(m, g, 4, 1), Blue), 0) << "empty again";
  EXPECT_TRUE(HasLetter(players, AcrosticInside(m, 1), Blue)) << "the player's X";
  EXPECT_EQ(Count(players, g.left, g.top, g.right, g.bottom, Brown), 0);
  EXPECT_EQ(Count(players, g.left, g.top, g.right, g.bottom, Yellow), 0) << "no entry started";

  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  const long tune = Find(tones, SolutionTuneTones());
  ASSERT_NE(tune, -1);
  EXPECT_EQ(Find(tones, BeepTickTones(), static_cast<size_t>(tune)), -1) << "no entry started";
}

TEST_P(ScreensInMode, EntryHighlightKeysAndTheGridsLastSquare) {
  const Mode m = GetParam();
  ScratchDir dir(std::string("entry_") + m.adapter);
  WritePuzzleFile(dir.File("HAMLET.QLV"), Hamlet());
  const PuzzleRecord full = MakePuzzle(10, 8, std::string(80, 'L'), 8);
  WritePuzzleFile(dir.File("FULL.QLV"), full);
  const Placement g = Place(m, 10, 8);

  // Mid-word: only the squares from the click on turn yellow. An arrow key
  // is refused; the right button ends the entry.
  std::string s = ClickNew(m) + ClickChooserRow(m, 2) + ClickSquare(m, g, 2, 3) + "wait 20\nshot mid.png\n";
  s += "key UP\nwait 200\nrclick 300 100\nwait 20\nshot ended.png\n";
  // The grid's last square ends the entry; later keys go nowhere.
  s += ClickNew(m) + ClickChooserRow(m, 1) + ClickSquare(m, g, 9, 8) + "type AB\ntype CD\n";
  s += ClickQuit(m) + ClickBoxQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  Shot mid = ReadShot(dir.File("mid.png"));
  EXPECT_EQ(mid.At(Inside(m, g, 1, 3).x1, Inside(m, g, 1, 3).y1), White);
  for (int col = 2; col <= 4; ++col) EXPECT_EQ(mid.At(Inside(m, g, col, 3).x1, Inside(m, g, col, 3).y1), Yellow);
  EXPECT_EQ(mid.At(g.left + m.W, g.top + 2 * m.H + 3), Blue) << "yellow squares keep their outline";
  Shot ended = ReadShot(dir.File("ended.png"));
  EXPECT_EQ(Count(ended, g.left, g.top, g.right, g.bottom, Yellow), 0);

  PuzzleRecord expected = full;
  expected.PlayerGrid[9][8] = 'A';
  expected.PlayerGrid[10][8] = 'B';
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("FULL.QLV")), Bytes(expected)));
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("HAMLET.QLV")), Bytes(Hamlet())));
  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  EXPECT_NE(Find(tones, Join({BeepTickTones(), BeepErrorTones(1), BeepClickTones()})), -1) << "the arrow key";
}
