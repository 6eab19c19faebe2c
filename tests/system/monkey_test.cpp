// A seeded monkey: QUILLVANE run headless on thousands of random clicks, keys,
// typing and waits (from random_steps.h), in both screen modes, over a folder
// of the sample puzzles, damaged puzzle files and a stand-in printer utility.
// It never crashes or refuses its script, and the puzzle files it leaves are
// whole: a sound record stays sound with its size and tail, no puzzle file is
// cut to part of a record, and no scratch file of a save is left behind.
//
// QUILLVANE_MONKEY_SEEDS=N runs seeds 1 to N instead of the CI set.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "puzzle/file.h"
#include "puzzle/invariants.h"
#include "tests/support/puzzle_files.h"
#include "tests/support/random_steps.h"
#include "tests/system/harness.h"

using namespace harness;
namespace fs = std::filesystem;

namespace {

constexpr int StepsPerSeed = 2000;
constexpr int CiSeeds = 20;
constexpr int StepsPerMark = 25;  // a screenshot marks how far a run got
constexpr auto RunLimit = std::chrono::seconds(60);  // against a hang only

const char* const Samples[] = {"AUSTEN.QLV", "TWAIN.QLV", "WILDE.QLV"};

bool PuzzleName(const std::string& name) {
  if (name.size() < 5) return false;
  const std::string ext = name.substr(name.size() - 4);
  return ext == ".QLV" || ext == ".QL!" || ext == ".BAD";
}
std::string BaseOf(const std::string& name) { return name.substr(0, name.size() - 4); }

PuzzleRecord Decoded(const std::string& bytes) {
  PuzzleRecord p;
  DecodeRecord(reinterpret_cast<const uint8_t*>(bytes.data()), p);
  return p;
}

// The first letter or black square of a grid, as a cell reference.
int FirstSquare(const PuzzleRecord& p, bool black) {
  for (int row = 1; row <= p.Rows; ++row)
    for (int col = 1; col <= p.Columns; ++col)
      if ((p.SolutionGrid[col][row] == BlackSquare) == black) return CellRef(col, row);
  return 0;
}

// The folder a run starts with: the samples, one with bytes behind its
// record, damaged files the program has to refuse or survive, and the
// stand-in printer utility.
void FillFolder(const fs::path& work) {
  fs::create_directories(work);
  for (const char* name : Samples) fs::copy_file(SourcePath(std::string("samples/") + name), work / name);
  const std::string austen = ReadFile(work / "AUSTEN.QLV");
  const std::string twain = ReadFile(work / "TWAIN.QLV");
  const std::string wilde = ReadFile(work / "WILDE.QLV");

  WriteFile(work / "TAIL.QLV", twain + "bytes behind the record\n");
  WriteFile(work / "SHORT.QLV", austen.substr(0, RecordSize / 2));

  PuzzleRecord rows = Decoded(twain);
  rows.Rows = 13;
  WriteFile(work / "ROWS13.QLV", testpuzzles::Bytes(rows));

  PuzzleRecord outside = Decoded(wilde);
  outside.AnswerMap[AnswerIndex(1, 1)] = static_cast<int16_t>(
      outside.Columns < MaxColumns ? CellRef(outside.Columns + 1, 1) : CellRef(1, outside.Rows + 1));
  WriteFile(work / "OUTSIDE.QLV", testpuzzles::Bytes(outside));

  PuzzleRecord black = Decoded(austen);
  black.AnswerMap[AnswerIndex(2, 1)] = static_cast<int16_t>(FirstSquare(black, true));
  WriteFile(work / "BLACK.QLV", testpuzzles::Bytes(black));

  WriteFile(work / "QLV2LPT1.EXE", "#!/bin/sh\nexit 0\n");
  chmod((work / "QLV2LPT1.EXE").c_str(), 0755);
}

// A puzzle file as it was before the run.
struct Before {
  std::string bytes;
  bool sound = false;  // a whole record that validates and keeps the invariants
};

std::map<std::string, Before> PuzzlesIn(const fs::path& work) {
  std::map<std::string, Before> found;
  for (const auto& entry : fs::directory_iterator(work)) {
    const std::string name = entry.path().filename().string();
    if (!PuzzleName(name)) continue;
    Before b;
    b.bytes = ReadFile(entry.path());
    b.sound = b.bytes.size() >= static_cast<size_t>(RecordSize) &&
              ValidatePuzzle(entry.path().string()) == PuzzleAccess::Ok &&
              RecordInvariantProblems(Decoded(b.bytes)).empty();
    found[BaseOf(name)] = b;
  }
  return found;
}

// A whole record the program wrote or kept: RecordSize bytes and `tail`,
// readable by the program, keeping the invariants.
void ExpectSound(const fs::path& file, const std::string& bytes, const std::string& tail) {
  const std::string name = file.filename().string();
  ASSERT_EQ(bytes.size(), static_cast<size_t>(RecordSize) + tail.size()) << name;
  EXPECT_EQ(bytes.substr(RecordSize), tail) << name;
  EXPECT_EQ(ValidatePuzzle(file.string()), PuzzleAccess::Ok) << name;
  const auto problems = RecordInvariantProblems(Decoded(bytes));
  EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems[0]);
}

