// The puzzle record: its byte layout and the small queries every reader uses.
#include "puzzle/record.h"

#include <algorithm>

namespace {

// Where each field starts in the 9783-byte record.
constexpr int ColumnsOffset = 0;
constexpr int RowsOffset = 2;
constexpr int SolutionOffset = 4;
constexpr int PlayerOffset = SolutionOffset + MaxColumns * MaxRows;      // 376
constexpr int LinksOffset = PlayerOffset + MaxColumns * MaxRows;         // 748
constexpr int MapOffset = LinksOffset + 2 * MaxColumns * MaxRows;        // 1492
constexpr int CluesOffset = MapOffset + 2 * AnswerMapEntries;            // 7892
constexpr int ClueSlotSize = 1 + ClueTextCapacity;                       // 61

static_assert(PlayerOffset == 376 && LinksOffset == 748 && MapOffset == 1492 && CluesOffset == 7892);
static_assert(CluesOffset + MaxClues * ClueSlotSize == RecordSize);

void PutInt16(uint8_t* at, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  at[0] = static_cast<uint8_t>(bits & 0xFF);
  at[1] = static_cast<uint8_t>(bits >> 8);
}

int16_t GetInt16(const uint8_t* at) {
  return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
}

// Offset of square (c, r) in a byte table and in an int16 table.
int ByteSquare(int base, int column, int row) { return base + MaxRows * (column - 1) + (row - 1); }
int WordSquare(int base, int column, int row) { return base + 2 * MaxRows * (column - 1) + 2 * (row - 1); }

// The grid size a reader may loop over: the record's own size held to the tables.
int UsableColumns(const PuzzleRecord& record) { return std::clamp<int>(record.Columns, 0, MaxColumns); }
int UsableRows(const PuzzleRecord& record) { return std::clamp<int>(record.Rows, 0, MaxRows); }

}  // namespace

void EncodeRecord(const PuzzleRecord& record, uint8_t bytes[RecordSize]) {
  PutInt16(bytes + ColumnsOffset, record.Columns);
  PutInt16(bytes + RowsOffset, record.Rows);
  for (int column = 1; column <= MaxColumns; ++column) {
    for (int row = 1; row <= MaxRows; ++row) {
      bytes[ByteSquare(SolutionOffset, column, row)] = record.SolutionGrid[column][row];
      bytes[ByteSquare(PlayerOffset, column, row)] = record.PlayerGrid[column][row];
      PutInt16(bytes + WordSquare(LinksOffset, column, row), record.CellLinks[column][row]);
    }
  }
  for (int n = 1; n <= AnswerMapEntries; ++n) PutInt16(bytes + MapOffset + 2 * (n - 1), record.AnswerMap[n]);
  for (int k = 1; k <= MaxClues; ++k) {
    uint8_t* slot = bytes + CluesOffset + ClueSlotSize * (k - 1);
    slot[0] = record.ClueTexts[k].Length;
    std::copy_n(record.ClueTexts[k].Chars, ClueTextCapacity, slot + 1);
  }
}

void DecodeRecord(const uint8_t bytes[RecordSize], PuzzleRecord& record) {
  record.Columns = GetInt16(bytes + ColumnsOffset);
  record.Rows = GetInt16(bytes + RowsOffset);
  for (int column = 1; column <= MaxColumns; ++column) {
    for (int row = 1; row <= MaxRows; ++row) {
      record.SolutionGrid[column][row] = bytes[ByteSquare(SolutionOffset, column, row)];
      record.PlayerGrid[column][row] = bytes[ByteSquare(PlayerOffset, column, row)];
      record.CellLinks[column][row] = GetInt16(bytes + WordSquare(LinksOffset, column, row));
    }
  }
  for (int n = 1; n <= AnswerMapEntries; ++n) record.AnswerMap[n] = GetInt16(bytes + MapOffset + 2 * (n - 1));
  for (int k = 1; k <= MaxClues; ++k) {
    const uint8_t* slot = bytes + CluesOffset + ClueSlotSize * (k - 1);
    record.ClueTexts[k].Length = slot[0];
    std::copy_n(slot + 1, ClueTextCapacity, record.ClueTexts[k].Chars);
  }
}

void ClearRecord(PuzzleRecord& record) {
  for (int column = 1; column <= MaxColumns; ++column) {
    for (int row = 1; row <= MaxRows; ++row) {
      record.SolutionGrid[column][row] = 0;
      record.PlayerGrid[column][row] = 0;
      record.CellLinks[column][row] = 0;
    }
  }
  for (int n = 1; n <= AnswerMapEntries; ++n) record.AnswerMap[n] = 0;
  for (int k = 1; k <= MaxClues; ++k) record.ClueTexts[k].Length = 0;
}

bool RecordSizeValid(const PuzzleRecord& record) {
  return record.Rows >= 8 && record.Rows <= MaxRows && record.Columns >= 1 && record.Columns <= MaxColumns;
}

bool CellInGrid(const PuzzleRecord& record, int reference, int& column, int& row) {
  if (reference <= 0) return false;
  const int c = reference / 100;
  const int r = reference % 100;
  if (c < 1 || c > UsableColumns(record) || r < 1 || r > UsableRows(record)) return false;
  column = c;
  row = r;
  return true;
}

bool LetterSquareInGrid(const PuzzleRecord& record, int reference, int& column, int& row) {
  int c = 0, r = 0;
  if (!CellInGrid(record, reference, c, r) || record.SolutionGrid[c][r] == BlackSquare) return false;
  column = c;
  row = r;
  return true;
}

int AnswerEntry(const PuzzleRecord& record, int index) {
  if (index < 1 || index > AnswerMapEntries) return 0;
  return record.AnswerMap[index];
}

char ClueLabel(int clue) {
  if (clue >= 1 && clue <= 26) return static_cast<char>('A' + (clue - 1));
  if (clue >= 27 && clue <= MaxClues) return static_cast<char>('a' + (clue - 27));
  return ' ';
}

int ClueCount(const PuzzleRecord& record) {
  int count = 0;
  while (count < MaxClues && record.AnswerMap[AnswerIndex(1, count + 1)] != 0) ++count;
  return count;
}

int AnswerLength(const PuzzleRecord& record, int clue) {
  if (clue < 1 || clue > MaxClues) return 0;
  int length = 0;
  while (length < MaxAnswerLength && record.AnswerMap[AnswerIndex(length + 1, clue)] != 0) ++length;
  return length;
}

std::string ClueText(const PuzzleRecord& record, int clue) {
  if (clue < 1 || clue > MaxClues) return {};
  const ClueString& text = record.ClueTexts[clue];
  const int length = std::min<int>(text.Length, ClueTextCapacity);
  return std::string(reinterpret_cast<const char*>(text.Chars), static_cast<size_t>(length));
}

void SetClueText(PuzzleRecord& record, int clue, const std::string& text) {
  if (clue < 1 || clue > MaxClues) return;
  const size_t length = std::min<size_t>(text.size(), ClueTextCapacity);
  ClueString& slot = record.ClueTexts[clue];
  slot.Length = static_cast<uint8_t>(length);
  std::copy_n(reinterpret_cast<const uint8_t*>(text.data()), length, slot.Chars);
}

SquareNumbering NumberSquares(const PuzzleRecord& record) {
  SquareNumbering numbering;
  const int columns = UsableColumns(record);
  const int rows = UsableRows(record);
  int16_t next = 0;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      if (record.SolutionGrid[column][row] != BlackSquare) numbering.Number[column][row] = ++next;
    }
  }
  return numbering;
}
