// QUILLVANE's state for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include "puzzle/file.h"
#include "puzzle/record.h"

// Screen metrics, fixed at start-up: every rectangle on screen is a multiple
// of CellWidth (W) and CellHeight (H) plus pixel offsets.
struct ScreenMetrics {
  int CellWidth = 0;
  int CellHeight = 0;
  int TextInset = 0;   // a default-font letter inside a cell
  int LabelInset = 0;  // a triplex caption below a button's top edge
};
extern ScreenMetrics Metrics;

// The main flags, the current puzzle and its file.
struct ProgramState {
  bool ProgramRunning = false;
  bool PuzzleChosen = false;
  bool PuzzleLoaded = false;
  std::string PuzzleName;  // at most 12 characters
  PuzzleRecord Puzzle;
  PuzzleFile File;
};
extern ProgramState Program;

// Where the grid sits on the main screen, and the board's counters.
struct GridPlacement {
  int Columns = 0;
  int Rows = 0;
  int GridOffsetX = 0;
  int GridOffsetY = 0;
  int GridLeft = 0;
  int GridTop = 0;
  int GridRight = 0;
  int GridBottom = 0;
  int AcrosticLength = 0;
  int LetterSquareCount = 0;
};
extern GridPlacement Board;

// The mouse register block of the last poll: BX buttons, CX x, DX y.
struct MouseStateBlock {
  uint16_t AX = 0;
  uint16_t Buttons = 0;
  uint16_t PointerX = 0;
  uint16_t PointerY = 0;
};
extern MouseStateBlock MouseState;

// Cuts a string to a fixed capacity, as every string of the program is.
std::string Cut(const std::string& text, size_t capacity);