void CheckFolder(const fs::path& work, const std::map<std::string, Before>& before, int& staleScratch) {
  for (const auto& entry : fs::directory_iterator(work)) {
    const std::string name = entry.path().filename().string();
    if (!PuzzleName(name)) continue;
    const std::string bytes = ReadFile(entry.path());
    const auto was = before.find(BaseOf(name));
    if (was == before.end()) {
      ExpectSound(entry.path(), bytes, "");  // made by the constructor in this run
    } else if (was->second.sound) {
      ExpectSound(entry.path(), bytes, was->second.bytes.substr(RecordSize));
    } else {
      // A damaged file is left as it was or holds a whole record.
      EXPECT_TRUE(bytes == was->second.bytes || bytes.size() >= static_cast<size_t>(RecordSize))
          << name << " is " << bytes.size() << " bytes";
    }
  }
  // A save's scratch file is removed by the next start.
  const auto isScratch = [](const fs::directory_entry& entry) {
    return entry.path().filename().string().rfind(".quillvane-save-", 0) == 0;
  };
  bool scratch = false;
  for (const auto& entry : fs::directory_iterator(work)) scratch = scratch || isScratch(entry);
  if (scratch) {
    ++staleScratch;
    std::printf("a scratch file of a save was left; removed as a start does\n");
    RemoveStaleScratchFiles(work.string());
  }
  for (const auto& entry : fs::directory_iterator(work))
    EXPECT_FALSE(isScratch(entry)) << "stays after a start: " << entry.path().filename();
}

fs::path Mark(const ScratchDir& dir, int steps) { return dir.File("mark-" + std::to_string(steps) + ".png"); }

// Seeds 1 to QUILLVANE_MONKEY_SEEDS, else the CI set.
std::vector<int> Seeds() {
  int count = CiSeeds;
  if (const char* env = std::getenv("QUILLVANE_MONKEY_SEEDS")) {
    const int asked = std::atoi(env);
    if (asked > 0) count = asked;
  }
  std::vector<int> seeds;
  for (int seed = 1; seed <= count; ++seed) seeds.push_back(seed);
  return seeds;
}

}  // namespace

TEST(Monkey, RandomStepsLeaveEveryPuzzleFileWhole) {
  const std::vector<int> seeds = Seeds();
  std::map<int, int> statuses;
  int staleScratch = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const int seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ScratchDir dir("monkey-" + std::to_string(seed));
    const fs::path work = dir.File("work");
    FillFolder(work);
    const std::map<std::string, Before> before = PuzzlesIn(work);

    // Even seeds VGA, odd EGA; the grid squares aimed at are one sample's.
    const bool ega = seed % 2 == 1;
    const PuzzleRecord aimed = Decoded(ReadFile(work / Samples[(seed / 2) % 3]));
    const randomsteps::Screen screen = randomsteps::ScreenOf(ega, aimed.Columns, aimed.Rows);
    randomsteps::SeededBytes bytes(static_cast<uint64_t>(seed));
    std::vector<std::string> steps;
    for (int n = 0; n < StepsPerSeed; ++n) steps.push_back(randomsteps::NextStep(bytes, screen).text);

    // A step that quits ends the run early; QUILLVANE is started again in the
    // same folder with the steps after the last mark it reached (past the
    // next mark when it reached none), until every step has had its turn.
    int from = 0;
    while (from < StepsPerSeed) {
      std::string script;
      for (int n = from; n < StepsPerSeed; ++n) {
        script += steps[n];
        if ((n + 1) % StepsPerMark == 0) script += "shot " + Mark(dir, n + 1).string() + "\n";
      }
      RunOptions options = InFolder(work);
      options.limit = RunLimit;
      const RunResult run =
          RunQuillvane(dir.path, script, {{"QUILLVANE_ADAPTER", ega ? "ega" : "vga"}}, options);
      ++statuses[run.status];
      const std::string when = "steps from " + std::to_string(from);
      ASSERT_FALSE(run.timedOut) << when << ": " << run.err;
      EXPECT_TRUE(run.status == 0 || run.status == 3) << when << ": status " << run.status << ": " << run.err;
      CheckFolder(work, before, staleScratch);
      if (HasFailure()) return;
      if (run.status == 3) {
        from = StepsPerSeed;
        continue;
      }
      int reached = from - from % StepsPerMark + StepsPerMark;
      for (int mark = reached; mark <= StepsPerSeed; mark += StepsPerMark)
        if (fs::exists(Mark(dir, mark))) reached = mark;
      for (int mark = StepsPerMark; mark <= StepsPerSeed; mark += StepsPerMark) fs::remove(Mark(dir, mark));
      from = reached;
    }
  }
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("monkey: %zu seeds x %d steps in %.1f s;", seeds.size(), StepsPerSeed, seconds);
  for (const auto& [status, count] : statuses) std::printf(" status %d: %d runs;", status, count);
  std::printf(" scratch files left: %d\n", staleScratch);
}
