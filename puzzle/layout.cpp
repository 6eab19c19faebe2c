#include "puzzle/layout.h"

GridSize ChooseGridSize(int n) {
  GridSize size;
  int best = 80;
  bool found = false;
  for (int rows = 8; rows <= MaxRows; ++rows) {
    for (int columns = 10; columns <= MaxColumns; ++columns) {
      const int squares = columns * rows;
      if (n <= squares && squares < 2 * n && squares - n < best) {
        best = squares - n;
        size.Columns = columns;
        size.Rows = rows;
        found = true;
      }
    }
  }
  // A quotation too short for the rule goes into the smallest grid.
  size.Spare = found ? best : 10 * 8 - n;
  if (!found) {
    size.Columns = 10;
    size.Rows = 8;
  }
  return size;
}

void LayQuotation(PuzzleRecord& record, const uint8_t* text, int n, const GridSize& size) {
  record.Columns = static_cast<int16_t>(size.Columns);
  record.Rows = static_cast<int16_t>(size.Rows);
  int pad = size.Spare / 2;
  int k = 0;
  for (int row = 1; row <= size.Rows; ++row) {
    for (int col = 1; col <= size.Columns; ++col) {
      uint8_t square = BlackSquare;
      if (pad > 0) {
        --pad;
      } else {
        ++k;
        if (k <= n && text[k] != ' ') square = text[k];
      }
      record.SolutionGrid[col][row] = square;
      record.CellLinks[col][row] = square == BlackSquare ? BlackLink : 0;
    }
  }
}

int PickIndex(int position, int clue) {
  return clue == 0 ? AnswerIndex(1, position) : AnswerIndex(position, clue);
}

namespace {

bool IsLetter(uint8_t square) { return square >= 'A' && square <= 'Z'; }

// Gives back the square an entry names, when that square says it serves the
// entry: the two sides of a link are always cleared together.
void Unlink(PuzzleRecord& record, int index) {
  int col = 0, row = 0;
  if (CellInGrid(record, AnswerEntry(record, index), col, row) && record.CellLinks[col][row] == index)
    record.CellLinks[col][row] = 0;
  record.AnswerMap[index] = 0;
}

}  // namespace

Pick PickSquare(PuzzleRecord& record, int column, int row, int count, int clue) {
  if (column < 1 || column > record.Columns || row < 1 || row > record.Rows || column > MaxColumns ||
      row > MaxRows)
    return Pick::SquareInUse;
  if (!IsLetter(record.SolutionGrid[column][row]) || record.CellLinks[column][row] != 0) return Pick::SquareInUse;
  if (count < 0 || count >= MaxAnswerLength || clue < 0 || clue > MaxClues) return Pick::AnswerFull;
  const int index = PickIndex(count + 1, clue);
  Unlink(record, index);  // a stale entry of an opened file
  record.CellLinks[column][row] = static_cast<int16_t>(index);
  record.AnswerMap[index] = static_cast<int16_t>(CellRef(column, row));
  return Pick::Taken;
}

void FreePosition(PuzzleRecord& record, int position, int clue) {
  if (position < 1 || position > MaxAnswerLength || clue < 0 || clue > MaxClues) return;
  Unlink(record, PickIndex(position, clue));
}
