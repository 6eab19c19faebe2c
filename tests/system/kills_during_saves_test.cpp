// SIGKILL at random moments while the solver and the constructor save over
// and over: each puzzle file is afterwards a whole record the program wrote
// (the old one or a new one, never a mix or a part), and no scratch file
// stays once the program starts again.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "puzzle/file.h"
#include "puzzle/invariants.h"
#include "tests/system/constructor_fixture.h"
#include "tests/system/harness.h"
#include "tests/system/solver_fixture.h"

using namespace harness;
using namespace solverfixture;
namespace fs = std::filesystem;

namespace {

const Mode m = Vga;
constexpr int KillsEach = 100;  // for the solver and for the constructor
constexpr int Rounds = 40;      // saves a run would make if left alone

// The solver: a letter typed into a square, then NEW saves it; round after round.
std::string SolverSaves() {
  const Placement g = Place(m, 10, 8);
  std::string s;
  for (int k = 0; k < Rounds; ++k)
    s += ClickNew(m) + ClickChooserRow(m, 1) + ClickSquare(m, g, 1 + k % 10, 1) + "type " +
         std::string(1, static_cast<char>('A' + k % 26)) + "\nkey ESC\n";
  return s + ClickQuit(m) + ClickBoxQuit(m);
}

// The constructor on the same puzzle: SAVE again and again, an answer opened
// and a square picked between saves.
std::string ConstructorSaves() {
  const Placement g = Place(m, 10, 8);
  std::string s = constructorfixture::ClickConstruct(m) + constructorfixture::ClickOpen(m) + ClickChooserRow(m, 2);
  for (int k = 0; k < Rounds; ++k)
    s += ClickAcrostic(m, 1 + k % 5) + ClickSquare(m, g, 1 + k % 10, 2 + k % 3) + "key ENTER\nwait 150\n" +
         constructorfixture::ClickSave(m);
  return s + constructorfixture::ClickExit(m) + ClickQuit(m);
}

// A file the program may have written from `original`: whole, sound, with the
// same grid and clues; only letters and answer picks may differ.
void ExpectWholeRecord(const fs::path& file, const PuzzleRecord& original, const std::string& when) {
  const std::string bytes = ReadFile(file);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(RecordSize)) << when;
  const PuzzleRecord after = ReadPuzzleFile(file);
  const auto problems = RecordInvariantProblems(after);
  EXPECT_TRUE(problems.empty()) << when << ": " << (problems.empty() ? "" : problems[0]);
  EXPECT_EQ(after.Columns, original.Columns) << when;
  EXPECT_EQ(after.Rows, original.Rows) << when;
  for (int col = 1; col <= MaxColumns; ++col)
    for (int row = 1; row <= MaxRows; ++row)
      ASSERT_EQ(after.SolutionGrid[col][row], original.SolutionGrid[col][row]) << when << " " << col << "," << row;
}

void KillDuringSaves(const std::string& name, const std::string& script) {
  ScratchDir dir(name);
  const fs::path work = dir.File("work");
  const PuzzleRecord original = Hamlet();
  auto fresh = [&] {
    fs::remove_all(work);
    fs::create_directories(work);
    WritePuzzleFile(work / "HAMLET.QLV", original);
  };

  // The whole run once, to know how long it takes.
  fresh();
  const auto start = std::chrono::steady_clock::now();
  const RunResult whole = RunQuillvane(dir.path, script, {}, InFolder(work));
  const auto full = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_FALSE(whole.timedOut) << whole.err;
  ExpectWholeRecord(work / "HAMLET.QLV", original, "after the whole run");

  std::mt19937 random(20240611);
  std::uniform_int_distribution<long> moment(1, std::max<long>(2, static_cast<long>(full.count())));
  for (int k = 0; k < KillsEach; ++k) {
    fresh();
    RunOptions options = InFolder(work);
    options.limit = std::chrono::milliseconds(moment(random));
    RunQuillvane(dir.path, script, {}, options);
    const std::string when = "kill " + std::to_string(k) + " at " + std::to_string(options.limit.count()) + " ms";
    ExpectWholeRecord(work / "HAMLET.QLV", original, when);
    // A kill between naming the finished scratch file and renaming it over
    // the puzzle leaves that name behind; the next start removes it (as the
    // program does first), and nothing else is left.
    RemoveStaleScratchFiles(work.string());
    for (const auto& entry : fs::directory_iterator(work))
      EXPECT_EQ(entry.path().filename(), "HAMLET.QLV") << when;
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace

TEST(KillsDuringSaves, SolverSavesAreWholeOrNotMade) { KillDuringSaves("kills-solver", SolverSaves()); }

TEST(KillsDuringSaves, ConstructorSavesAreWholeOrNotMade) {
  KillDuringSaves("kills-constructor", ConstructorSaves());
}
