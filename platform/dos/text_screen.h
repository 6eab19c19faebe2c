// The text screen as a DOS machine holds it: 80 x 25 cells of a code page 437
// character and a colour attribute. A child program run on a terminal writes
// to it; its output, with the terminal sequences the text screen's own
// routines send (cursor placement, colours, clearing), is fed in here, and
// the screen devices show the cells while graphics is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int TextColumns = 80;
constexpr int TextRows = 25;

struct TextScreenCells {
  uint8_t chars[TextRows][TextColumns] = {};
  uint8_t attrs[TextRows][TextColumns] = {};  // foreground in bits 0-3, background in 4-6
  int row = 0;      // cursor, from 0
  int column = 0;
  uint8_t attribute = 0x07;
  uint64_t version = 0;  // raised by every change
  // The console font's height the adapter shows the cells with: 16 lines
  // (VGA), or 8. Set by whoever sets up the machine.
  int fontHeight = 16;
  // The interpreter's state between two pieces of output.
  std::string pending;  // an unfinished escape sequence or UTF-8 character
};

TextScreenCells& ShownTextScreen();
// Light gray blanks on black, the cursor at the top left: the screen a mode
// change leaves.
void ResetTextScreen(TextScreenCells& screen);
// Takes in terminal output: UTF-8 text, CR, LF, BS, TAB and the CSI
// sequences H, f, J, K, m and the cursor moves A to D; other escape
// sequences (other CSI sequences, window titles, character set choices)
// are skipped whole.
void FeedTextScreen(TextScreenCells& screen, const char* bytes, size_t size);
// The text of one row, trailing blanks removed (for tests and captures).
std::string TextScreenRow(const TextScreenCells& screen, int row);
