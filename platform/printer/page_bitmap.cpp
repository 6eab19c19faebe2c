// Packing a drawn sheet into a one-bit bitmap, as drawn or turned for
// portrait paper.
#include "platform/printer/page_bitmap.h"

#include <algorithm>
#include <cstddef>

InkBitmap BlankInkBitmap(int width, int height) {
  InkBitmap bitmap;
  bitmap.width = width > 0 ? width : 0;
  bitmap.height = height > 0 ? height : 0;
  bitmap.stride = (bitmap.width + 7) / 8;
  bitmap.bits.assign(static_cast<size_t>(bitmap.stride) * static_cast<size_t>(bitmap.height), 0);
  return bitmap;
}

namespace {

// Calls ink(x) for every inked pixel of row y, left to right; a packed row
// is read a byte at a time, so blank stretches cost little.
template <class Ink>
void ForEachInk(const Surface& sheet, int y, Ink ink) {
  if (sheet.packed) {
    const uint8_t* row = sheet.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(sheet.stride);
    for (int i = 0; i < sheet.stride; ++i) {
      const uint8_t byte = row[i];
      if (byte == 0) continue;
      for (int bit = 0; bit < 8; ++bit)
        if (byte & (0x80 >> bit) && i * 8 + bit < sheet.width) ink(i * 8 + bit);
    }
    return;
  }
  const uint8_t* row = sheet.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(sheet.width);
  for (int x = 0; x < sheet.width; ++x)
    if (row[x] != 0) ink(x);
}

}  // namespace

InkBitmap PackSheet(const Surface& sheet) {
  InkBitmap bitmap = BlankInkBitmap(sheet.width, sheet.height);
  if (sheet.packed && sheet.stride == bitmap.stride) {
    // Already the bitmap's layout.
    std::copy(sheet.pixels.begin(), sheet.pixels.begin() + static_cast<std::ptrdiff_t>(bitmap.bits.size()),
              bitmap.bits.begin());
    return bitmap;
  }
  for (int y = 0; y < bitmap.height; ++y) {
    uint8_t* row = bitmap.bits.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.stride);
    ForEachInk(sheet, y, [row](int x) { row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7)); });
  }
  return bitmap;
}

// The sheet is read in its own order, row by row; only inked pixels are
// written, so a mostly blank sheet costs little more than one pass over it.
InkBitmap PackSheetTurned(const Surface& sheet) {
  InkBitmap paper = BlankInkBitmap(sheet.height, sheet.width);
  const size_t stride = static_cast<size_t>(paper.stride);
  for (int y = 0; y < sheet.height; ++y) {
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (y & 7));
    uint8_t* column = paper.bits.data() + static_cast<size_t>(y >> 3);
    const int last = sheet.width - 1;
    ForEachInk(sheet, y, [&](int x) { column[static_cast<size_t>(last - x) * stride] |= mask; });
  }
  return paper;
}

int InkedBytes(const InkBitmap& bitmap, int y) {
  const uint8_t* row = bitmap.Row(y);
  int length = bitmap.stride;
  while (length > 0 && row[length - 1] == 0) --length;
  return length;
}
