// Small puzzles for the solver's whole-program tests, built with the record
// layer and written as puzzle files, and the screen arithmetic the scripts
// need to click on them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "puzzle/record.h"

namespace solverfixture {

// The quotation is laid out row by row; a space is a black square, and the
// squares behind the quotation are black too. The letter squares are dealt to
// `clues` answers in turn: square 1 to clue 1, square 2 to clue 2, ..., so
// answer c holds squares c, c + clues, c + 2 clues, ... (squares numbered from
// 1 along the rows).
inline PuzzleRecord MakePuzzle(int columns, int rows, const std::string& quotation, int clues) {
  PuzzleRecord p;
  ClearRecord(p);
  p.Columns = static_cast<int16_t>(columns);
  p.Rows = static_cast<int16_t>(rows);
  std::vector<int> refs;  // cell reference of letter square n (from 0)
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
  for (size_t n = 0; n < refs.size(); ++n) {
    const int clue = static_cast<int>(n % clues) + 1;
    const int position = static_cast<int>(n / clues) + 1;
    if (position > MaxAnswerLength) break;
    const int index = AnswerIndex(position, clue);
    p.AnswerMap[index] = static_cast<int16_t>(refs[n]);
    p.CellLinks[refs[n] / 100][refs[n] % 100] = static_cast<int16_t>(index);
  }
  for (int c = 1; c <= clues; ++c) SetClueText(p, c, std::string("Clue number ") + ClueLabel(c));
  return p;
}

// "TO BE OR NOT TO BE" ... on a 10 x 8 grid, five answers of six letters.
inline PuzzleRecord Hamlet() { return MakePuzzle(10, 8, "TO BE OR  NOT TO BE THAT IS THE QUESTION", 5); }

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

// The two screen modes.
struct Mode {
  const char* adapter;  // QUILLVANE_ADAPTER
  int W, H, TextInset;
  int maxX, maxY;
};
constexpr Mode Vga{"vga", 19, 19, 5, 639, 479};
constexpr Mode Ega{"ega", 19, 14, 4, 639, 349};
inline void PrintTo(const Mode& m, std::ostream* out) { *out << m.adapter; }

// Where a puzzle's grid sits.
struct Placement {
  int offsetX, offsetY, left, top, right, bottom;
};
inline Placement Place(const Mode& m, int columns, int rows) {
  Placement g{};
  g.offsetX = ((31 - columns) * m.W) / 2;
  g.offsetY = ((12 - rows) * m.H) / 2;
  g.left = g.offsetX + m.W;
  g.top = g.offsetY + m.H;
  g.right = g.left + columns * m.W;
  g.bottom = g.top + rows * m.H;
  return g;
}

// Script lines.
inline std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
inline std::string ClickNew(const Mode& m) { return Click(3 * m.W, 19 * m.H); }
inline std::string ClickQuit(const Mode& m) { return Click(3 * m.W, 21 * m.H); }
inline std::string ClickNamePanel(const Mode& m) { return Click(19 * m.W, 19 * m.H); }
// The k-th name of the chooser's page.
inline std::string ClickChooserRow(const Mode& m, int k) {
  return Click(12 * m.W, 2 * m.H + 4 + k * m.H + m.H / 2);
}
inline std::string ClickSquare(const Mode& m, const Placement& g, int col, int row) {
  return Click(g.left + (col - 1) * m.W + m.W / 2, g.top + (row - 1) * m.H + m.H / 2);
}
inline std::string ClickAcrostic(const Mode& m, int clue) {
  return Click(clue * m.W + m.W / 2, 14 * m.H + m.H / 2);
}
// The incomplete box's two buttons.
inline std::string ClickBoxQuit(const Mode& m) {
  const int x0 = m.maxX - 5 * m.W - 160;
  return Click(x0 + m.W + 30, 7 * m.H + m.H / 2);
}
inline std::string ClickBoxCancel(const Mode& m) {
  const int x0 = m.maxX - 5 * m.W - 160;
  return Click(x0 + m.W + 100, 7 * m.H + m.H / 2);
}

}  // namespace solverfixture
