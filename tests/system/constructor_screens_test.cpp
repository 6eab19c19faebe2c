// The constructor's chooser, questions and refusals, headless: paging through
// 40 files, the overwrite question, EXIT with and without unsaved changes,
// AUTOCLUE on an unfinished puzzle, a damaged file and saves that fail.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/system/constructor_fixture.h"
#include "tests/system/harness.h"
#include "tests/system/solver_checks.h"

using namespace harness;
using namespace solverchecks;
using namespace constructorfixture;
using solverfixture::ClickAcrostic;
using solverfixture::ClickChooserRow;
using solverfixture::ClickQuit;
using solverfixture::Ega;
using solverfixture::ModeName;
using solverfixture::Place;
using solverfixture::Vga;
using testpuzzles::Bytes;

namespace {

std::map<std::string, std::string> Adapter(const Mode& m) { return {{"QUILLVANE_ADAPTER", m.adapter}}; }

// Hamlet with the last letter of answer 1 given back: one free square.
PuzzleRecord Unfinished(int& freeCol, int& freeRow) {
  PuzzleRecord p = solverfixture::Hamlet();
  const int index = AnswerIndex(AnswerLength(p, 1), 1);
  const int ref = p.AnswerMap[index];
  freeCol = ref / 100;
  freeRow = ref % 100;
  p.AnswerMap[index] = 0;
  p.CellLinks[freeCol][freeRow] = 0;
  return p;
}

long long Inode(const std::filesystem::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_ino) : -1;
}

// The scroll bar's two strips.
std::string ClickPageUp(const Mode& m) { return Click(9 * m.W - 4, 3 * m.H + 10); }
std::string ClickPageDown(const Mode& m) { return Click(9 * m.W - 4, 22 * m.H - 10); }

// The question box is on the screen.
bool QuestionShown(const Shot& shot, const Mode& m) {
  return shot.At(QuestionLeft(m), 4 * m.H) == Red && shot.At(QuestionLeft(m) + 4, 4 * m.H + 4) == White;
}

std::string Name(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "P%02d.QLV", n);
  return name;
}

}  // namespace

class ConstructorScreens : public ::testing::TestWithParam<Mode> {};
INSTANTIATE_TEST_SUITE_P(Modes, ConstructorScreens, ::testing::Values(Vga, Ega), ModeName);

TEST_P(ConstructorScreens, FortyFilesArePagedAndTheChosenOneIsOpened) {
  const Mode m = GetParam();
  ScratchDir dir(std::string("cpages_") + m.adapter);
  for (int n = 1; n <= 40; ++n) testpuzzles::WritePuzzleFile(dir.File(Name(n)), solverfixture::Hamlet());
  std::vector<long long> inodes;
  for (int n = 1; n <= 40; ++n) inodes.push_back(Inode(dir.File(Name(n))));

  // Forward to 36-40, forward again (the same page), back to 18-35, then
  // the third name there: P20.
  std::string s = ClickConstruct(m) + ClickOpen(m) + "wait 20\nshot first.png\n";
  s += ClickPageDown(m) + ClickPageDown(m) + "wait 20\nshot last.png\n" + ClickPageDown(m);
  s += ClickPageUp(m) + ClickChooserRow(m, 3) + "wait 20\nshot opened.png\n";
  s += ClickSave(m) + ClickExit(m) + ClickQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  // Only P20 was written again (a save puts a new file in place).
  for (int n = 1; n <= 40; ++n)
    EXPECT_EQ(Inode(dir.File(Name(n))) != inodes[n - 1], n == 20) << Name(n);
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("P20.QLV")), Bytes(solverfixture::Hamlet())));

  // "[CREATE]" in red leads the first page; the last page has five names.
  const int rowY = 2 * m.H + 4 + m.H;
  Shot first = ReadShot(dir.File("first.png"));
  EXPECT_GT(Count(first, 9 * m.W + 12, rowY, 15 * m.W - 12, rowY + m.H - 1, Red), 20);
  EXPECT_GT(Count(first, 9 * m.W + 12, rowY + 17 * m.H, 15 * m.W - 12, rowY + 18 * m.H - 1, Blue), 20);
  Shot last = ReadShot(dir.File("last.png"));
  EXPECT_EQ(Count(last, 9 * m.W + 12, rowY, 15 * m.W - 12, rowY + m.H - 1, Red), 0);
  EXPECT_GT(Count(last, 9 * m.W + 12, rowY + 4 * m.H, 15 * m.W - 12, rowY + 5 * m.H - 1, Blue), 20);
  EXPECT_EQ(Count(last, 9 * m.W + 12, rowY + 5 * m.H, 15 * m.W - 12, rowY + 6 * m.H - 1, Blue), 0);
  // The board in the construction view: the name on the lower panel.
  Shot opened = ReadShot(dir.File("opened.png"));
  EXPECT_GT(Count(opened, 16 * m.W + 5, 20 * m.H + 3, 23 * m.W - 5, 22 * m.H - 3, Yellow), 20) << "P20";
}

