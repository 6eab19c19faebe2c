// Small puzzles for the printer utilities' tests, built with the record layer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/record.h"
#include "tests/support/puzzle_files.h"

namespace printfixture {

struct Clue {
  int letters;       // answer length
  std::string text;  // clue text
};

// The quotation is laid out row by row; a space is a black square, and the
// squares behind the quotation are black too. Clue 1's answer takes the first
// `letters` letter squares in numbering order (rows from the top, columns from
// the left), clue 2's the next ones, and so on (at most 31 letters each).
inline PuzzleRecord MakePuzzle(int columns, int rows, const std::string& quotation, const std::vector<Clue>& clues) {
  PuzzleRecord p;
  const std::vector<int> refs = testpuzzles::LayQuotation(p, columns, rows, quotation);
  size_t next = 0;
  for (size_t k = 0; k < clues.size(); ++k) {
    const int clue = static_cast<int>(k) + 1;
    for (int position = 1; position <= clues[k].letters && position <= MaxAnswerLength && next < refs.size();
         ++position, ++next)
      testpuzzles::LinkLetter(p, position, clue, refs[next]);
    SetClueText(p, clue, clues[k].text);
  }
  return p;
}

// "TO BE OR NOT" on a 10 x 8 grid: letter squares 1 to 7 in row 1
// (T O _ B E _ O R _ N), 8 and 9 in row 2; clue A takes squares 1 to 3, B 4
// and 5, C 6 to 9.
inline PuzzleRecord ToBe() { return MakePuzzle(10, 8, "TO BE OR NOT", {{3, "Day"}, {2, "Up"}, {4, "Cold (ice)"}}); }

// `count` clues named "Clue 1", "Clue 2", ..., each with an answer of
// `letters` letters, on a 31 x 12 grid without black squares.
inline PuzzleRecord ManyClues(int count, int letters) {
  std::vector<Clue> clues;
  for (int k = 1; k <= count; ++k) clues.push_back({letters, "Clue " + std::to_string(k)});
  return MakePuzzle(31, 12, std::string(31 * 12, 'E'), clues);
}

using testpuzzles::WritePuzzleFile;
inline std::string FileBytes(const PuzzleRecord& p) { return testpuzzles::Bytes(p); }

}  // namespace printfixture
