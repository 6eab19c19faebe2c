// Packing a drawn sheet into a one-bit bitmap, as drawn or turned for
// portrait paper.
#include "platform/printer/page_bitmap.h"

#include <algorithm>

InkBitmap BlankInkBitmap(int width, int height) {
  InkBitmap bitmap;
  bitmap.width = width > 0 ? width : 0;
  bitmap.height = height > 0 ? height : 0;
  bitmap.stride = (bitmap.width + 7) / 8;
  bitmap.bits.assign(static_cast<size_t>(bitmap.stride) * static_cast<size_t>(bitmap.height), 0);
  return bitmap;
}

InkBitmap PackSheet(const Surface& sheet) {
  InkBitmap bitmap = BlankInkBitmap(sheet.width, sheet.height);
  for (int y = 0; y < bitmap.height; ++y) {
    const uint8_t* source = sheet.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(sheet.width);
    uint8_t* row = bitmap.bits.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.stride);
    for (int x = 0; x < bitmap.width; ++x)
      if (source[x] != 0) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
  }
  return bitmap;
}

// The sheet is read in its own order, row by row; only inked pixels are
// written, so a mostly blank sheet costs little more than one pass over it.
InkBitmap PackSheetTurned(const Surface& sheet) {
  InkBitmap paper = BlankInkBitmap(sheet.height, sheet.width);
  const size_t stride = static_cast<size_t>(paper.stride);
  for (int y = 0; y < sheet.height; ++y) {
    const uint8_t* source = sheet.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(sheet.width);
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (y & 7));
    uint8_t* column = paper.bits.data() + static_cast<size_t>(y >> 3);
    for (int x = 0; x < sheet.width; ++x)
      if (source[x] != 0) column[static_cast<size_t>(sheet.width - 1 - x) * stride] |= mask;
  }
  return paper;
}

void WidenInk(InkBitmap& bitmap, int reach) {
  if (reach <= 0 || bitmap.width == 0) return;
  const size_t stride = static_cast<size_t>(bitmap.stride);
  std::vector<uint8_t> row(stride);
  for (int y = 0; y < bitmap.height; ++y) {
    uint8_t* bits = bitmap.bits.data() + static_cast<size_t>(y) * stride;
    std::copy(bits, bits + stride, row.begin());
    for (int step = 1; step <= reach; ++step) {
      // The row shifted one pixel right (x + 1) and one left (x - 1), byte
      // by byte, carrying bits across byte boundaries.
      for (size_t b = 0; b < stride; ++b) {
        const unsigned right = (row[b] >> step) | (b > 0 ? (row[b - 1] << (8 - step)) : 0u);
        const unsigned left = (row[b] << step) | (b + 1 < stride ? (row[b + 1] >> (8 - step)) : 0u);
        bits[b] = static_cast<uint8_t>(bits[b] | right | left);
      }
    }
  }
  // Bits behind the last pixel stay clear.
  const int spare = bitmap.stride * 8 - bitmap.width;
  if (spare > 0)
    for (int y = 0; y < bitmap.height; ++y)
      bitmap.bits[static_cast<size_t>(y) * stride + stride - 1] &= static_cast<uint8_t>(0xFF << spare);
  // Then down and up: each row takes the ink of its neighbours as they were.
  std::vector<uint8_t> original = bitmap.bits;
  for (int y = 0; y < bitmap.height; ++y) {
    uint8_t* bits = bitmap.bits.data() + static_cast<size_t>(y) * stride;
    for (int d = -reach; d <= reach; ++d) {
      const int from = y + d;
      if (d == 0 || from < 0 || from >= bitmap.height) continue;
      const uint8_t* source = original.data() + static_cast<size_t>(from) * stride;
      for (size_t b = 0; b < stride; ++b) bits[b] |= source[b];
    }
  }
}

int InkedBytes(const InkBitmap& bitmap, int y) {
  const uint8_t* row = bitmap.Row(y);
  int length = bitmap.stride;
  while (length > 0 && row[length - 1] == 0) --length;
  return length;
}
