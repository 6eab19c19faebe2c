// One-bit pictures of printed sheets: what the printer encoders read.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/device.h"

// Ink and paper, one bit a pixel, row by row, leftmost pixel in bit 7.
struct InkBitmap {
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes a row
  std::vector<uint8_t> bits;

  const uint8_t* Row(int y) const { return bits.data() + static_cast<size_t>(y) * static_cast<size_t>(stride); }
  bool Ink(int x, int y) const { return (Row(y)[x >> 3] & (0x80 >> (x & 7))) != 0; }
};

// A blank bitmap of that size.
InkBitmap BlankInkBitmap(int width, int height);
// The sheet as drawn: every pixel that is not colour 0 is ink.
InkBitmap PackSheet(const Surface& sheet);
// The landscape sheet a quarter turn onto portrait paper, as the paper passes
// through the printer: the sheet's top edge runs along the paper's left edge,
// so paper row v (from the top) is sheet column width - 1 - v and paper
// column u is sheet row u.
InkBitmap PackSheetTurned(const Surface& sheet);
// Bytes of a row up to its last inked byte (0 for a blank row).
int InkedBytes(const InkBitmap& bitmap, int y);
