// F in a whole run of QUILLVANE headless: a puzzle built from a quotation up
// to its acrostic, F fills every answer, the clues are typed and the puzzle
// saved; the file holds a fill of the quotation's letters, the printer
// utility prints it and a second run solves it to HOORAY!.
#include <gtest/gtest.h>

#include <filesystem>

#include "finder/builtin/word_list.h"
#include "puzzle/check.h"
#include "tests/finder/fill_checker.h"
#include "tests/system/constructor_fixture.h"
#include "tests/system/harness.h"
#include "tests/system/solver_checks.h"
#include "tests/system/solver_faults.h"

using namespace harness;
using namespace solverchecks;
using namespace constructorfixture;
using solverfixture::Vga;

TEST(ConstructorFill, FPressedAfterTheAcrosticFillsEveryAnswerThePuzzleIsSolvedAndPrinted) {
  const solverfixture::Mode m = Vga;
  const solverfixture::Placement g = solverfixture::Place(m, 10, 8);
  ScratchDir dir("construct_fill");

  std::string s = NewPuzzleScript(m, "einstein") + ClickPrompt(m);
  s += PickAll(m, g, Acrostic) + Key("ENTER");
  // The search looks for ESC between its rounds; each look reads the script,
  // so the script waits until the fill is done.
  s += Key("F") + "wait 3000\nshot filled.png\n";
  s += ClickAutoclue(m);
  for (const std::string& clue : ClueTexts) s += "type " + clue + "\nkey ENTER\n";
  s += "wait 3000\n" + ClickSave(m) + ClickExit(m) + solverfixture::ClickQuit(m);
  const std::map<std::string, std::string> vga{{"QUILLVANE_ADAPTER", m.adapter}};
  RunResult r = RunQuillvane(dir.path, s, vga);
  ASSERT_EQ(r.status, 0) << r.err;

  // Every answer a listed word from the quotation's letters, each square
  // linked both ways, every clue with its text.
  ASSERT_TRUE(std::filesystem::exists(dir.File("EINSTEIN.QLV")));
  const PuzzleRecord saved = testpuzzles::ReadPuzzleFile(dir.File("EINSTEIN.QLV"));
  EXPECT_EQ(FinishedPuzzleProblems(saved), std::vector<std::string>{});
  std::vector<std::string> answers;
  for (int clue = 1; clue <= 8; ++clue) answers.push_back(AnswerWord(saved, clue));
  EXPECT_EQ(fillcheck::Problems(Quotation, "EINSTEIN", {}, BuiltInWords(), answers), "");

  // On the board the counters are full: every letter square is taken.
  Shot filled = ReadShot(dir.File("filled.png"));
  for (int row = 1; row <= 8; ++row)
    for (int col = 1; col <= 10; ++col) {
      if (saved.SolutionGrid[col][row] == BlackSquare) continue;
      const Rect in = Inside(m, g, col, row);
      EXPECT_EQ(filled.At(in.x1 + 1, in.y1 + 1), White) << "square " << col << "," << row << " is taken";
    }

  // The printer utility prints the puzzle as saved.
  RunResult print = RunProgram(dir.path, "QLV2PS", {"EINSTEIN", "/N", "/S", "/1"},
                               {{"QUILLVANE_PAGE_DIR", dir.File("pages").string()}});
  EXPECT_EQ(print.status, 0) << print.err;
  EXPECT_GT(std::filesystem::file_size(dir.File("LPT1.PRN")), 1000u);
  EXPECT_TRUE(std::filesystem::exists(dir.File("pages/sheet-001.png")));

  // A second run solves it: every run of letters typed along the rows.
  std::string solve = solverfixture::ClickNew(m) + solverfixture::ClickChooserRow(m, 1);
  bool inRun = false;
  for (int row = 1; row <= saved.Rows; ++row)
    for (int col = 1; col <= saved.Columns; ++col) {
      const uint8_t letter = saved.SolutionGrid[col][row];
      if (letter == BlackSquare) {
        inRun = false;
        continue;
      }
      if (!inRun) solve += "\n" + ClickSquare(m, g, col, row) + "type ";
      solve += static_cast<char>(letter);
      inRun = true;
    }
  solve += "\n" + solverfixture::ClickQuit(m);
  r = RunQuillvane(dir.path, solve, vga);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(std::filesystem::exists(dir.File("EINSTEIN.QL!")));
  EXPECT_TRUE(SameBytes(ReadFile(dir.File("EINSTEIN.QL!")), solverfixture::Bytes(solverfixture::Solved(saved))));
  // QUIT on a solved puzzle: HOORAY! and its fanfare.
  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  ASSERT_GE(tones.size(), 33u);
  EXPECT_EQ(std::vector<Tone>(tones.end() - 33, tones.end()), Join({BeepClickTones(), FanfareTones()}));

}

