// Packing a drawn sheet into a one-bit bitmap, as drawn or turned for
// portrait paper.
#include "platform/printer/page_bitmap.h"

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

int InkedBytes(const InkBitmap& bitmap, int y) {
  const uint8_t* row = bitmap.Row(y);
  int length = bitmap.stride;
  while (length > 0 && row[length - 1] == 0) --length;
  return length;
}
