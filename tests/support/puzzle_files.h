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

// The largest puzzle: 31 x 12 squares with a black square closing every
// row, 31 clues, the first nine answers 31 letters long, the others 3 or 4;
// the answers' letters scattered over the grid, 60-character clue texts and
// some of the player's letters.
inline PuzzleRecord FullPuzzle() {
  PuzzleRecord p;
  std::string quotation;
  for (int k = 0; k < 31 * 12; ++k) quotation += (k % 31 == 30) ? ' ' : static_cast<char>('A' + (k * 7) % 26);
  const std::vector<int> refs = LayQuotation(p, 31, 12, quotation);  // 360 letter squares
  size_t next = 0;
  for (int clue = 1; clue <= 31; ++clue) {
    const int length = clue <= 9 ? 31 : clue <= 24 ? 4 : 3;  // 279 + 60 + 21 = 360
    for (int position = 1; position <= length; ++position, ++next)
      LinkLetter(p, position, clue, refs[(next * 7) % refs.size()]);
    std::string text = "Clue " + std::to_string(clue) + ": ";
    while (text.size() < 60) text += static_cast<char>('a' + text.size() % 26);
    SetClueText(p, clue, text);
  }
  for (size_t k = 0; k < refs.size(); k += 5)
    p.PlayerGrid[refs[k] / 100][refs[k] % 100] = p.SolutionGrid[refs[k] / 100][refs[k] % 100];
  return p;
}

}  // namespace testpuzzles
