// Pixels, spans and lines: the raster routines every drawing operation uses,
// and the pixel and line operations of the interface.
#include <algorithm>
#include <cstdlib>

#include "platform/graphics/graph_state.h"

namespace {

// 8 x 8 fill patterns, aligned to the surface; bit 7 is the leftmost pixel.
struct Pattern {
  uint8_t rows[8];
};
const Pattern SolidPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
const Pattern EmptyPattern{{0, 0, 0, 0, 0, 0, 0, 0}};
// A dot on every other pixel of every other row.
const Pattern CloseDotPattern{{0x55, 0x00, 0x55, 0x00, 0x55, 0x00, 0x55, 0x00}};
// Full rows alternating with empty ones.
const Pattern InterleavePattern{{0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}};

const Pattern& CurrentPattern() {
  switch (Graph.fill.pattern) {
    case EmptyFill: return EmptyPattern;
    case CloseDotFill: return CloseDotPattern;
    case InterleaveFill: return InterleavePattern;
    default: return SolidPattern;
  }
}

// Visits the pixels of a one-pixel Bresenham line from its first end to its
// last.
template <class Visit>
void WalkLine(int x1, int y1, int x2, int y2, Visit visit) {
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    visit(x1, y1);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

}  // namespace

void PlotPixel(int x, int y, uint8_t value) {
  const ClipRect& c = Graph.clip;
  if (x < c.x1 || x > c.x2 || y < c.y1 || y > c.y2) return;
  StorePixel(Graph.surface, x, y, value);
  if (Graph.shapes) Graph.shapes->Span(x, x, y, 0xFF, value);
}

void FillSpan(int x1, int x2, int y, uint8_t value) {
  const ClipRect& c = Graph.clip;
  if (y < c.y1 || y > c.y2) return;
  x1 = std::max(x1, c.x1);
  x2 = std::min(x2, c.x2);
  StoreSpan(Graph.surface, x1, x2, y, value);
  if (Graph.shapes && x1 <= x2) Graph.shapes->Span(x1, x2, y, 0xFF, value);
}

void FillPatternSpan(int x1, int x2, int y) {
  const uint8_t bits = CurrentPattern().rows[y & 7];
  const uint8_t ink = uint8_t(Graph.fill.color);
  if (bits == 0xFF || bits == 0) {
    FillSpan(x1, x2, y, bits ? ink : 0);
    return;
  }
  const ClipRect& c = Graph.clip;
  if (y < c.y1 || y > c.y2) return;
  x1 = std::max(x1, c.x1);
  x2 = std::min(x2, c.x2);
  StorePatternSpan(Graph.surface, x1, x2, y, bits, ink);
  if (Graph.shapes && x1 <= x2) Graph.shapes->Span(x1, x2, y, bits, ink);
}

void FillPatternRect(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, Graph.clip.y1);
  y2 = std::min(y2, Graph.clip.y2);
  for (int y = y1; y <= y2; ++y) FillPatternSpan(x1, x2, y);
  TouchSurface();
}

void ThinLine(int x1, int y1, int x2, int y2, uint8_t value) {
  if (y1 == y2) {
    FillSpan(std::min(x1, x2), std::max(x1, x2), y1, value);
    return;
  }
  if (x1 == x2) {
    const int top = std::max(std::min(y1, y2), Graph.clip.y1);
    const int bottom = std::min(std::max(y1, y2), Graph.clip.y2);
    if (x1 < Graph.clip.x1 || x1 > Graph.clip.x2) return;
    for (int y = top; y <= bottom; ++y) StorePixel(Graph.surface, x1, y, value);
    if (Graph.shapes && top <= bottom) Graph.shapes->Stroke(x1, top, x1, bottom, false, value);
    return;
  }
  const ClipRect& c = Graph.clip;
  if (std::max(x1, x2) < c.x1 || std::min(x1, x2) > c.x2 || std::max(y1, y2) < c.y1 ||
      std::min(y1, y2) > c.y2)
    return;
  WalkLine(x1, y1, x2, y2, [value](int x, int y) { PlotPixel(x, y, value); });
}

PenReach CurrentPenReach() {
  const int w = Graph.geometry.penWidth, h = Graph.geometry.penHeight;
  return {w / 2, h / 2, (w - 1) / 2, (h - 1) / 2};
}

