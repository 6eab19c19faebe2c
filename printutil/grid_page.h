// The graphics pages of the grid: the numbered grid and the solution.
#pragma once

// Starts a graphics page: the page number goes up by one, and the puzzle's
// name (top left) and the page number (top right) are drawn.
void GraphicsPageHeader();
// Kind 1: the numbered grid, every letter square with its number and the
// label of the clue that uses it (fills Printing.SquareNumbers). Kind 2: the
// solution, every letter square with its letter. The sheet is left open.
void GridPage(int kind);
// The label drawn in a numbered square for a CellLinks value: 64 + v for
// v = value mod 100 up to 26, 70 + v above (1 to 26 give A to Z, 27 to 31 a
// to e, 0 the at sign).
char GridClueLetter(int cellLink);