TEST_P(ConstructorScreens, OverwriteQuestion) {
  const Mode m = GetParam();
  struct Case {
    const char* what;
    std::string answer;  // the click on the question
    std::string after;   // the rest of the script
    bool kept;           // the old file is still there byte for byte
    int status;
  };
  const Case cases[] = {
      // NO works on the old file as if it had been chosen.
      {"no", ClickNo(m), "wait 20\nshot board.png\n" + ClickExit(m) + ClickQuit(m), true, 0},
      // YES: the old file stays until the quotation is laid out, even when
      // the run ends in the middle of typing it.
      {"yes_unfinished", ClickYes(m), "type TO BE OR NOT TO BE\n", true, 3},
      {"yes", ClickYes(m), "type " + Quotation + "\n" + Key("ESC") + ClickPrompt(m) + Key("ENTER") + ClickExit(m) + ClickQuit(m),
       false, 0},
  };
  for (const Case& c : cases) {
    ScratchDir dir(std::string("coverwrite_") + c.what + "_" + m.adapter);
    const std::string old = Bytes(solverfixture::Hamlet()) + "kept tail";
    WriteFile(dir.File("HAMLET.QLV"), old);
    std::string s = ClickConstruct(m) + ClickOpen(m) + ClickChooserRow(m, 1) + ClickYes(m);
    s += "type hamlet\nkey ENTER\nwait 20\nshot question.png\n" + c.answer + c.after;
    RunResult r = RunQuillvane(dir.path, s, Adapter(m));
    EXPECT_EQ(r.status, c.status) << c.what << r.err;
    EXPECT_TRUE(QuestionShown(ReadShot(dir.File("question.png")), m)) << c.what;
    const std::string now = ReadFile(dir.File("HAMLET.QLV"));
    if (c.kept) {
      EXPECT_TRUE(SameBytes(now, old)) << c.what;
    } else {
      PuzzleRecord expected;
      testpuzzles::LayQuotation(expected, 10, 8, LaidOut());
      EXPECT_TRUE(SameBytes(now, Bytes(expected) + "kept tail")) << c.what;
    }
  }
}

TEST_P(ConstructorScreens, ExitAsksOnlyWhenChangesAreUnsaved) {
  const Mode m = GetParam();
  const Placement g = Place(m, 10, 8);
  int col = 0, row = 0;
  const PuzzleRecord puzzle = Unfinished(col, row);
  const std::string extend = ClickAcrostic(m, 1) + ClickSquare(m, g, col, row) + Key("ENTER");
  struct Case {
    const char* what;
    std::string script;
    bool asked;
    bool extended;  // the file holds the extended answer
  };
  const Case cases[] = {
      {"at_once", ClickExit(m) + "wait 20\nshot exit.png\n" + ClickQuit(m), false, false},
      {"saved", extend + ClickSave(m) + ClickExit(m) + "wait 20\nshot exit.png\n" + ClickQuit(m), false, true},
      {"no_then_yes",
       extend + ClickExit(m) + "wait 20\nshot exit.png\n" + ClickNo(m) + "wait 20\nshot kept.png\n" + ClickExit(m) +
           ClickYes(m) + ClickQuit(m),
       true, false},
      {"no_then_save", extend + ClickExit(m) + ClickNo(m) + ClickSave(m) + ClickExit(m) + ClickQuit(m), true, true},
      {"autoclue", ClickAutoclue(m) + ClickOkay(m) + ClickExit(m) + "wait 20\nshot exit.png\n" + ClickYes(m) + ClickQuit(m),
       true, false},
  };
  for (const Case& c : cases) {
    ScratchDir dir(std::string("cexit_") + c.what + "_" + m.adapter);
    testpuzzles::WritePuzzleFile(dir.File("HAMLET.QLV"), puzzle);
    RunResult r = RunQuillvane(dir.path, ClickConstruct(m) + ClickOpen(m) + ClickChooserRow(m, 2) + c.script, Adapter(m));
    ASSERT_EQ(r.status, 0) << c.what << r.err;
    if (std::filesystem::exists(dir.File("exit.png"))) {
      EXPECT_EQ(QuestionShown(ReadShot(dir.File("exit.png")), m), c.asked) << c.what;
    }
    const PuzzleRecord saved = testpuzzles::ReadPuzzleFile(dir.File("HAMLET.QLV"));
    EXPECT_EQ(AnswerLength(saved, 1), AnswerLength(puzzle, 1) + (c.extended ? 1 : 0)) << c.what;
    if (c.extended) {
      EXPECT_EQ(saved.CellLinks[col][row], AnswerIndex(AnswerLength(saved, 1), 1)) << c.what;
    }
  }
}

