// PCL raster sheets: see page_pcl.h for the commands chosen and why.
#include "platform/printer/page_pcl.h"

#include <algorithm>

namespace {

const std::string Esc = "\x1b";

std::string Number(int n) { return std::to_string(n); }

}  // namespace

std::string PclJobStart() {
  // Reset; page size 2 = letter; orientation 0 = portrait; top margin 0 lines,
  // so that vertical positions count from the top of the logical page.
  return Esc + "E" + Esc + "&l2A" + Esc + "&l0O" + Esc + "&l0E";
}

std::string PclSheetStart(const InkBitmap& paper, const PclOptions& options) {
  // Cursor to (0, TopDots) in dots, 300 dpi raster, start at the cursor.
  std::string out = Esc + "*p0x" + Number(options.TopDots) + "Y" + Esc + "*t300R";
  if (options.PackBits) out += Esc + "*r" + Number(paper.width) + "S" + Esc + "*b2M";
  out += Esc + "*r1A";
  return out;
}

std::string PclRows(const InkBitmap& paper, int first, int last, const PclOptions& options) {
  std::string out;
  first = std::max(first, 0);
  last = std::min(last, paper.height);
  for (int y = first; y < last; ++y) {
    const int length = InkedBytes(paper, y);
    const std::string data = options.PackBits
                                 ? PackBits(paper.Row(y), length)
                                 : std::string(reinterpret_cast<const char*>(paper.Row(y)), static_cast<size_t>(length));
    // A row shorter than the raster is filled with paper by the printer.
    out += Esc + "*b" + Number(static_cast<int>(data.size())) + "W";
    out += data;
  }
  return out;
}

std::string PclSheetEnd() { return Esc + "*rB" + "\x0c"; }

std::string PclJobEnd() { return Esc + "E"; }

std::string PackBits(const uint8_t* data, int size) {
  std::string out;
  int i = 0;
  while (i < size) {
    int run = 1;
    while (i + run < size && run < 128 && data[i + run] == data[i]) ++run;
    if (run >= 2) {
      out += static_cast<char>(257 - run);
      out += static_cast<char>(data[i]);
      i += run;
      continue;
    }
    // A literal group runs up to the next pair of equal bytes.
    int length = 1;
    while (i + length < size && length < 128 &&
           !(i + length + 1 < size && data[i + length] == data[i + length + 1]))
      ++length;
    out += static_cast<char>(length - 1);
    out.append(reinterpret_cast<const char*>(data + i), static_cast<size_t>(length));
    i += length;
  }
  return out;
}
