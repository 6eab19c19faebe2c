// Rectangles, bars and filled polygons.
#include <algorithm>
#include <vector>

#include "platform/graphics/graph_state.h"

namespace {

// The outline of a rectangle in absolute coordinates. Thick horizontal edges
// reach one pixel further at each end, and as far as the pen reaches on a
// printed sheet, so that the corners are square.
void RectangleOutline(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int reach = Graph.thickness == ThickWidth ? 1 : 0;
  const PenReach pen = CurrentPenReach();
  StyledLine(x1 - reach - pen.left, y1, x2 + reach + pen.right, y1);
  StyledLine(x1 - reach - pen.left, y2, x2 + reach + pen.right, y2);
  StyledLine(x1, y1, x1, y2);
  StyledLine(x2, y1, x2, y2);
}

// Sorted crossings of the polygon's edges with row y. An edge counts on the
// rows from its upper end to the row before its lower end, so that a vertex
// shared by two edges is counted once; the bottom row of the polygon takes the
// edges ending there instead, so that the fill reaches it.
void RowCrossings(const std::vector<PointType>& p, int y, bool bottomRow, std::vector<int>& xs) {
  xs.clear();
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    const PointType& a = p[i];
    const PointType& b = p[(i + 1) % n];
    if (a.y == b.y) continue;
    const PointType& top = a.y < b.y ? a : b;
    const PointType& bottom = a.y < b.y ? b : a;
    const bool counts = bottomRow ? (y > top.y && y <= bottom.y) : (y >= top.y && y < bottom.y);
    if (!counts) continue;
    // x at row y, rounded to the nearest pixel.
    const long num = long(y - top.y) * (bottom.x - top.x);
    const long den = bottom.y - top.y;
    const long offset = num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
    xs.push_back(top.x + int(offset));
  }
  std::sort(xs.begin(), xs.end());
}

}  // namespace

void Rectangle(int x1, int y1, int x2, int y2) {
  if (!Graph.open) return;
  const int ox = Graph.view.x1, oy = Graph.view.y1;
  RectangleOutline(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
}

void Bar(int x1, int y1, int x2, int y2) {
  if (!Graph.open) return;
  const int ox = Graph.view.x1, oy = Graph.view.y1;
  FillPatternRect(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
}

// The front face is a bar with an outline; a depth draws the side (and with
// top the top) receding up and to the right, rising three quarters of the
// depth.
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top) {
  if (!Graph.open) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Bar(x1, y1, x2, y2);
  Rectangle(x1, y1, x2, y2);
  if (depth <= 0) return;
  const int rise = depth * 3 / 4;
  Line(x2, y2, x2 + depth, y2 - rise);
  Line(x2 + depth, y2 - rise, x2 + depth, y1 - rise);
  if (top) {
    Line(x1, y1, x1 + depth, y1 - rise);
    Line(x1 + depth, y1 - rise, x2 + depth, y1 - rise);
    Line(x2, y1, x2 + depth, y1 - rise);
  }
}

// Fills the polygon (closed from the last point back to the first) with the
// fill pattern, then outlines it in the drawing colour. An axis-aligned
// rectangle fills every pixel from its first corner to its last, edges
// included.
void FillPoly(int count, const PointType* points) {
  if (!Graph.open) return;
  if (count < 2 || points == nullptr) {
    Graph.result = grError;
    return;
  }
  std::vector<PointType> p(points, points + count);
  for (PointType& q : p) {
    q.x += Graph.view.x1;
    q.y += Graph.view.y1;
  }
  int top = p[0].y, bottom = p[0].y;
  for (const PointType& q : p) {
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
  }
  std::vector<int> xs;
  for (int y = std::max(top, Graph.clip.y1); y <= std::min(bottom, Graph.clip.y2); ++y) {
    RowCrossings(p, y, y == bottom, xs);
    for (size_t i = 0; i + 1 < xs.size(); i += 2) FillPatternSpan(xs[i], xs[i + 1], y);
  }
  TouchSurface();
  for (int i = 0; i < count; ++i) {
    const PointType& a = p[i];
    const PointType& b = p[(i + 1) % count];
    StyledLine(a.x, a.y, b.x, b.y);
  }
}
