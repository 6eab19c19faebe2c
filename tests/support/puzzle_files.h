// Puzzles made for tests with the record layer, and their files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "puzzle/record.h"

namespace testpuzzles {

// Lays the quotation row by row into a cleared record: a space is a black
// square, and the squares behind the quotation are black too. Returns the cell
// references of the letter squares in numbering order.
inline std::vector<int> LayQuotation(PuzzleRecord& p, int columns, int rows, const std::string& quotation) {
  ClearRecord(p);
  p.Columns = static_cast<int16_t>(columns);
  p.Rows = static_cast<int16_t>(rows);
  std::vector<int> refs;
  size_t i = 0;
  for (int row = 1; row <= rows; ++row) {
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
  }
  return refs;
}

// Makes square `reference` letter `position` of clue `clue`'s answer, in both
// AnswerMap and CellLinks.
inline void LinkLetter(PuzzleRecord& p, int position, int clue, int reference) {
  const int index = AnswerIndex(position, clue);
  p.AnswerMap[index] = static_cast<int16_t>(reference);
  p.CellLinks[reference / 100][reference % 100] = static_cast<int16_t>(index);
}

inline std::string Bytes(const PuzzleRecord& p) {
  uint8_t bytes[RecordSize];
  EncodeRecord(p, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), RecordSize);
}

inline void WritePuzzleFile(const std::filesystem::path& path, const PuzzleRecord& p) {
  std::ofstream(path, std::ios::binary) << Bytes(p);
}

inline PuzzleRecord ReadPuzzleFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  PuzzleRecord p;
  if (bytes.size() >= static_cast<size_t>(RecordSize))
    DecodeRecord(reinterpret_cast<const uint8_t*>(bytes.data()), p);
  return p;
}

}  // namespace testpuzzles
