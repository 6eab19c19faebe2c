// The sample puzzles shipped in samples/: every NAME.QLV is a sound, finished
// puzzle and is exactly what its description NAME.txt builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "puzzle/build.h"
#include "puzzle/check.h"
#include "puzzle/file.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> SampleSources() {
  std::vector<fs::path> sources;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILL_SOURCE_DIR) / "samples")) {
    if (entry.path().extension() == ".txt") sources.push_back(entry.path());
  }
  std::sort(sources.begin(), sources.end());
  return sources;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::array<int, 26> LetterCounts(const std::string& letters) {
  std::array<int, 26> counts{};
  for (char c : letters) {
    if (c >= 'A' && c <= 'Z') ++counts[c - 'A'];
  }
  return counts;
}

TEST(Samples, EachIsASoundPuzzleBuiltFromItsDescription) {
  const std::vector<fs::path> sources = SampleSources();
  ASSERT_FALSE(sources.empty()) << "no sample descriptions found";
  for (const fs::path& sourcePath : sources) {
    SCOPED_TRACE(sourcePath.filename().string());
    AcrosticSource source;
    std::string error;
    ASSERT_TRUE(ParseAcrosticSource(ReadText(sourcePath), source, error)) << error;
    const fs::path puzzlePath = sourcePath.parent_path() / (source.Name + ".QLV");
    ASSERT_TRUE(fs::exists(puzzlePath)) << puzzlePath;

    PuzzleRecord record;
    PuzzleFile file;
    ASSERT_EQ(ValidatePuzzle(puzzlePath.string()), PuzzleAccess::Ok);
    ASSERT_EQ(LoadPuzzle(file, puzzlePath.string(), record), PuzzleAccess::Ok);
    EXPECT_EQ(fs::file_size(puzzlePath), static_cast<uintmax_t>(RecordSize));
    const std::vector<std::string> problems = FinishedPuzzleProblems(record);
    EXPECT_TRUE(problems.empty()) << problems.front();

    // The grid's letters are the answers' letters, one for one.
    std::string gridLetters, answerLetters;
    for (int row = 1; row <= record.Rows; ++row) {
      for (int column = 1; column <= record.Columns; ++column) {
        if (record.SolutionGrid[column][row] != BlackSquare) gridLetters += static_cast<char>(record.SolutionGrid[column][row]);
      }
    }
    const int clues = ClueCount(record);
    ASSERT_EQ(clues, static_cast<int>(source.Clues.size()));
    for (int clue = 1; clue <= clues; ++clue) {
      EXPECT_EQ(AnswerWord(record, clue), source.Clues[clue - 1].Answer);
      EXPECT_EQ(ClueText(record, clue), source.Clues[clue - 1].Text);
      answerLetters += AnswerWord(record, clue);
    }
    EXPECT_EQ(LetterCounts(gridLetters), LetterCounts(answerLetters));
    EXPECT_EQ(gridLetters.size(), answerLetters.size());
    EXPECT_EQ(AcrosticLetters(record), source.Acrostic);
    EXPECT_TRUE(std::all_of(record.PlayerGrid[0], record.PlayerGrid[0] + (MaxColumns + 1) * (MaxRows + 1),
                            [](uint8_t b) { return b == 0; }))
        << "a sample starts unsolved";

    // The committed file is current: rebuilding gives the same bytes.
    PuzzleRecord rebuilt;
    ASSERT_TRUE(BuildAcrosticPuzzle(source, rebuilt, error)) << error;
    std::vector<uint8_t> expected(RecordSize), actual(RecordSize);
    EncodeRecord(rebuilt, expected.data());
    EncodeRecord(record, actual.data());
    EXPECT_EQ(actual, expected) << "rebuild " << puzzlePath.filename() << " with make_puzzle";
  }
}

}  // namespace
