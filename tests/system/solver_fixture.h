// Small puzzles for the solver's whole-program tests, built with the record
// layer and written as puzzle files, and the screen arithmetic the scripts
// need to click on them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "puzzle/record.h"
#include "tests/support/puzzle_files.h"

namespace solverfixture {

// The quotation is laid out row by row; a space is a black square, and the
// squares behind the quotation are black too. The letter squares are dealt to
// `clues` answers in turn: square 1 to clue 1, square 2 to clue 2, ..., so
// answer c holds squares c, c + clues, c + 2 clues, ... (squares numbered from
// 1 along the rows).
inline PuzzleRecord MakePuzzle(int columns, int rows, const std::string& quotation, int clues) {
  PuzzleRecord p;
  const std::vector<int> refs = testpuzzles::LayQuotation(p, columns, rows, quotation);
  for (size_t n = 0; n < refs.size(); ++n) {
    const int position = static_cast<int>(n / clues) + 1;
    if (position > MaxAnswerLength) break;
    testpuzzles::LinkLetter(p, position, static_cast<int>(n % clues) + 1, refs[n]);
  }
  for (int c = 1; c <= clues; ++c) SetClueText(p, c, std::string("Clue number ") + ClueLabel(c));
  return p;
}

// "TO BE OR NOT TO BE" ... on a 10 x 8 grid, five answers of six letters.
inline PuzzleRecord Hamlet() { return MakePuzzle(10, 8, "TO BE OR  NOT TO BE THAT IS THE QUESTION", 5); }

using testpuzzles::Bytes;
using testpuzzles::ReadPuzzleFile;
using testpuzzles::WritePuzzleFile;

// The two screen modes.
struct Mode {
  const char* adapter;  // QUILLVANE_ADAPTER
  int W, H, TextInset;
  int maxX, maxY;
};
constexpr Mode Vga{"vga", 19, 19, 5, 639, 479};
constexpr Mode Ega{"ega", 19, 14, 4, 639, 349};
inline void PrintTo(const Mode& m, std::ostream* out) { *out << m.adapter; }
// Test names for suites run in both modes.
inline std::string ModeName(const ::testing::TestParamInfo<Mode>& info) { return info.param.adapter; }

// The puzzle with every letter square filled in right.
inline PuzzleRecord Solved(PuzzleRecord p) {
  for (int col = 1; col <= MaxColumns; ++col)
    for (int row = 1; row <= MaxRows; ++row)
      if (p.SolutionGrid[col][row] != BlackSquare) p.PlayerGrid[col][row] = p.SolutionGrid[col][row];
  return p;
}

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

// The yes/no box and its two buttons.
inline int QuestionLeft(const Mode& m) { return m.maxX - 12 * m.W - 152; }
inline std::string ClickYes(const Mode& m) { return Click(QuestionLeft(m) + m.W + 30, 7 * m.H + m.H / 2); }
inline std::string ClickNo(const Mode& m) { return Click(QuestionLeft(m) + m.W + 100, 7 * m.H + m.H / 2); }

}  // namespace solverfixture
