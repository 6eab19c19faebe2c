// Builds a finished puzzle from a plain-text description: its name, the
// acrostic, the quotation and one answer and clue text per clue. Used by the
// sample puzzle builder; everything that would break the record's invariants
// is refused with a message.
//
// The description, one item a line; blank lines and lines starting with '#'
// are skipped:
//
//   name: WILDE                     base name of the puzzle file (WILDE.QLV)
//   acrostic: WILDE EARNEST         what the answers' first letters spell
//   quotation: The truth is rarely  the quotation; several lines are joined
//   quotation: pure and never simple.
//   clue: WALRUS | Tusked sea mammal of the Arctic
//
// In the quotation, letters are kept (in upper case), blanks and dashes
// separate words and every other character is dropped. In the acrostic only
// the letters count.
#pragma once

#include <string>
#include <vector>

#include "puzzle/record.h"

struct AcrosticClue {
  std::string Answer;  // upper-case letters
  std::string Text;    // the clue as printed
};

struct AcrosticSource {
  std::string Name;       // base name, 1 to 8 characters of the name set
  std::string Acrostic;   // upper-case letters
  std::string Quotation;  // upper-case words, one blank between words
  std::vector<AcrosticClue> Clues;
};

// Reads a description. On failure `error` says what and on which line.
bool ParseAcrosticSource(const std::string& text, AcrosticSource& source, std::string& error);

// The grid size for a quotation of `length` characters (blanks included):
// the fewest rows from 8 to 12 at which it fits in 10 to 31 columns.
bool ChooseSampleGrid(int length, int& columns, int& rows);

// Lays the quotation into the grid from the first square on (a word may go
// on at the start of the next row; every square behind the quotation is
// black), gives every answer letter a square of that letter, fills the maps
// and the clue texts. On failure `record` is unspecified and `error` says why.
bool BuildAcrosticPuzzle(const AcrosticSource& source, PuzzleRecord& record, std::string& error);
