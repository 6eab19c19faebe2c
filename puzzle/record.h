// The puzzle record: one fixed 9783-byte record per puzzle file.
//
// Tables are indexed from 1 as the puzzle model counts: SolutionGrid[c][r]
// for column c (1..31) and row r (1..12), AnswerMap[n] for answer index n
// (1..3200), ClueTexts[k] for clue k (1..31). Index 0 is never stored.
#pragma once

#include <cstdint>
#include <string>

constexpr int MaxColumns = 31;
constexpr int MaxRows = 12;
constexpr int MaxClues = 31;
constexpr int MaxAnswerLength = 31;
constexpr int AnswerMapEntries = 3200;
constexpr int ClueTextCapacity = 60;
constexpr int RecordSize = 9783;
constexpr uint8_t BlackSquare = 219;
constexpr int16_t BlackLink = 1;

struct ClueString {
  uint8_t Length = 0;
  uint8_t Chars[ClueTextCapacity] = {};  // bytes behind Length are kept as read
};

struct PuzzleRecord {
  int16_t Columns = 0;
  int16_t Rows = 0;
  uint8_t SolutionGrid[MaxColumns + 1][MaxRows + 1] = {};
  uint8_t PlayerGrid[MaxColumns + 1][MaxRows + 1] = {};
  int16_t CellLinks[MaxColumns + 1][MaxRows + 1] = {};
  int16_t AnswerMap[AnswerMapEntries + 1] = {};
  ClueString ClueTexts[MaxClues + 1];
};

// The record's bytes, field by field, little-endian.
void EncodeRecord(const PuzzleRecord& record, uint8_t bytes[RecordSize]);
void DecodeRecord(const uint8_t bytes[RecordSize], PuzzleRecord& record);

// Clears a new record: both grids, CellLinks, AnswerMap and every clue length.
// Columns and Rows are left as they are.
void ClearRecord(PuzzleRecord& record);

// A record the program can trust: Rows 8 to 12 and Columns 1 to 31.
bool RecordSizeValid(const PuzzleRecord& record);

// Cell references (100 x column + row) and answer indexes (100 x position + clue).
inline int CellRef(int column, int row) { return 100 * column + row; }
inline int AnswerIndex(int position, int clue) { return 100 * position + clue; }
// The square a cell reference names, when it lies inside the record's grid
// (1..Columns, 1..Rows); false for 0 or anything outside.
bool CellInGrid(const PuzzleRecord& record, int reference, int& column, int& row);
// The same for a letter square only: a reference to a black square names no
// square an answer letter can use.
bool LetterSquareInGrid(const PuzzleRecord& record, int reference, int& column, int& row);
// AnswerMap entry n, or 0 when n is not 1..3200.
int AnswerEntry(const PuzzleRecord& record, int index);

// The clue label: "A" to "Z" for 1 to 26, "a" to "e" for 27 to 31.
char ClueLabel(int clue);
// The number of clues: consecutive non-zero entries 101, 102, ... (at most 31).
int ClueCount(const PuzzleRecord& record);
// The letters of an answer: positions 1.. up to the first 0 entry, at most 31.
int AnswerLength(const PuzzleRecord& record, int clue);

std::string ClueText(const PuzzleRecord& record, int clue);
void SetClueText(PuzzleRecord& record, int clue, const std::string& text);  // cut to 60

// Square numbers: rows from the top, columns from the left, every square whose
// SolutionGrid byte is not 219 numbered from 1. Black squares get 0.
struct SquareNumbering {
  int16_t Number[MaxColumns + 1][MaxRows + 1] = {};
};
SquareNumbering NumberSquares(const PuzzleRecord& record);
