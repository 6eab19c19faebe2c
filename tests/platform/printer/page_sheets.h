// Test sheets for the printer encoders: ink patterns whose every pixel the
// decoded printer streams must give back.
#pragma once

#include <cstdint>

#include "platform/graphics/device.h"
#include "platform/printer/page_bitmap.h"

namespace pagesheets {

// A sheet of odd size with lines, a solid block, single dots at the edges
// and a sprinkle of pseudo-random dots; held a byte a pixel, or packed as a
// two-colour device holds it.
inline Surface PatternSheet(int width, int height, bool packed = false) {
  Surface s = BlankSurface(width, height, packed);
  auto set = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height) StorePixel(s, x, y, 1);
  };
  for (int x = 0; x < width; ++x) set(x, height / 3);
  for (int y = 0; y < height; ++y) set(width / 5, y);
  for (int y = 10; y < 40; ++y)
    for (int x = 30; x < 90; ++x) set(x, y);
  set(0, 0);
  set(width - 1, 0);
  set(0, height - 1);
  set(width - 1, height - 1);
  uint32_t seed = 12345;
  for (int i = 0; i < width * height / 50; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % static_cast<uint32_t>(width));
    seed = seed * 1103515245u + 12345u;
    const int y = static_cast<int>((seed >> 8) % static_cast<uint32_t>(height));
    StorePixel(s, x, y, static_cast<uint8_t>(1 + (seed >> 28)));  // any ink colour
  }
  return s;
}

// The sheet turned onto portrait paper, worked out pixel by pixel: paper
// row v is sheet column width - 1 - v, paper column u is sheet row u.
inline bool PaperInk(const Surface& sheet, int u, int v) {
  return sheet.Pixel(sheet.width - 1 - v, u) != 0;
}

// Number of pixels where a decoded paper bitmap and the turned sheet differ.
inline int PaperDifferences(const Surface& sheet, const InkBitmap& paper) {
  if (paper.width != sheet.height || paper.height != sheet.width) return -1;
  int differences = 0;
  for (int v = 0; v < paper.height; ++v)
    for (int u = 0; u < paper.width; ++u) differences += paper.Ink(u, v) != PaperInk(sheet, u, v);
  return differences;
}

}  // namespace pagesheets
