// ESC/P raster sheets, read back by simulating the print head, and compared
// with the sheet drawn.
#include <gtest/gtest.h>

#include <string>

#include "platform/printer/page_escp.h"
#include "tests/platform/printer/page_sheets.h"
#include "tests/support/printer_streams.h"

namespace {

using namespace printerstreams;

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
