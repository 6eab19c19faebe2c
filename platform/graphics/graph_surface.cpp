// Writing pixels into a surface of either kind: a byte a pixel, or packed a
// bit a pixel (see device.h). Coordinates are on the surface; the callers
// clip.
#include <algorithm>
#include <cstring>

#include "platform/graphics/graph_state.h"

namespace {

uint8_t* PackedRow(Surface& s, int y) { return s.pixels.data() + size_t(y) * size_t(s.stride); }

// Pixels x1..x2 of a packed row take the pattern's bits (bit 7 for x & 7 ==
// 0, so an 8-pixel pattern lines up with the bytes).
void PackedSpan(uint8_t* row, int x1, int x2, uint8_t bits) {
  const int first = x1 >> 3, last = x2 >> 3;
  const uint8_t head = uint8_t(0xFF >> (x1 & 7));
  const uint8_t tail = uint8_t(0xFF << (7 - (x2 & 7)));
  if (first == last) {
    const uint8_t mask = head & tail;
    row[first] = uint8_t((row[first] & ~mask) | (bits & mask));
    return;
  }
  row[first] = uint8_t((row[first] & ~head) | (bits & head));
  if (last > first + 1) std::memset(row + first + 1, bits, size_t(last - first - 1));
  row[last] = uint8_t((row[last] & ~tail) | (bits & tail));
}

}  // namespace

Surface BlankSurface(int width, int height, bool packed) {
  Surface s;
  s.width = std::max(width, 0);
  s.height = std::max(height, 0);
  s.packed = packed;
  s.stride = packed ? (s.width + 7) / 8 : s.width;
  s.pixels.assign(size_t(s.stride) * size_t(s.height), 0);
  return s;
}

void StorePixel(Surface& s, int x, int y, uint8_t value) {
  if (!s.packed) {
    s.pixels[size_t(y) * size_t(s.width) + size_t(x)] = value;
    return;
  }
  uint8_t& byte = PackedRow(s, y)[x >> 3];
  const uint8_t bit = uint8_t(0x80 >> (x & 7));
  byte = value ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

void StoreSpan(Surface& s, int x1, int x2, int y, uint8_t value) {
  if (x1 > x2) return;
  if (!s.packed) {
    std::memset(s.pixels.data() + size_t(y) * size_t(s.width) + size_t(x1), value, size_t(x2 - x1 + 1));
    return;
  }
  PackedSpan(PackedRow(s, y), x1, x2, value ? 0xFF : 0);
}

void StorePatternSpan(Surface& s, int x1, int x2, int y, uint8_t bits, uint8_t ink) {
  if (x1 > x2) return;
  if (s.packed) {
    PackedSpan(PackedRow(s, y), x1, x2, ink ? bits : 0);
    return;
  }
  uint8_t* row = s.pixels.data() + size_t(y) * size_t(s.width);
  for (int x = x1; x <= x2; ++x) row[x] = (bits & (0x80 >> (x & 7))) ? ink : 0;
}
