// Image blocks: saving a rectangle of the surface and putting it back.
#include <algorithm>
#include <cstdlib>

#include "platform/graphics/graph_state.h"

namespace {

constexpr int HeaderBytes = 4;

void WriteU16(uint8_t* at, int value) {
  at[0] = uint8_t(value & 0xFF);
  at[1] = uint8_t((value >> 8) & 0xFF);
}

int ReadU16(const uint8_t* at) { return at[0] | (at[1] << 8); }

}  // namespace

unsigned ImageSize(int x1, int y1, int x2, int y2) {
  const unsigned w = unsigned(std::abs(x2 - x1)) + 1;
  const unsigned h = unsigned(std::abs(y2 - y1)) + 1;
  return HeaderBytes + w * h;
}

// Coordinates are relative to the viewport; pixels beyond the surface read
// as 0. The block must hold ImageSize bytes.
void GetImage(int x1, int y1, int x2, int y2, void* block) {
  if (!Graph.open || block == nullptr) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  uint8_t* out = static_cast<uint8_t*>(block);
  WriteU16(out, w - 1);
  WriteU16(out + 2, h - 1);
  out += HeaderBytes;
  const Surface& s = Graph.surface;
  const int ax = x1 + Graph.view.x1, ay = y1 + Graph.view.y1;
  for (int row = 0; row < h; ++row) {
    const int y = ay + row;
    uint8_t* dst = out + size_t(row) * size_t(w);
    if (y < 0 || y >= s.height) {
      std::fill(dst, dst + w, uint8_t(0));
      continue;
    }
    for (int col = 0; col < w; ++col) {
      const int x = ax + col;
      dst[col] = (x >= 0 && x < s.width) ? s.Pixel(x, y) : 0;
    }
  }
}

// Puts a block with its top-left corner at (x, y) of the viewport, clipped.
// NormalPut copies; XORPut combines with what is there.
void PutImage(int x, int y, const void* block, int op) {
  if (!Graph.open || block == nullptr) return;
  if (op != NormalPut && op != XORPut) {
    Graph.result = grError;
    return;
  }
  const uint8_t* in = static_cast<const uint8_t*>(block);
  const int w = ReadU16(in) + 1, h = ReadU16(in + 2) + 1;
  in += HeaderBytes;
  const int ax = x + Graph.view.x1, ay = y + Graph.view.y1;
  const ClipRect& c = Graph.clip;
  const int firstCol = std::max(0, c.x1 - ax), lastCol = std::min(w - 1, c.x2 - ax);
  const int firstRow = std::max(0, c.y1 - ay), lastRow = std::min(h - 1, c.y2 - ay);
  Surface& s = Graph.surface;
  for (int row = firstRow; row <= lastRow; ++row) {
    const uint8_t* src = in + size_t(row) * size_t(w);
    const int y = ay + row;
    for (int col = firstCol; col <= lastCol; ++col) {
      const int x = ax + col;
      // On a packed surface every value but 0 is ink, in the block too.
      const uint8_t value = s.packed ? uint8_t(src[col] != 0) : src[col];
      StorePixel(s, x, y, op == XORPut ? uint8_t(s.Pixel(x, y) ^ value) : value);
    }
  }
  TouchSurface();
}
