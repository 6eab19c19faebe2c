// ESC/P raster sheets, read back by simulating the print head, and compared
// with the sheet drawn.
#include <gtest/gtest.h>

#include <string>

#include "platform/printer/page_escp.h"
#include "tests/platform/printer/page_sheets.h"

namespace {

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
EscpJob ReadEscp(const std::string& s, bool pins24, int width, int height) {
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
  while (i < s.size() && job.error.empty()) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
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
      job.unidirectional = s[i++] == 1;
    } else if (command == 'C') {
      if (s[i++] != 0) job.error = "page length in lines";
      job.pageLengthInches = s[i++];
    } else if (command == '+' && pins24) {
      spacing = static_cast<unsigned char>(s[i++]);
    } else if (command == '3' && !pins24) {
      spacing = static_cast<unsigned char>(s[i++]);
    } else if ((command == '*' && pins24 && s[i] == 40) || (command == 'L' && !pins24)) {
      if (command == '*') ++i;
      const int columns = static_cast<unsigned char>(s[i]) + 256 * static_cast<unsigned char>(s[i + 1]);
      i += 2;
      const int bytes = pins24 ? 3 : 1;
      std::vector<bool> last(24, false);
      for (int column = 0; column < columns; ++column) {
        for (int pin = 0; pin < 8 * bytes; ++pin) {
          const bool on = static_cast<unsigned char>(s[i + column * bytes + pin / 8]) & (0x80 >> (pin % 8));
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
  if (inked) job.error = "sheet not ended";
  return job;
}

TEST(EscpSheets, PassesReadBackAsTheTurnedSheet) {
  struct Case {
    const char* printer;
    EscpOptions options;
    bool pins24;
  };
  const Case cases[] = {{"24-pin", Epson24PinOptions(), true}, {"9-pin", Epson9PinOptions(), false}};
  // Sizes that leave a part band at the end of the sheet.
  const Surface sheets[] = {pagesheets::PatternSheet(100, 90), pagesheets::PatternSheet(257, 131)};
  for (const Case& c : cases) {
    for (const Surface& sheet : sheets) {
      const InkBitmap paper = PackSheetTurned(sheet);
      std::string stream = EscpJobStart();
      for (int copy = 0; copy < 2; ++copy) {
        int position = 0;
        for (int band = 0; band < EscpBandCount(paper, c.options); ++band)
          stream += EscpBand(paper, band, c.options, position);
        stream += EscpSheetEnd();
      }
      stream += EscpJobEnd();
      const EscpJob job = ReadEscp(stream, c.pins24, paper.width, paper.height);
      ASSERT_EQ(job.error, "") << c.printer;
      EXPECT_EQ(job.resets, 2);
      EXPECT_TRUE(job.unidirectional);
      EXPECT_EQ(job.pageLengthInches, 11);
      EXPECT_EQ(job.adjacentDots, 0) << c.printer;
      ASSERT_EQ(job.pages.size(), 2u);
      for (const InkBitmap& page : job.pages)
        EXPECT_EQ(pagesheets::PaperDifferences(sheet, page), 0) << c.printer << " " << sheet.width;
    }
  }
}

TEST(EscpSheets, BandsAndPaperMovement) {
  // 48 paper rows a band on the 24-pin printer, 16 on the 9-pin one.
  const InkBitmap tall = BlankInkBitmap(10, 100);
  EXPECT_EQ(EscpBandCount(tall, Epson24PinOptions()), 3);
  EXPECT_EQ(EscpBandCount(tall, Epson9PinOptions()), 7);
  // One dot at paper row 15 (the second pass of band 0 on the 9-pin
  // printer, pin 8 of 8): the paper moves 1/216 in to that pass.
  InkBitmap one = BlankInkBitmap(10, 100);
  one.bits[15 * one.stride] = 0x80;
  int position = 0;
  const std::string band = EscpBand(one, 0, Epson9PinOptions(), position);
  EXPECT_EQ(band, std::string("\x1b" "3\x01\n\x1bL\x01\x00\x01\r", 10));
  EXPECT_EQ(position, 1);
  // A blank band sends nothing and does not move the paper yet.
  position = 0;
  EXPECT_EQ(EscpBand(tall, 1, Epson24PinOptions(), position), "");
  EXPECT_EQ(position, 0);
}

}  // namespace
