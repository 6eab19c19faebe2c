// The constructor's rules on the record alone, shared by the constructor and
// the file format readers: the grid a quotation takes, the quotation laid into
// it, and answer letters picked and given back. Nothing here draws.
#pragma once

#include <cstdint>

#include "puzzle/record.h"

// The grid a quotation of n characters is laid into: the size with the
// fewest spare squares (fewer than 80, at least none), fewest rows first,
// then fewest columns. A quotation too short for any size gets the smallest
// grid, 10 x 8. Spare is the number of squares left over.
struct GridSize {
  int Columns = 10;
  int Rows = 8;
  int Spare = 0;
};
GridSize ChooseGridSize(int n);
constexpr int MinQuotation = 24;
constexpr int MaxQuotation = 372;

// Lays a quotation (characters 1..n of `text`, "A".."Z" or a space) into a
// cleared record: half the spare squares black before it, the rest after it,
// a space a black square.
void LayQuotation(PuzzleRecord& record, const uint8_t* text, int n, const GridSize& size);

// The outcome of picking a square for position `count` + 1 of clue `clue`'s
// answer (clue 0: the acrostic).
enum class Pick { Taken, SquareInUse, AnswerFull };
Pick PickSquare(PuzzleRecord& record, int column, int row, int count, int clue);
// Gives back the square of position `position` of clue `clue`'s answer.
void FreePosition(PuzzleRecord& record, int position, int clue);
// The answer index of a position: the acrostic's letter p is clue p's first.
int PickIndex(int position, int clue);
