// Packing sheets into one-bit bitmaps.
#include <gtest/gtest.h>

#include "platform/printer/page_bitmap.h"
#include "tests/platform/printer/page_sheets.h"

namespace {

// 37 pixels need five bytes a row, four whole ones and five bits of the fifth, so the stride is 5
// and the low three bits (0x07) of byte 4 are padding.
TEST(PackSheet, EveryColourButPaperIsInk) {
  // Runs once with a byte a pixel and once packed; the pattern uses several ink colours, so every
  // nonzero pixel must become a set bit.
  for (bool packed : {false, true}) {
    const Surface sheet = pagesheets::PatternSheet(37, 11, packed);
    const InkBitmap bitmap = PackSheet(sheet);
    ASSERT_EQ(bitmap.width, 37);
    ASSERT_EQ(bitmap.stride, 5);
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 37; ++x) EXPECT_EQ(bitmap.Ink(x, y), sheet.Pixel(x, y) != 0) << x << "," << y << packed;
    // Bits behind the last pixel of a row stay clear.
    for (int y = 0; y < 11; ++y) EXPECT_EQ(bitmap.Row(y)[4] & 0x07, 0);
  }
}

TEST(PackSheetTurned, TopEdgeRunsAlongThePapersLeftEdge) {
  Surface sheet;
  sheet.width = 30;
  sheet.height = 20;
  sheet.pixels.assign(600, 0);
  struct Case {
    int x, y;  // on the sheet
    int u, v;  // on the paper
  };
  // Each corner and one inner dot, with where each must land: sheet (7, 3) goes to paper column 3,
  // row 30 - 1 - 7 = 22.
  const Case cases[] = {{0, 0, 0, 29}, {29, 0, 0, 0}, {0, 19, 19, 29}, {29, 19, 19, 0}, {7, 3, 3, 22}};
  for (const Case& c : cases) sheet.pixels[c.y * 30 + c.x] = 1;
  const InkBitmap paper = PackSheetTurned(sheet);
  ASSERT_EQ(paper.width, 20);
  ASSERT_EQ(paper.height, 30);
  int inked = 0;
  for (int v = 0; v < 30; ++v)
    for (int u = 0; u < 20; ++u) inked += paper.Ink(u, v);
  // Exactly five set bits means the turn inked nothing besides the five dots.
  EXPECT_EQ(inked, 5);
  for (const Case& c : cases) EXPECT_TRUE(paper.Ink(c.u, c.v)) << c.x << "," << c.y;
  EXPECT_EQ(pagesheets::PaperDifferences(sheet, paper), 0);
  for (bool packed : {false, true}) {
    const Surface pattern = pagesheets::PatternSheet(203, 77, packed);
    EXPECT_EQ(pagesheets::PaperDifferences(pattern, PackSheetTurned(pattern)), 0) << packed;
  }
}

TEST(InkedBytes, StopsAtTheLastInkedByte) {
  InkBitmap bitmap = BlankInkBitmap(40, 3);
  // Width 40 gives a stride of 5; row 0 has no ink, row 1 has ink in byte 2, and row 2 only in the
  // lowest bit of its last byte, so the counts are 0, 3 and 5.
  bitmap.bits[1 * 5 + 2] = 0x10;
  bitmap.bits[2 * 5 + 4] = 0x01;
  EXPECT_EQ(InkedBytes(bitmap, 0), 0);
  EXPECT_EQ(InkedBytes(bitmap, 1), 3);
  EXPECT_EQ(InkedBytes(bitmap, 2), 5);
}

}  // namespace
