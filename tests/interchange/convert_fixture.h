// A scratch folder for files written and read back, and the checks that
// compare records field by field.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "puzzle/check.h"
#include "puzzle/invariants.h"
#include "puzzle/record.h"

// Gives each test a folder of its own under the system temp directory, named by process id and
// test name, so tests run in several processes at once never share files.
class ConvertFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("convert-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removing first clears anything an earlier run with the same process id and test name left
    // behind, so each test starts from an empty folder.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  // TearDown removes the folder and everything written into it, whether the test passed or failed.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before its path is handed to a reader; binary mode writes the bytes unchanged.
    std::ofstream(File(name), std::ios::binary) << text;
    return File(name);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path folder_;
};

// Two records equal in every field a puzzle has (clue texts as texts).
inline ::testing::AssertionResult SameFields(const PuzzleRecord& a, const PuzzleRecord& b) {
  if (a.Columns != b.Columns || a.Rows != b.Rows)
    return ::testing::AssertionFailure() << "size " << a.Columns << "x" << a.Rows << " vs " << b.Columns << "x" << b.Rows;
  // Runs over the whole MaxColumns by MaxRows arrays, not only the used grid, so values outside it
  // must match too; the first difference ends the check and names the field and its column,row.
  for (int c = 1; c <= MaxColumns; ++c)
    for (int r = 1; r <= MaxRows; ++r) {
      if (a.SolutionGrid[c][r] != b.SolutionGrid[c][r]) return ::testing::AssertionFailure() << "SolutionGrid " << c << "," << r;
      if (a.PlayerGrid[c][r] != b.PlayerGrid[c][r]) return ::testing::AssertionFailure() << "PlayerGrid " << c << "," << r;
      if (a.CellLinks[c][r] != b.CellLinks[c][r]) return ::testing::AssertionFailure() << "CellLinks " << c << "," << r;
    }
  for (int n = 1; n <= AnswerMapEntries; ++n)
    if (a.AnswerMap[n] != b.AnswerMap[n]) return ::testing::AssertionFailure() << "AnswerMap " << n;
  for (int k = 1; k <= MaxClues; ++k)
    if (ClueText(a, k) != ClueText(b, k))
      return ::testing::AssertionFailure() << "clue " << k << ": " << ClueText(a, k) << " vs " << ClueText(b, k);
  return ::testing::AssertionSuccess();
}

// The quotation's rows as text: letters, '#' for black squares.
inline std::string GridRows(const PuzzleRecord& p) {
  std::string rows;
  // Each row adds Columns characters and a '/', so row r starts at (r - 1) * (Columns + 1); in a
  // 10-wide grid the fourth row is substr(33, 11).
  for (int r = 1; r <= p.Rows; ++r) {
    for (int c = 1; c <= p.Columns; ++c) rows += p.SolutionGrid[c][r] == BlackSquare ? '#' : static_cast<char>(p.SolutionGrid[c][r]);
    rows += '/';
  }
  return rows;
}