// F with a word list of the test's own (QUILLVANE_WORDS), then SAVE, EXIT
// and QUIT; `during` comes after F. Returns the saved record.
PuzzleRecord FillWithWords(const ScratchDir& dir, const std::string& words, const std::string& during, RunResult& r) {
  const solverfixture::Mode m = Vga;
  const solverfixture::Placement g = solverfixture::Place(m, 10, 8);
  WriteFile(dir.File("words.txt"), words);
  std::string s = NewPuzzleScript(m, "einstein") + ClickPrompt(m);
  s += PickAll(m, g, Acrostic) + Key("ENTER") + Key("F") + during;
  s += ClickSave(m) + ClickExit(m) + solverfixture::ClickQuit(m);
  r = RunQuillvane(dir.path, s, {{"QUILLVANE_ADAPTER", m.adapter}, {"QUILLVANE_WORDS", dir.File("words.txt").string()}});
  EXPECT_EQ(r.status, 0) << r.err;
  return testpuzzles::ReadPuzzleFile(dir.File("EINSTEIN.QLV"));
}

// Every answer still holds only its acrostic letter.
void ExpectAnswersOpen(const PuzzleRecord& saved) {
  for (int clue = 1; clue <= 8; ++clue) EXPECT_EQ(AnswerWord(saved, clue), std::string(1, "EINSTEIN"[clue - 1]));
}

// No word starts with T: the red box tells it, a click closes it, and the
// answers stay open.
TEST(ConstructorFill, AFillThatCannotExistIsToldInTheRedBox) {
  ScratchDir dir("construct_nofill");
  RunResult r;
  const PuzzleRecord saved = FillWithWords(dir, "#replace\neat\nice\nnet\nsea\n",
                                           "wait 1000\nshot nofill.png\n" + ClickAside(Vga), r);
  solverfaults::ExpectMessageBox(ReadShot(dir.File("nofill.png")), Vga);
  ExpectAnswersOpen(saved);
}

// A list with one word for each letter never fills EINSTEIN (no word twice),
// so the search would run its whole ten seconds: ESC stops it with the
// error beep, no box, and the answers stay open.
TEST(ConstructorFill, EscDuringAFillStopsItAndLeavesTheAnswersOpen) {
  ScratchDir dir("construct_fill_esc");
  RunResult r;
  const std::string words = "#replace\neimmmaaaagg\nintttooooi\nnnnrrepkhwld\nsin\ntin\n";
  const PuzzleRecord saved = FillWithWords(dir, words, "wait 500\n" + Key("ESC") + "wait 300\nshot stopped.png\n", r);
  const Shot stopped = ReadShot(dir.File("stopped.png"));
  EXPECT_NE(stopped.At(12 * Vga.W, 4 * Vga.H), Yellow) << "no red box";
  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  EXPECT_GE(Find(tones, BeepErrorTones()), 0) << "the error beep";
  ExpectAnswersOpen(saved);
}

