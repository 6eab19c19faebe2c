// Text: metrics of the bitmap and stroked fonts, justification, the current
// position, user character sizes and clipping.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/fonts/font.h"
#include "tests/platform/graphics/graph_fixture.h"

namespace {

class TextTest : public GraphTest {
 protected:
  struct Box {
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
  };
  // The bounding box of every pixel of a value on the surface.
  static Box Ink(int value) {
    Box b;
    const Surface& s = GraphicsSurface();
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        if (Pix(x, y) == value) {
          b.x1 = std::min(b.x1, x);
          b.y1 = std::min(b.y1, y);
          b.x2 = std::max(b.x2, x);
          b.y2 = std::max(b.y2, y);
        }
    return b;
  }
};

TEST_F(TextTest, BitmapFontMetricsScaleWithSize) {
  EXPECT_EQ(TextWidth("M"), 8);
  EXPECT_EQ(TextHeight("M"), 8);
  EXPECT_EQ(TextWidth("HELLO"), 40);
  SetTextStyle(DefaultFont, HorizDir, 3);
  EXPECT_EQ(TextWidth("AB"), 48);
  EXPECT_EQ(TextHeight("AB"), 24);
}

TEST_F(TextTest, BitmapGlyphIsDrawnFromTheTable) {
  SetColor(12);
  OutTextXY(100, 50, "A");
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      const bool ink = Font8x8Glyphs['A'][row] & (0x80 >> col);
      ASSERT_EQ(Pix(100 + col, 50 + row), ink ? 12 : 0) << row << "," << col;
    }
}

struct JustifyCase {
  int horiz, vert;
  int left, top;  // where a 16 x 16 full block lands for the point (100, 100)
};

class BitmapJustifyTest : public TextTest, public ::testing::WithParamInterface<JustifyCase> {};

TEST_P(BitmapJustifyTest, BlockLandsWhereJustificationPutsIt) {
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetTextJustify(GetParam().horiz, GetParam().vert);
  SetColor(9);
  OutTextXY(100, 100, "\xDB");
  const Box b = Ink(9);
  EXPECT_EQ(b.x1, GetParam().left);
  EXPECT_EQ(b.y1, GetParam().top);
  EXPECT_EQ(b.x2 - b.x1, 15);
  EXPECT_EQ(b.y2 - b.y1, 15);
}

INSTANTIATE_TEST_SUITE_P(
    Justify, BitmapJustifyTest,
    ::testing::Values(JustifyCase{LeftText, TopText, 100, 100}, JustifyCase{CenterText, TopText, 92, 100},
                      JustifyCase{RightText, TopText, 84, 100}, JustifyCase{LeftText, CenterText, 100, 92},
                      JustifyCase{LeftText, BottomText, 100, 85}, JustifyCase{CenterText, CenterText, 92, 92}));

TEST_F(TextTest, OutTextAdvancesOnlyWhenLeftJustified) {
  SetViewPort(20, 20, 300, 300, true);
  MoveTo(10, 10);
  OutText("ABC");
  EXPECT_EQ(GetX(), 34);
  EXPECT_EQ(GetY(), 10);
  OutTextXY(0, 0, "XYZ");
  EXPECT_EQ(GetX(), 34);
  SetTextJustify(CenterText, TopText);
  OutText("ABC");
  EXPECT_EQ(GetX(), 34);
  SetTextStyle(TriplexFont, HorizDir, 4);
  SetTextJustify(LeftText, TopText);
  OutText("ABC");
  EXPECT_EQ(GetX(), 34 + TextWidth("ABC"));
}

TEST_F(TextTest, CharacterWithoutGlyphDrawsNothingButTakesItsPlace) {
  SetColor(9);
  OutTextXY(0, 0, "\x01");
  EXPECT_EQ(CountAll(9), 0);
  EXPECT_EQ(TextWidth("\x01"), 8);
  SetTextStyle(TriplexFont, HorizDir, 4);
  OutTextXY(0, 0, "\xDB");
  EXPECT_EQ(CountAll(9), 0);
  EXPECT_EQ(TextWidth("\xDB"), TextWidth(" "));
}

