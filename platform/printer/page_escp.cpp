// ESC/P raster sheets: see page_escp.h for the passes and commands.
#include "platform/printer/page_escp.h"

#include <algorithm>

namespace {

const std::string Esc = "\x1b";

// The paper moves down to `target` (feed units) in steps of at most 255.
std::string FeedTo(int& position, int target, const EscpOptions& options) {
  std::string out;
  while (position < target) {
    const int step = std::min(target - position, 255);
    out += Esc + (options.Epson24 ? "+" : "3") + static_cast<char>(step) + "\n";
    position += step;
  }
  return out;
}

// The dots of one pass: a column of Pins bits (top pin in bit 7 of the first
// byte) for every paper column; columns of the other parity are left blank
// when `parity` is 0 or 1.
std::string PassData(const InkBitmap& paper, int firstRow, const EscpOptions& options, int parity,
                     int& columns) {
  // This is 3 bytes for 24 pins and 1 for 8 pins. Pin p goes in byte p / 8 of its column, at bit 7
  // - (p & 7).
  const int bytesPerColumn = options.Pins / 8;
  std::string data(static_cast<size_t>(paper.width) * static_cast<size_t>(bytesPerColumn), '\0');
  columns = 0;
  for (int pin = 0; pin < options.Pins; ++pin) {
    const int row = firstRow + pin * options.Interleave;
    // In the last band, pins below the paper's bottom row stay blank.
    if (row >= paper.height) break;
    const uint8_t* bits = paper.Row(row);
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (pin & 7));
    for (int byte = 0; byte < paper.stride; ++byte) {
      if (bits[byte] == 0) continue;
      for (int bit = 0; bit < 8; ++bit) {
        const int column = byte * 8 + bit;
        if (column >= paper.width || !(bits[byte] & (0x80 >> bit))) continue;
        if (parity >= 0 && (column & 1) != parity) continue;
        data[static_cast<size_t>(column * bytesPerColumn + pin / 8)] |= static_cast<char>(mask);
        columns = std::max(columns, column + 1);
      }
    }
  }
  // The data is cut after the last inked column, so the column count sent covers only those
  // columns; a blank pass gives columns 0.
  data.resize(static_cast<size_t>(columns) * static_cast<size_t>(bytesPerColumn));
  return data;
}

}  // namespace

EscpOptions Epson24PinOptions() { return EscpOptions{}; }

EscpOptions Epson9PinOptions() {
  EscpOptions options;
  options.Pins = 8;
  options.Interleave = 2;
  options.RowsPerInch = 144;
  options.FeedUnitsPerInch = 216;
  options.Epson24 = false;
  options.NoAdjacentDots = false;
  return options;
}

std::string EscpJobStart() { return Esc + "@" + Esc + "U\x01" + Esc + "C" + std::string(1, '\0') + "\x0b"; }

int EscpBandCount(const InkBitmap& paper, const EscpOptions& options) {
  const int band = options.Pins * options.Interleave;
  // This rounds up. The 24-pin paper has 3600 rows, giving 3600 / 48 = 75 bands; the 9-pin paper
  // has 1440 rows, giving 1440 / 16 = 90 bands.
  return (paper.height + band - 1) / band;
}

std::string EscpBand(const InkBitmap& paper, int band, const EscpOptions& options, int& position) {
  std::string out;
  for (int pass = 0; pass < options.Interleave; ++pass) {
    const int firstRow = band * options.Pins * options.Interleave + pass;
    if (firstRow >= paper.height) break;
    // For 9 pins the division truncates: row 1 maps to 1 unit (exactly 1.5), and row 16 maps to 24
    // units exactly.
    const int target = firstRow * options.FeedUnitsPerInch / options.RowsPerInch;
    const int parities = options.NoAdjacentDots ? 2 : 1;
    for (int parity = 0; parity < parities; ++parity) {
      int columns = 0;
      const std::string data = PassData(paper, firstRow, options, options.NoAdjacentDots ? parity : -1, columns);
      // A skipped pass sends no feed, so `position` stays behind and the next inked pass's FeedTo
      // covers the whole distance.
      if (columns == 0) continue;
      out += FeedTo(position, target, options);
      out += Esc + (options.Epson24 ? std::string("*\x28") : std::string("L"));
      // The column count goes low byte first.
      out += static_cast<char>(columns & 0xFF);
      out += static_cast<char>(columns >> 8);
      out += data;
      // The carriage return moves no paper; only FeedTo does.
      out += "\r";
    }
  }
  return out;
}

std::string EscpSheetEnd() { return "\x0c"; }

std::string EscpJobEnd() { return Esc + "@"; }
