// The one-page puzzle: the numbered grid at the top of the sheet and the clue
// list below it in two columns, each clue with a row of blanks numbered with
// the squares of its answer; clues that do not fit go on further sheets.
#pragma once

// Draws the numbered grid and the whole clue list, beginning further sheets
// as needed. The last sheet is left open for CloseGraph.
void OnePagePuzzle();
// How many sheets OnePagePuzzle will take on the open device: the same
// layout, measured without drawing.
int OnePageSheetCount();
