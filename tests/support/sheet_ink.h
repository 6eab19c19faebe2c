// Measuring a printed sheet's ink: the gaps between marks, how heavy the
// strokes are, how many separate marks a stretch holds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graphics/device.h"

namespace sheetink {

// One flag a pixel, row by row.
struct InkImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> ink;
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<size_t>(y) * width + x] != 0;
  }
};

inline InkImage FromSurface(const Surface& s) {
  InkImage image{s.width, s.height, {}};
  image.ink.reserve(static_cast<size_t>(s.width) * static_cast<size_t>(s.height));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) image.ink.push_back(s.Pixel(x, y) != 0);
  return image;
}

// A rectangle, corners included.
struct Rect {
  int x1, y1, x2, y2;
};

// The runs of columns of the rectangle that hold ink, left to right, as
// (first, last) columns.
inline std::vector<std::pair<int, int>> InkColumnRuns(const InkImage& image, Rect r) {
  std::vector<std::pair<int, int>> runs;
  for (int x = r.x1; x <= r.x2; ++x) {
    bool inked = false;
    for (int y = r.y1; y <= r.y2 && !inked; ++y) inked = image.At(x, y);
    if (!inked) continue;
    if (!runs.empty() && runs.back().second == x - 1)
      runs.back().second = x;
    else
      runs.push_back({x, x});
  }
  return runs;
}

// Separate marks in the rectangle: groups of ink pixels touching at a side
// or a corner.
inline int Marks(const InkImage& image, Rect r) {
  const int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
  std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
  std::vector<std::pair<int, int>> stack;
  int marks = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) {
      if (!image.At(x, y) || seen[static_cast<size_t>(y - r.y1) * w + (x - r.x1)]) continue;
      ++marks;
      stack.push_back({x, y});
      seen[static_cast<size_t>(y - r.y1) * w + (x - r.x1)] = 1;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < r.x1 || nx > r.x2 || ny < r.y1 || ny > r.y2 || !image.At(nx, ny)) continue;
            uint8_t& s = seen[static_cast<size_t>(ny - r.y1) * w + (nx - r.x1)];
            if (s) continue;
            s = 1;
            stack.push_back({nx, ny});
          }
      }
    }
  return marks;
}

// The shortest run of ink across (along a row) and down (along a column)
// through any ink pixel of the rectangle, a run reaching as far as the ink
// goes, inside the rectangle or not: a stroke drawn with a pen of w x h
// pixels has runs of at least w across and h down everywhere.
struct Weight {
  int across = 0;
  int down = 0;
};
inline Weight ThinnestInk(const InkImage& image, Rect r) {
  Weight thinnest{1 << 30, 1 << 30};
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2;) {
      if (!image.At(x, y)) {
        ++x;
        continue;
      }
      int start = x, end = x;
      while (image.At(start - 1, y)) --start;
      while (image.At(end + 1, y)) ++end;
      thinnest.across = std::min(thinnest.across, end - start + 1);
      x = end + 1;
    }
  for (int x = r.x1; x <= r.x2; ++x)
    for (int y = r.y1; y <= r.y2;) {
      if (!image.At(x, y)) {
        ++y;
        continue;
      }
      int start = y, end = y;
      while (image.At(x, start - 1)) --start;
      while (image.At(x, end + 1)) ++end;
      thinnest.down = std::min(thinnest.down, end - start + 1);
      y = end + 1;
    }
  return thinnest;
}

// Level runs of ink of exactly `length` pixels in the rectangle, counted
// over all its rows.
inline int LevelRunsOf(const InkImage& image, Rect r, int length) {
  int count = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2;) {
      if (!image.At(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 <= r.x2 && image.At(end + 1, y)) ++end;
      count += end - x + 1 == length;
      x = end + 1;
    }
  return count;
}

// Whether the rectangle holds any ink.
inline bool AnyInk(const InkImage& image, Rect r) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (image.At(x, y)) return true;
  return false;
}

}  // namespace sheetink
