// The state of one printer utility run: the command line's puzzle name and
// switches, the page counter, the puzzle and the graphics pages' measures.
#pragma once

#include <cstdint>
#include <string>

#include "printutil/profile.h"
#include "puzzle/record.h"

struct PrintOptions {
  bool AnyOption = false;
  bool Manuscript = false;    // /M
  bool NumberedGrid = false;  // /N
  bool Solution = false;      // /S
  bool OnePage = false;       // /1
};

struct PrintRun {
  const BuildProfile* Profile = &Qlv2hpljProfile;
  std::string PuzzleName;  // up to 23 characters; ends in .QLV once checked
  PrintOptions Options;
  int16_t PageNumber = 0;  // one counter for every page of the run
  PuzzleRecord Puzzle;
  int16_t PrintCellWidth = 0;  // W and H of a grid square, device pixels
  int16_t PrintCellHeight = 0;
  // The number printed in each letter square, filled by the numbered grid.
  int16_t SquareNumbers[MaxColumns + 1][MaxRows + 1] = {};
};

extern PrintRun Printing;

// Puts the run back to its start for a profile.
void StartPrintRun(const BuildProfile& profile);
// The puzzle's name as pages show it: PuzzleName less its last four characters.
std::string PrintedPuzzleName();
// The square a cell reference names, when it lies inside the puzzle's grid.
bool PrintedSquare(int reference, int& column, int& row);
