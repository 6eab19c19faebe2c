// The record's byte layout and the queries built on it.
#include "puzzle/record.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

std::vector<uint8_t> Encode(const PuzzleRecord& record) {
  std::vector<uint8_t> bytes(RecordSize);
  EncodeRecord(record, bytes.data());
  return bytes;
}

struct LayoutCase {
  const char* what;
  std::function<void(PuzzleRecord&)> set;
  int offset;
  std::vector<uint8_t> expected;
};

TEST(RecordLayout, EachFieldLandsAtItsOffset) {
  const std::vector<LayoutCase> cases = {
      {"Columns little-endian", [](PuzzleRecord& r) { r.Columns = 0x0123; }, 0, {0x23, 0x01}},
      {"Rows little-endian", [](PuzzleRecord& r) { r.Rows = 12; }, 2, {12, 0}},
      {"SolutionGrid(1,1)", [](PuzzleRecord& r) { r.SolutionGrid[1][1] = 'Q'; }, 4, {'Q'}},
      {"SolutionGrid(2,3)", [](PuzzleRecord& r) { r.SolutionGrid[2][3] = 'K'; }, 4 + 12 + 2, {'K'}},
      {"SolutionGrid(31,12)", [](PuzzleRecord& r) { r.SolutionGrid[31][12] = BlackSquare; }, 375, {BlackSquare}},
      {"PlayerGrid(1,1)", [](PuzzleRecord& r) { r.PlayerGrid[1][1] = 'A'; }, 376, {'A'}},
      {"PlayerGrid(5,7)", [](PuzzleRecord& r) { r.PlayerGrid[5][7] = 'Z'; }, 376 + 48 + 6, {'Z'}},
      {"CellLinks(1,1)", [](PuzzleRecord& r) { r.CellLinks[1][1] = BlackLink; }, 748, {1, 0}},
      {"CellLinks(3,4)", [](PuzzleRecord& r) { r.CellLinks[3][4] = 0x0C1F; }, 748 + 24 * 2 + 2 * 3, {0x1F, 0x0C}},
      {"CellLinks(31,12)", [](PuzzleRecord& r) { r.CellLinks[31][12] = -2; }, 748 + 24 * 30 + 2 * 11, {0xFE, 0xFF}},
      {"AnswerMap 1", [](PuzzleRecord& r) { r.AnswerMap[1] = 0x0201; }, 1492, {0x01, 0x02}},
      {"AnswerMap 101", [](PuzzleRecord& r) { r.AnswerMap[101] = 3112; }, 1492 + 200, {3112 & 0xFF, 3112 >> 8}},
      {"AnswerMap 3200", [](PuzzleRecord& r) { r.AnswerMap[3200] = 0x7FFF; }, 7890, {0xFF, 0x7F}},
      {"clue 1", [](PuzzleRecord& r) { SetClueText(r, 1, "OX"); }, 7892, {2, 'O', 'X'}},
      {"clue 2", [](PuzzleRecord& r) { SetClueText(r, 2, "Hi"); }, 7892 + 61, {2, 'H', 'i'}},
      {"clue 31 length", [](PuzzleRecord& r) { r.ClueTexts[31].Length = 60; }, 9722, {60}},
      {"last byte of clue 31, the record's last byte",
       [](PuzzleRecord& r) { r.ClueTexts[31].Chars[59] = '!'; }, 9782, {'!'}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    PuzzleRecord record;
    c.set(record);
    const std::vector<uint8_t> bytes = Encode(record);
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(bytes[c.offset + i], c.expected[i]) << "byte " << i;
    // Nothing else is touched: every other byte stays 0.
    for (int i = 0; i < RecordSize; ++i) {
      if (i < c.offset || i >= c.offset + static_cast<int>(c.expected.size())) {
        ASSERT_EQ(bytes[i], 0) << "offset " << i;
      }
    }

    PuzzleRecord back;
    DecodeRecord(bytes.data(), back);
    EXPECT_EQ(Encode(back), bytes);
  }
}

TEST(RecordLayout, ArbitraryBytesRoundTripExactly) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<uint8_t> bytes(RecordSize);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    PuzzleRecord record;
    DecodeRecord(bytes.data(), record);
    // Clue lengths above 60 and the bytes behind each length survive too.
    EXPECT_EQ(Encode(record), bytes);
  }
}