TEST_P(ConstructorScreens, AutoclueOnAnUnfinishedPuzzleShowsTheBoxUntilOkay) {
  const Mode m = GetParam();
  ScratchDir dir(std::string("cincomplete_") + m.adapter);
  int col = 0, row = 0;
  testpuzzles::WritePuzzleFile(dir.File("HAMLET.QLV"), Unfinished(col, row));
  const int x1 = IncompleteLeft(m), v = 4 * m.H + 24;
  std::string s = ClickConstruct(m) + ClickOpen(m) + ClickChooserRow(m, 2) + "wait 20\nshot before.png\n";
  s += ClickAutoclue(m) + "wait 20\nshot box.png\n";
  // Left of and above OKAY: nothing; then OKAY's click area, 3W to the
  // right of its frame.
  s += Click(x1 + 5 * m.W - 2, 7 * m.H + v + 5) + Click(x1 + 5 * m.W + 5, 7 * m.H + v - 2) + "wait 20\nshot still.png\n";
  s += Click(m.maxX - 5 * m.W, 7 * m.H + v + 5) + "wait 20\nshot after.png\n" + ClickExit(m) + ClickYes(m) + ClickQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  Shot box = ReadShot(dir.File("box.png"));
  EXPECT_EQ(box.At(x1, 9 * m.H), Red);
  EXPECT_EQ(box.At(m.maxX - 3 * m.W, 9 * m.H + v), Red);
  EXPECT_EQ(box.At(x1 + 5 * m.W, 7 * m.H + v), Red) << "OKAY frame";
  EXPECT_EQ(box.At(m.maxX - 8 * m.W, 8 * m.H + v), Red) << "OKAY frame";
  EXPECT_GT(Count(box, x1 + m.W, 10 * m.H, m.maxX - 3 * m.W - 4, 10 * m.H + 28, Red), 200) << "three lines";
  EXPECT_EQ(Differing(box, ReadShot(dir.File("still.png"))), 0);
  // The box takes its picture with it, but for the pressed AUTOCLUE button.
  const Shot before = ReadShot(dir.File("before.png")), after = ReadShot(dir.File("after.png"));
  EXPECT_EQ(Count(after, x1, 9 * m.H, m.maxX - 3 * m.W, 9 * m.H + v, Red), 0);
  EXPECT_EQ(Differing(before, after), 0);

  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  EXPECT_GE(Find(tones, Join({BeepClickTones(), BeepErrorTones()})), 0) << "AUTOCLUE, then the error cue";
}

TEST_P(ConstructorScreens, ADamagedFileIsRefusedAndRenamed) {
  const Mode m = GetParam();
  ScratchDir dir(std::string("cdamaged_") + m.adapter);
  PuzzleRecord bad = solverfixture::Hamlet();
  bad.Rows = 20;
  testpuzzles::WritePuzzleFile(dir.File("BROKEN.QLV"), bad);
  std::string s = ClickConstruct(m) + ClickOpen(m) + ClickChooserRow(m, 2) + "wait 600\nshot message.png\n";
  s += ClickAside(m) + "wait 20\nshot menu.png\n" + ClickExit(m) + ClickQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("BROKEN.QLV")));
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("BROKEN.BAD")), Bytes(bad)));
  Shot message = ReadShot(dir.File("message.png"));
  EXPECT_EQ(message.At(12 * m.W + 4, 4 * m.H + 4), Red);
  // Back at the menu with OPEN: its caption in yellow, no board.
  Shot menu = ReadShot(dir.File("menu.png"));
  EXPECT_EQ(menu.At(12 * m.W + 4, 4 * m.H + 4), Cyan);
  const Placement g = Place(m, 10, 8);
  EXPECT_EQ(menu.At(g.left + 1, g.top + 1), Cyan);
}

TEST_P(ConstructorScreens, ASaveThatFailsIsToldAndTheWorkGoesOn) {
  const Mode m = GetParam();
  ScratchDir dir(std::string("csavefail_") + m.adapter);
  // A folder of the puzzle's name: nothing can be written there.
  std::filesystem::create_directory(dir.File("FOLDER.QLV"));
  std::string s = NewPuzzleScript(m, "folder") + "wait 600\nshot failed.png\n" + ClickAside(m);
  s += "wait 20\nshot board.png\n" + ClickPrompt(m) + "wait 600\n" + ClickAside(m) + Key("ENTER") + "wait 600\n" + ClickAside(m);
  s += ClickSave(m) + "wait 600\n" + ClickAside(m) + ClickExit(m) + "wait 20\nshot exit.png\n" + ClickYes(m) + ClickQuit(m);
  RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("FOLDER.QLV")));
  // The red message box over the quotation's place; the board comes after it.
  Shot failed = ReadShot(dir.File("failed.png"));
  EXPECT_EQ(failed.At(12 * m.W + 4, 4 * m.H + 4), Red);
  EXPECT_GT(Count(failed, 13 * m.W, 5 * m.H, 14 * m.W + 180, 6 * m.H + 50, Yellow), 200);
  Shot board = ReadShot(dir.File("board.png"));
  EXPECT_TRUE(HasLetter(board, Inside(m, Place(m, 10, 8), 9, 2), Blue)) << "the quotation is kept";
  EXPECT_TRUE(QuestionShown(ReadShot(dir.File("exit.png")), m)) << "unsaved work is not left silently";
  // Four saves (quotation, grid, acrostic, SAVE), four message boxes, and
  // the error cue of the question at EXIT.
  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  EXPECT_EQ(std::count(tones.begin(), tones.end(), Tone{250, 5}), (4 * 6 + 1) * 12);
}
