// Small readers of the printers' languages, written from the languages'
// descriptions: a PCL raster reader and an ESC/P print-head simulation. They
// turn a stream back into the pages a printer would put on paper, so tests
// and the printer fuzz target can compare them with the sheets drawn. A
// stream that ends inside a command, or holds a command they do not know,
// is an error, never a read past its end.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printer/page_bitmap.h"

namespace printerstreams {

// TIFF PackBits decoding. False when a run goes past the data's end.
inline bool UnpackBits(const std::string& data, std::string& out) {
  out.clear();
  size_t i = 0;
  while (i < data.size()) {
    const int n = static_cast<signed char>(data[i++]);
    if (n >= 0) {
      const size_t length = static_cast<size_t>(n) + 1;
      if (data.size() - i < length) return false;
      out += data.substr(i, length);
      i += length;
    } else if (n != -128) {
      if (i >= data.size()) return false;
      out += std::string(static_cast<size_t>(1 - n), data[i++]);
    }
  }
  return true;
}

struct PclPage {
  int top = -1;
  int width = 0;  // raster width (ESC*r#S), 0 when not given
  std::vector<std::string> rows;
};

struct PclJob {
  int resets = 0;
  int resolution = 0;
  std::vector<PclPage> pages;
  std::string error;
};

// Reads a PCL stream as a printer would: parameterised escapes, raster rows,
// form feeds.
inline PclJob ReadPcl(const std::string& s) {
  PclJob job;
  PclPage page;
  bool raster = false;
  int compression = 0;
  size_t i = 0;
  auto fail = [&](const std::string& why) {
    job.error = why + " at " + std::to_string(i);
    return job;
  };
  while (i < s.size()) {
    const char c = s[i++];
    if (c == '\x0c') {
      if (raster) return fail("form feed inside raster graphics");
      job.pages.push_back(page);
      page = PclPage();
      continue;
    }
    if (c != '\x1b') return fail("stray byte");
    if (i >= s.size()) return fail("escape at the end");
    if (s[i] == 'E') {
      ++i;
      ++job.resets;
      continue;
    }
    if (s.size() - i < 2) return fail("unfinished escape");
    const char family = s[i++];
    const char group = s[i++];
    for (;;) {
      std::string number;
      while (i < s.size() && number.size() < 9 && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '-'))
        number += s[i++];
      if (i >= s.size()) return fail("unfinished escape");
      const char parameter = s[i++];
      int value = 0;
      try {
        value = number.empty() ? 0 : std::stoi(number);
      } catch (const std::exception&) {
        return fail("bad number");
      }
      const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(parameter)));
      const std::string command = std::string(1, family) + group + key;
      if (command == "*bW") {
        if (!raster) return fail("row outside raster graphics");
        if (value < 0 || s.size() - i < static_cast<size_t>(value)) return fail("row past the end");
        const std::string data = s.substr(i, static_cast<size_t>(value));
        i += static_cast<size_t>(value);
        std::string row = data;
        if (compression == 2 && !UnpackBits(data, row)) return fail("broken packed row");
        page.rows.push_back(row);
      } else if (command == "*bM") {
        compression = value;
      } else if (command == "*rA") {
        raster = true;
      } else if (command == "*rB") {
        raster = false;
      } else if (command == "*rS") {
        page.width = value;
      } else if (command == "*tR") {
        job.resolution = value;
      } else if (command == "*pY") {
        page.top = value;
      } else if (command != "*pX" && command != "&lA" && command != "&lO" && command != "&lE") {
        return fail("unknown command " + command);
      }
      if (std::isupper(static_cast<unsigned char>(parameter))) break;
    }
  }
  if (raster || !page.rows.empty()) return fail("sheet not ended");
  return job;
}

