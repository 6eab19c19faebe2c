// Small puzzles for the printer utilities' tests, built with the record layer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/record.h"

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
  ClearRecord(p);
  p.Columns = static_cast<int16_t>(columns);
  p.Rows = static_cast<int16_t>(rows);
  std::vector<int> refs;
  size_t i = 0;
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col <= columns; ++col) {
      const char ch = i < quotation.size() ? quotation[i] : ' ';
      ++i;
      if (ch == ' ') {
        p.SolutionGrid[col][row] = BlackSquare;
        p.CellLinks[col][row] = BlackLink;
      } else {
        p.SolutionGrid[col][row] = static_cast<uint8_t>(ch);
        refs.push_back(CellRef(col, row));
      }
    }
  size_t next = 0;
  for (size_t k = 0; k < clues.size(); ++k) {
    const int clue = static_cast<int>(k) + 1;
    for (int position = 1; position <= clues[k].letters && position <= MaxAnswerLength && next < refs.size();
         ++position, ++next) {
      const int index = AnswerIndex(position, clue);
      p.AnswerMap[index] = static_cast<int16_t>(refs[next]);
      p.CellLinks[refs[next] / 100][refs[next] % 100] = static_cast<int16_t>(index);
    }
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

inline std::string FileBytes(const PuzzleRecord& p) {
  uint8_t bytes[RecordSize];
  EncodeRecord(p, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), RecordSize);
}

inline void WritePuzzleFile(const std::filesystem::path& path, const PuzzleRecord& p) {
  std::ofstream out(path, std::ios::binary);
  out << FileBytes(p);
}

}  // namespace printfixture