namespace {

// Fills a rectangle clipped to the surface only.
void FillSurfaceRect(int x1, int y1, int x2, int y2, uint8_t value) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Graph.surface.width - 1);
  y2 = std::min(y2, Graph.surface.height - 1);
  for (int y = y1; y <= y2; ++y) StoreSpan(Graph.surface, x1, x2, y, value);
}

}  // namespace

void PenLine(int x1, int y1, int x2, int y2, uint8_t value, PenEnds ends) {
  if (Graph.geometry.penWidth <= 1 && Graph.geometry.penHeight <= 1) {
    ThinLine(x1, y1, x2, y2, value);
    return;
  }
  PenReach pen = CurrentPenReach();
  const ClipRect& c = Graph.clip;
  if (x1 == x2 || y1 == y2) {
    // A level or upright line: the part inside the clip rectangle, widened
    // across, and along too for square ends.
    if (ends == PenEnds::Flush) {
      if (y1 == y2) pen.left = pen.right = 0;
      if (x1 == x2 && y1 != y2) pen.up = pen.down = 0;
    }
    const int left = std::max(std::min(x1, x2), c.x1), right = std::min(std::max(x1, x2), c.x2);
    const int top = std::max(std::min(y1, y2), c.y1), bottom = std::min(std::max(y1, y2), c.y2);
    if (left > right || top > bottom) return;
    FillSurfaceRect(left - pen.left, top - pen.up, right + pen.right, bottom + pen.down, value);
    if (Graph.shapes) Graph.shapes->Stroke(left, top, right, bottom, ends == PenEnds::Square, value);
    return;
  }
  // A slanting line has the pen's whole rectangle at every pixel: square
  // ends. Its pixels inside the clip rectangle are one run.
  bool inside = false;
  int firstX = 0, firstY = 0, lastX = 0, lastY = 0;
  WalkLine(x1, y1, x2, y2, [&](int x, int y) {
    if (x < c.x1 || x > c.x2 || y < c.y1 || y > c.y2) return;
    FillSurfaceRect(x - pen.left, y - pen.up, x + pen.right, y + pen.down, value);
    if (!inside) firstX = x, firstY = y;
    inside = true;
    lastX = x, lastY = y;
  });
  if (Graph.shapes && inside) Graph.shapes->Stroke(firstX, firstY, lastX, lastY, true, value);
}

// A thick line is three one-pixel lines side by side: shifted up and down
// for a line closer to horizontal, left and right otherwise.
void StyledLine(int x1, int y1, int x2, int y2) {
  const uint8_t value = DrawValue();
  PenLine(x1, y1, x2, y2, value, PenEnds::Flush);
  if (Graph.thickness == ThickWidth) {
    if (std::abs(x2 - x1) >= std::abs(y2 - y1)) {
      PenLine(x1, y1 - 1, x2, y2 - 1, value, PenEnds::Flush);
      PenLine(x1, y1 + 1, x2, y2 + 1, value, PenEnds::Flush);
    } else {
      PenLine(x1 - 1, y1, x2 - 1, y2, value, PenEnds::Flush);
      PenLine(x1 + 1, y1, x2 + 1, y2, value, PenEnds::Flush);
    }
  }
  TouchSurface();
}

void PutPixel(int x, int y, int color) {
  if (!Graph.open) return;
  PlotPixel(x + Graph.view.x1, y + Graph.view.y1, uint8_t(color));
  TouchSurface();
}

// Reading is not clipped to the viewport; a pixel beyond the surface reads 0.
int GetPixel(int x, int y) {
  if (!Graph.open) return 0;
  x += Graph.view.x1;
  y += Graph.view.y1;
  if (x < 0 || y < 0 || x >= Graph.surface.width || y >= Graph.surface.height) return 0;
  return Graph.surface.Pixel(x, y);
}

void Line(int x1, int y1, int x2, int y2) {
  if (!Graph.open) return;
  const int ox = Graph.view.x1, oy = Graph.view.y1;
  StyledLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
}

void LineTo(int x, int y) {
  Line(Graph.cpX, Graph.cpY, x, y);
  MoveTo(x, y);
}

void LineRel(int dx, int dy) { LineTo(Graph.cpX + dx, Graph.cpY + dy); }
