// The palette: entries, registers, the background colour and colours as shown.
#include <gtest/gtest.h>

#include "tests/platform/graphics/graph_fixture.h"

namespace {

class PaletteTest : public GraphTest {};

// With the default palette, each of the 16 colours shows as the listed RGB value.
TEST_F(PaletteTest, DefaultsShowTheStandardSixteenColours) {
  const uint32_t standard[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(ShownColour(uint8_t(c)), standard[c]) << "colour " << c;
}

// The background colour repaints colour 0 with that colour's register, so colour 0 shows like
// colour 7 after SetBkColor(7), and SetBkColor(0) brings black back.
TEST_F(PaletteTest, BackgroundColourRepaintsColourZero) {
  SetBkColor(7);
  EXPECT_EQ(GetBkColor(), 7);
  EXPECT_EQ(ShownColour(0), 0xAAAAAAu);
  EXPECT_EQ(ShownColour(7), 0xAAAAAAu);
  SetBkColor(6);
  EXPECT_EQ(ShownColour(0), 0xAA5500u);  // brown's default register, 20
  SetBkColor(0);
  EXPECT_EQ(ShownColour(0), 0x000000u);
}

// After entry 8 takes register 5 and SetRGBPalette blacks out 5, colours 8 and 5 both show black;
// 13 keeps its default, and SetBkColor(7) still repaints colour 0.
TEST_F(PaletteTest, FourHundredEightyLineStartUpMakesEightAndFiveBlack) {
  SetPalette(8, 5);
  SetRGBPalette(5, 0, 0, 0);
  EXPECT_EQ(ShownColour(8), 0x000000u);
  EXPECT_EQ(ShownColour(5), 0x000000u);
  EXPECT_EQ(ShownColour(13), 0xFF55FFu);
  SetBkColor(7);  // the main screen's background is unaffected
  EXPECT_EQ(ShownColour(0), 0xAAAAAAu);
}

// The six-bit components 63, 32 and 1 show as 0xFF, 0x82 and 0x04, so 63 reaches full intensity
// and 32 gives 0x82 rather than 0x80.
TEST_F(PaletteTest, RgbComponentsScaleFromSixBits) {
  SetRGBPalette(7, 63, 32, 1);
  EXPECT_EQ(ShownColour(7), 0xFF8204u);
}

// An entry above 15, a register above 63, an RGB index of 64 and a background above 15 each set
// grError, and colour 3 keeps its default afterwards.
TEST_F(PaletteTest, OutOfRangeArgumentsAreRefused) {
  SetPalette(16, 3);
  EXPECT_EQ(GraphResult(), grError);
  SetPalette(3, 64);
  EXPECT_EQ(GraphResult(), grError);
  SetRGBPalette(64, 1, 1, 1);
  EXPECT_EQ(GraphResult(), grError);
  SetBkColor(16);
  EXPECT_EQ(GraphResult(), grError);
  EXPECT_EQ(ShownColour(3), 0x00AAAAu);
}

// Only the low four bits choose the colour, so 0x1F shows as 15.
TEST_F(PaletteTest, ShownColourUsesTheLowFourBits) {
  EXPECT_EQ(ShownColour(0x1F), ShownColour(15));
}

}  // namespace