TEST(RecordLayout, DecodeReadsSignedLittleEndian) {
  std::vector<uint8_t> bytes(RecordSize, 0);
  bytes[0] = 0x1F;  // Columns 31
  bytes[2] = 0x08;  // Rows 0x0108
  bytes[3] = 0x01;
  bytes[748 + 24 * 4 + 2 * 2] = 0x34;  // CellLinks(5,3)
  bytes[748 + 24 * 4 + 2 * 2 + 1] = 0x12;
  bytes[1492 + 2 * 3130] = 0x00;  // AnswerMap 3131 = -32768
  bytes[1492 + 2 * 3130 + 1] = 0x80;
  PuzzleRecord record;
  DecodeRecord(bytes.data(), record);
  EXPECT_EQ(record.Columns, 31);
  EXPECT_EQ(record.Rows, 0x0108);
  EXPECT_EQ(record.CellLinks[5][3], 0x1234);
  EXPECT_EQ(record.AnswerMap[3131], -32768);
}

TEST(Record, ClearKeepsTheSizeAndEmptiesEverythingElse) {
  std::vector<uint8_t> bytes(RecordSize, 0x5A);
  PuzzleRecord record;
  DecodeRecord(bytes.data(), record);
  record.Columns = 17;
  record.Rows = 9;
  ClearRecord(record);
  EXPECT_EQ(record.Columns, 17);
  EXPECT_EQ(record.Rows, 9);
  const std::vector<uint8_t> cleared = Encode(record);
  for (int offset = 4; offset < 7892; ++offset) ASSERT_EQ(cleared[offset], 0) << "offset " << offset;
  for (int k = 1; k <= MaxClues; ++k) EXPECT_EQ(ClueText(record, k), "");
}

TEST(Record, SizeValidity) {
  struct Case {
    int columns, rows;
    bool valid;
  };
  const Case cases[] = {
      {10, 7, false}, {10, 8, true},  {10, 12, true}, {10, 13, false}, {10, 0x0108, false},
      {10, -8, false}, {0, 10, false}, {1, 10, true},  {31, 10, true},  {32, 10, false},
      {-1, 10, false}, {0x011F, 10, false},
  };
  for (const Case& c : cases) {
    PuzzleRecord record;
    record.Columns = static_cast<int16_t>(c.columns);
    record.Rows = static_cast<int16_t>(c.rows);
    EXPECT_EQ(RecordSizeValid(record), c.valid) << c.columns << " x " << c.rows;
  }
}

TEST(Record, CellReferencesInsideTheGridOnly) {
  struct Case {
    int columns, rows, reference;
    bool inside;
    int column, row;
  };
  const Case cases[] = {
      {10, 8, 101, true, 1, 1},    {10, 8, 1008, true, 10, 8},  {10, 8, 1009, false, 0, 0},
      {10, 8, 1101, false, 0, 0},  {10, 8, 100, false, 0, 0},   {10, 8, 0, false, 0, 0},
      {10, 8, 1, false, 0, 0},     {10, 8, -101, false, 0, 0},  {31, 12, 3112, true, 31, 12},
      {31, 12, 3113, false, 0, 0}, {31, 12, 3201, false, 0, 0},
      // A damaged size is held to the tables, never beyond them.
      {500, 300, 3112, true, 31, 12}, {500, 300, 3201, false, 0, 0}, {-5, 10, 101, false, 0, 0},
  };
  for (const Case& c : cases) {
    PuzzleRecord record;
    record.Columns = static_cast<int16_t>(c.columns);
    record.Rows = static_cast<int16_t>(c.rows);
    int column = 0, row = 0;
    EXPECT_EQ(CellInGrid(record, c.reference, column, row), c.inside) << c.reference;
    if (c.inside) {
      EXPECT_EQ(column, c.column);
      EXPECT_EQ(row, c.row);
    }
  }
}

TEST(Record, AnswerEntryOutsideTheMapIsZero) {
  PuzzleRecord record;
  for (int n = 1; n <= AnswerMapEntries; ++n) record.AnswerMap[n] = 7;
  EXPECT_EQ(AnswerEntry(record, 1), 7);
  EXPECT_EQ(AnswerEntry(record, 3200), 7);
  EXPECT_EQ(AnswerEntry(record, 0), 0);
  EXPECT_EQ(AnswerEntry(record, -1), 0);
  EXPECT_EQ(AnswerEntry(record, 3201), 0);
}