TEST_F(TextTest, StrokedMetricsFollowTheScale) {
  SetTextStyle(TriplexFont, HorizDir, 4);
  const int full = TextWidth("CONSTRUCT");
  EXPECT_EQ(TextHeight("M"), StrokeTextHeight);
  SetTextStyle(TriplexFont, HorizDir, 8);
  EXPECT_EQ(TextWidth("CONSTRUCT"), 2 * full);
  EXPECT_EQ(TextHeight("M"), 2 * StrokeTextHeight);
  SetTextStyle(TriplexFont, HorizDir, 2);
  EXPECT_EQ(TextWidth("CONSTRUCT"), (full + 1) / 2);

  // The small font at size 10 draws one font unit a pixel, with less room
  // above its capitals.
  SetTextStyle(SmallFont, HorizDir, 10);
  EXPECT_EQ(TextHeight("M"), SmallTextHeight);
  EXPECT_EQ(TextWidth(""), 0);
}

TEST_F(TextTest, UserCharSizeScalesUntilTheNextTextStyle) {
  SetTextStyle(TriplexFont, HorizDir, 4);
  const int width = TextWidth("QUILL");
  SetTextStyle(TriplexFont, HorizDir, 1);
  SetUserCharSize(1, 1, 3, 2);
  EXPECT_EQ(TextWidth("QUILL"), width);
  EXPECT_EQ(TextHeight("Q"), (3 * StrokeTextHeight + 1) / 2);
  SetUserCharSize(2, 1, 4, 2);
  EXPECT_EQ(TextWidth("QUILL"), 2 * width);
  SetTextStyle(TriplexFont, HorizDir, 4);
  EXPECT_EQ(TextWidth("QUILL"), width);

  // The small font's user size is relative to its size 4.
  SetTextStyle(SmallFont, HorizDir, 8);
  const int small = TextWidth("Acrostic");
  SetTextStyle(SmallFont, HorizDir, 4);
  SetUserCharSize(2, 1, 1, 1);
  EXPECT_EQ(TextWidth("Acrostic"), small);
  SetUserCharSize(0, 1, 1, 1);
  EXPECT_EQ(GraphResult(), grError);
}

struct StrokeJustifyCase {
  int vert;
  int capTop;  // top of the capital H at scale 1 for the point y = 200
};

class StrokeJustifyTest : public TextTest, public ::testing::WithParamInterface<StrokeJustifyCase> {};

TEST_P(StrokeJustifyTest, CapitalsStandWhereJustificationPutsThem) {
  SetTextStyle(SansSerifFont, HorizDir, 4);
  SetTextJustify(LeftText, GetParam().vert);
  SetColor(9);
  OutTextXY(100, 200, "H");
  const Box b = Ink(9);
  EXPECT_EQ(b.y1, GetParam().capTop);
  EXPECT_EQ(b.y2 - b.y1, StrokeCapHeight);
}

INSTANTIATE_TEST_SUITE_P(Justify, StrokeJustifyTest,
                         ::testing::Values(StrokeJustifyCase{TopText, 200 + StrokeTopLeading},
                                           StrokeJustifyCase{BottomText, 200 - StrokeCapHeight},
                                           StrokeJustifyCase{CenterText, 200 - StrokeCapHeight / 2}));

TEST_F(TextTest, StrokedTextIsCenteredOnThePoint) {
  SetTextStyle(SansSerifFont, HorizDir, 4);
  SetTextJustify(CenterText, CenterText);
  SetColor(9);
  OutTextXY(300, 200, "HH");
  const Box b = Ink(9);
  EXPECT_NEAR((b.x1 + b.x2) / 2.0, 300, 3);
  EXPECT_NEAR((b.y1 + b.y2) / 2.0, 200, 1);
}

TEST_F(TextTest, TextIsClippedToTheViewport) {
  SetViewPort(100, 100, 130, 110, true);
  SetColor(9);
  SetTextStyle(TriplexFont, HorizDir, 6);
  OutTextXY(-10, -5, "WWWW");
  SetTextStyle(DefaultFont, HorizDir, 4);
  OutTextXY(20, 5, "\xDB\xDB");
  const Box b = Ink(9);
  EXPECT_GE(b.x1, 100);
  EXPECT_GE(b.y1, 100);
  EXPECT_LE(b.x2, 130);
  EXPECT_LE(b.y2, 110);
}

TEST_F(TextTest, BadStylesAreRefused) {
  SetTextStyle(7, HorizDir, 1);
  EXPECT_EQ(GraphResult(), grError);
  SetTextJustify(5, TopText);
  EXPECT_EQ(GraphResult(), grError);
  EXPECT_EQ(TextWidth("M"), 8);
}

}  // namespace
