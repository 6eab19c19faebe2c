// The printer utility's run state.
#include "printutil/print_run.h"

#include "puzzle/file.h"

PrintRun Printing;

void StartPrintRun(const BuildProfile& profile) {
  Printing = PrintRun();
  Printing.Profile = &profile;
}

std::string PrintedPuzzleName() { return DisplayName(Printing.PuzzleName); }

bool PrintedSquare(int reference, int& column, int& row) {
  return CellInGrid(Printing.Puzzle, reference, column, row);
}
