// The acrostic as the file formats of other programs carry it, between the
// puzzle record and each format's reader and writer: the quotation's squares,
// the answers as lists of square numbers, the clue texts, the player's
// letters. One routine fills it from a record, one builds a record from it;
// the formats only map it to and from their files.
#pragma once

#include <string>
#include <vector>

#include "puzzle/record.h"

struct InterchangeClue {
  std::string Label;         // as the file names it ("A", "b", "AA")
  std::string Text;          // the clue, UTF-8
  std::vector<int> Squares;  // square numbers (1..) of the answer's letters, in order
};

struct InterchangeAcrostic {
  std::string Title;
  // The quotation grid, row by row: 'A'..'Z' for a letter square, '#' for a
  // black square (a word gap or a punctuation mark), '.' for a place outside
  // the quotation. Columns and Rows are 0 when the file has no grid;
  // Quotation then holds the quotation instead.
  int Columns = 0;
  int Rows = 0;
  std::string Grid;
  // The quotation in reading order: letters, and a blank for each black
  // square (a word gap or a punctuation mark). Filled only without a grid.
  std::string Quotation;
  // The player's letters, one per letter square in reading order: a letter,
  // or a blank for an empty square. May be empty: nothing played.
  std::string Player;
  std::vector<InterchangeClue> Clues;
};

// The letters of the quotation in reading order (square n is letter n - 1).
std::string QuotationLetters(const InterchangeAcrostic& acrostic);
// The label of the clue whose answer uses each square, in reading order;
// empty for a square no answer uses.
std::vector<std::string> SquareLabels(const InterchangeAcrostic& acrostic);
// The answer to a clue spelled from its squares.
std::string AnswerLetters(const InterchangeAcrostic& acrostic, const InterchangeClue& clue);
// False, with the reason, for a grid larger than a puzzle's largest.
bool GridFits(int columns, int rows, std::string& error);

// The acrostic a record holds. False, with the reason, for a record that
// breaks the record's invariants.
bool AcrosticFromRecord(const PuzzleRecord& record, const std::string& title, InterchangeAcrostic& acrostic,
                        std::string& error);

// Builds a record from an acrostic: the grid kept square for square when it
// has a puzzle's shape, otherwise the quotation laid out as the constructor
// lays out a typed one; every answer letter picked on its square as the
// constructor picks it; clue texts cut to the record's length. False, with a
// message that says why and names the number, when it does not fit the
// record; `record` is then unspecified.
bool RecordFromAcrostic(const InterchangeAcrostic& acrostic, PuzzleRecord& record, std::string& error);