TEST(Record, ClueLabels) {
  const std::pair<int, char> cases[] = {{1, 'A'}, {2, 'B'}, {26, 'Z'}, {27, 'a'}, {31, 'e'}};
  for (auto [clue, label] : cases) EXPECT_EQ(ClueLabel(clue), label) << clue;
}

TEST(Record, ClueCountStopsAtTheFirstGap) {
  PuzzleRecord record;
  EXPECT_EQ(ClueCount(record), 0);
  record.AnswerMap[101] = 101;
  record.AnswerMap[102] = 102;
  record.AnswerMap[104] = 104;
  EXPECT_EQ(ClueCount(record), 2);
  for (int c = 1; c <= 31; ++c) record.AnswerMap[AnswerIndex(1, c)] = 101;
  record.AnswerMap[132] = 101;  // not a clue: counting stops at 31
  EXPECT_EQ(ClueCount(record), 31);
}

TEST(Record, AnswerLengthStopsAtZeroOrAtThirtyOne) {
  PuzzleRecord record;
  for (int p = 1; p <= 3; ++p) record.AnswerMap[AnswerIndex(p, 4)] = 101;
  record.AnswerMap[AnswerIndex(5, 4)] = 101;  // behind the terminating 0
  EXPECT_EQ(AnswerLength(record, 4), 3);
  for (int p = 1; p <= 31; ++p) record.AnswerMap[AnswerIndex(p, 31)] = 101;
  EXPECT_EQ(AnswerLength(record, 31), 31);
  EXPECT_EQ(AnswerLength(record, 0), 0);
  EXPECT_EQ(AnswerLength(record, 32), 0);
}

TEST(Record, ClueTextsAreCutAndClamped) {
  PuzzleRecord record;
  SetClueText(record, 3, std::string(75, 'x'));
  EXPECT_EQ(record.ClueTexts[3].Length, 60);
  EXPECT_EQ(ClueText(record, 3), std::string(60, 'x'));

  // A damaged length byte never reads past the 60 characters.
  record.ClueTexts[31].Length = 255;
  EXPECT_EQ(ClueText(record, 31).size(), 60u);

  // A shorter text keeps the old bytes behind its length, as the file does.
  SetClueText(record, 3, "Big");
  EXPECT_EQ(ClueText(record, 3), "Big");
  EXPECT_EQ(record.ClueTexts[3].Chars[3], 'x');
  EXPECT_EQ(ClueText(record, 0), "");
  EXPECT_EQ(ClueText(record, 32), "");
}

TEST(Record, SquaresAreNumberedRowByRowSkippingBlackSquares) {
  // 3 columns x 2 rows shown; row 1: A # B, row 2: # C D.
  PuzzleRecord record;
  record.Columns = 3;
  record.Rows = 2;
  const char* rows[] = {"A#B", "#CD"};
  for (int r = 1; r <= 2; ++r) {
    for (int c = 1; c <= 3; ++c) {
      const char ch = rows[r - 1][c - 1];
      record.SolutionGrid[c][r] = ch == '#' ? BlackSquare : static_cast<uint8_t>(ch);
    }
  }
  record.SolutionGrid[2][2] = 0;  // an unset square inside the grid is still numbered
  const SquareNumbering numbering = NumberSquares(record);
  EXPECT_EQ(numbering.Number[1][1], 1);
  EXPECT_EQ(numbering.Number[2][1], 0);
  EXPECT_EQ(numbering.Number[3][1], 2);
  EXPECT_EQ(numbering.Number[1][2], 0);
  EXPECT_EQ(numbering.Number[2][2], 3);
  EXPECT_EQ(numbering.Number[3][2], 4);
  EXPECT_EQ(numbering.Number[4][1], 0);  // outside the grid
  EXPECT_EQ(numbering.Number[1][3], 0);
}

TEST(Record, NumberingHoldsDamagedSizesToTheTables) {
  PuzzleRecord record;
  record.Columns = 0x7FFF;
  record.Rows = 0x0108;
  const SquareNumbering numbering = NumberSquares(record);
  EXPECT_EQ(numbering.Number[31][12], 31 * 12);
  record.Columns = -3;
  record.Rows = 10;
  EXPECT_EQ(NumberSquares(record).Number[1][1], 0);
}

}  // namespace
