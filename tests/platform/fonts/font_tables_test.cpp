// The compiled-in font tables: the characters the program draws are there.
#include <gtest/gtest.h>

#include "platform/fonts/font.h"

namespace {

// Codes 33 to 126 each need a glyph with at least one set row; 219 must be solid, the listed box
// and accent codes must exist, and code 1 has no glyph.
TEST(FontTablesTest, BitmapFontHasThePrintableAndBoxCharacters) {
  for (int c = 33; c <= 126; ++c) {
    ASSERT_TRUE(Font8x8HasGlyph[c]) << c;
    int bits = 0;
    for (int row = 0; row < 8; ++row) bits += Font8x8Glyphs[c][row] != 0;
    EXPECT_GT(bits, 0) << "character " << c << " is blank";
  }
  for (int row = 0; row < 8; ++row) EXPECT_EQ(Font8x8Glyphs[219][row], 0xFF);  // the full block
  for (int c : {130, 154, 179, 196, 201, 205, 187, 200, 188}) EXPECT_TRUE(Font8x8HasGlyph[c]) << c;
  EXPECT_FALSE(Font8x8HasGlyph[1]);
}

// For H in each stroked font, the highest and lowest y of its points must equal the cap top and
// the baseline, with points whose x is -128 left out of the bounds; W must advance further than i,
// code 127 has no glyph, and code 200 advances like a blank.
TEST(FontTablesTest, StrokedFontsStandOnTheBaseline) {
  for (const StrokeFontData* font : {&HersheyTriplex, &HersheySansSerif, &HersheySimplex}) {
    const StrokeGlyph* h = FindStrokeGlyph(*font, 'H');
    ASSERT_NE(h, nullptr);
    int top = 100, bottom = -100;
    for (int i = 0; i < h->count; ++i) {
      const int y = font->points[2 * (h->start + i) + 1];
      if (font->points[2 * (h->start + i)] == -128) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    EXPECT_EQ(top, StrokeCapTop);
    EXPECT_EQ(bottom, StrokeBaseline);
    EXPECT_GT(StrokeAdvance(*font, 'W'), StrokeAdvance(*font, 'i'));
    EXPECT_EQ(FindStrokeGlyph(*font, 127), nullptr);
    EXPECT_EQ(StrokeAdvance(*font, 200), StrokeAdvance(*font, ' '));
  }
}

}  // namespace
