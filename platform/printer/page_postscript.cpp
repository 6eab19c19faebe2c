// PostScript sheets: see page_postscript.h.
#include "platform/printer/page_postscript.h"

#include <algorithm>
#include <cstdio>

#include "platform/printer/page_pcl.h"

namespace {

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::string PostScriptJobStart() {
  return "%!PS-Adobe-3.0\r\n"
         "%%Creator: Quillvane printer utility\r\n"
         "%%LanguageLevel: 2\r\n"
         "%%Orientation: Landscape\r\n"
         "%%BoundingBox: 0 0 612 792\r\n"
         "%%Pages: (atend)\r\n"
         "%%EndComments\r\n"
         "%%BeginSetup\r\n"
         "<< /PageSize [612 792] >> setpagedevice\r\n"
         "%%EndSetup\r\n";
}

std::string PostScriptSheetStart(int sheet, const PostScriptPage& page) {
  const std::string n = std::to_string(sheet);
  // 90 rotate 0 -612 translate: a landscape page, 792 x 612 points, on
  // portrait letter paper. Then the sheet's own pixels, y downwards.
  return "%%Page: " + n + " " + n + "\r\n" + "save\r\n" + "90 rotate 0 -612 translate\r\n" + Fixed(page.Left) +
         " " + Fixed(page.Top) + " translate " + Fixed(page.PointsPerPixel) + " " +
         Fixed(-page.PointsPerPixel) + " scale\r\n";
}

std::string PostScriptStrip(const InkBitmap& sheet, int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, sheet.height);
  if (first >= last) return {};
  const uint8_t* begin = sheet.Row(first);
  const size_t size = static_cast<size_t>(last - first) * static_cast<size_t>(sheet.stride);
  if (std::all_of(begin, begin + size, [](uint8_t b) { return b == 0; })) return {};
  // Decode [1 0]: samples of 1 are painted with ink, 0 leaves the paper.
  std::string out = "<< /ImageType 1 /Width " + std::to_string(sheet.width) + " /Height " +
                    std::to_string(last - first) + " /ImageMatrix [1 0 0 1 0 " + std::to_string(-first) +
                    "] /BitsPerComponent 1 /Decode [1 0]\r\n" +
                    "/DataSource currentfile /ASCII85Decode filter /RunLengthDecode filter >> imagemask\r\n";
  out += Ascii85Encode(RunLengthEncode(begin, size));
  out += "\r\n";
  return out;
}

std::string PostScriptSheetEnd() { return "restore showpage\r\n"; }

std::string PostScriptJobEnd(int sheets) {
  return "%%Trailer\r\n%%Pages: " + std::to_string(sheets) + "\r\n%%EOF\r\n";
}

std::string RunLengthEncode(const uint8_t* data, size_t size) {
  // The same run and literal groups as TIFF PackBits, which PackBits makes;
  // it works on at most int-sized pieces, so long data goes in pieces that
  // end on a group boundary.
  std::string out;
  constexpr size_t Piece = 1 << 20;
  for (size_t at = 0; at < size; at += Piece) {
    const int length = static_cast<int>(std::min(Piece, size - at));
    out += PackBits(data + at, length);
  }
  out += static_cast<char>(128);
  return out;
}

std::string Ascii85Encode(const std::string& bytes) {
  std::string out;
  int column = 0;
  auto put = [&](char c) {
    // A line must not begin with "%": spoolers could take it for a comment.
    if (column == 0 && c == '%') out += ' ';
    out += c;
    if (++column == 75) {
      out += "\r\n";
      column = 0;
    }
  };
  size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4) {
    uint32_t word = 0;
    for (int k = 0; k < 4; ++k) word = (word << 8) | static_cast<uint8_t>(bytes[i + k]);
    if (word == 0) {
      put('z');
      continue;
    }
    char group[5];
    for (int k = 4; k >= 0; --k) {
      group[k] = static_cast<char>('!' + word % 85);
      word /= 85;
    }
    for (char c : group) put(c);
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k) word = (word << 8) | (k < rest ? static_cast<uint8_t>(bytes[i + k]) : 0u);
    char group[5];
    for (int k = 4; k >= 0; --k) {
      group[k] = static_cast<char>('!' + word % 85);
      word /= 85;
    }
    for (size_t k = 0; k < rest + 1; ++k) put(group[k]);
  }
  // "~>" must not be split by a line end: put it whole.
  out += "~>";
  return out;
}