// The rows of a page as a bitmap of the given size; short rows are paper.
inline InkBitmap PclPageBitmap(const PclPage& page, int width, int height) {
  InkBitmap bitmap = BlankInkBitmap(width, height);
  for (int y = 0; y < height && y < static_cast<int>(page.rows.size()); ++y)
    for (int b = 0; b < bitmap.stride && b < static_cast<int>(page.rows[y].size()); ++b)
      bitmap.bits[static_cast<size_t>(y) * bitmap.stride + b] = static_cast<uint8_t>(page.rows[y][b]);
  return bitmap;
}

struct EscpJob {
  std::vector<InkBitmap> pages;
  int resets = 0;
  bool unidirectional = false;
  int pageLengthInches = 0;
  int adjacentDots = 0;  // neighbouring dots of one pin in one ESC * 40 pass
  std::string error;
};

// Paper rows: 360 a inch on the 24-pin, 144 on the 9-pin. The head's
// vertical position is kept in the printer's own units (1/360 or 1/216 in)
// and a dot lands on the nearest paper row.
inline EscpJob ReadEscp(const std::string& s, bool pins24, int width, int height) {
  EscpJob job;
  const int unitsPerInch = pins24 ? 360 : 216;
  const int rowsPerInch = pins24 ? 360 : 144;
  const int pinPitch = unitsPerInch / (pins24 ? 180 : 72);
  InkBitmap page = BlankInkBitmap(width, height);
  int position = 0, spacing = unitsPerInch / 6;
  bool inked = false;
  auto dot = [&](int units, int column) {
    const int row = (units * rowsPerInch * 2 + unitsPerInch) / (unitsPerInch * 2);
    if (row >= height || column >= width) {
      job.error = "dot off the sheet";
      return;
    }
    page.bits[static_cast<size_t>(row) * page.stride + column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
    inked = true;
  };
  size_t i = 0;
  // The next n bytes of the stream, or an error when it ends sooner.
  auto take = [&](size_t n) {
    if (s.size() - i >= n) return true;
    job.error = "stream ends inside a command";
    return false;
  };
  auto byte = [&](size_t at) { return static_cast<unsigned char>(s[at]); };
  while (i < s.size() && job.error.empty()) {
    const unsigned char c = byte(i++);
    if (c == '\r') continue;
    if (c == '\n') {
      position += spacing;
      continue;
    }
    if (c == '\x0c') {
      job.pages.push_back(page);
      page = BlankInkBitmap(width, height);
      position = 0;
      inked = false;
      continue;
    }
    if (c != 0x1b || i >= s.size()) {
      job.error = "stray byte " + std::to_string(c) + " at " + std::to_string(i);
      break;
    }
    const char command = s[i++];
    if (command == '@') {
      ++job.resets;
    } else if (command == 'U') {
      if (!take(1)) break;
      job.unidirectional = s[i++] == 1;
    } else if (command == 'C') {
      if (!take(2)) break;
      if (s[i++] != 0) job.error = "page length in lines";
      job.pageLengthInches = s[i++];
    } else if ((command == '+' && pins24) || (command == '3' && !pins24)) {
      if (!take(1)) break;
      spacing = byte(i++);
    } else if ((command == '*' && pins24 && i < s.size() && s[i] == 40) || (command == 'L' && !pins24)) {
      if (command == '*') ++i;
      if (!take(2)) break;
      const int columns = byte(i) + 256 * byte(i + 1);
      i += 2;
      const int bytes = pins24 ? 3 : 1;
      if (!take(static_cast<size_t>(columns * bytes))) break;
      std::vector<bool> last(24, false);
      for (int column = 0; column < columns; ++column) {
        for (int pin = 0; pin < 8 * bytes; ++pin) {
          const bool on = byte(i + column * bytes + pin / 8) & (0x80 >> (pin % 8));
          if (on) dot(position + pin * pinPitch, column);
          if (pins24 && on && last[pin]) ++job.adjacentDots;
          last[pin] = on;
        }
      }
      i += static_cast<size_t>(columns * bytes);
    } else {
      job.error = std::string("unknown command ESC ") + command;
    }
  }
  if (job.error.empty() && inked) job.error = "sheet not ended";
  return job;
}

}  // namespace printerstreams
