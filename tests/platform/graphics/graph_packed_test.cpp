// A two-colour device's surface is packed a bit a pixel: everything drawn
// on it must be the same ink as on a surface of a byte a pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/graphics/graph_fixture.h"

namespace {

// An odd width (rows end inside a byte) and a pen of 3 x 2 pixels, as on a
// printed sheet.
DeviceGeometry Sheet(int maxColor) {
  DeviceGeometry g = ScreenGeometry(203, 97, maxColor);
  g.penWidth = 3;
  g.penHeight = 2;
  return g;
}

// Lines of every slope, thick and thin, rectangles, bars in each fill
// pattern at odd offsets, a polygon, stroked and bitmap text, pixels,
// an image put back plain and XORed, drawing cut at a viewport and at the
// surface's edges.
void DrawScene() {
  const int ink = GetMaxColor();
  SetColor(ink);
  for (int k = 0; k < 12; ++k) Line(5, 5 + k * 7, 200, 90 - k * 5);
  Line(0, 0, 202, 0);
  Line(202, 0, 202, 96);
  SetLineStyle(SolidLn, 0xFFFF, ThickWidth);
  Line(10, 90, 60, 20);
  Rectangle(3, 3, 199, 93);
  SetLineStyle(SolidLn, 0xFFFF, NormWidth);
  const int patterns[] = {SolidFill, CloseDotFill, InterleaveFill, EmptyFill};
  for (int k = 0; k < 4; ++k) {
    SetFillStyle(patterns[k], ink);
    Bar(11 + k * 37, 41 + k, 43 + k * 37, 57 + k);
  }
  SetFillStyle(CloseDotFill, ink);
  const PointType points[] = {{120, 10}, {190, 30}, {150, 80}, {101, 60}};
  FillPoly(4, points);
  SetTextStyle(TriplexFont, HorizDir, 2);
  OutTextXY(7, 60, "Ag9");
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(150, 85, "xyz");
  PutPixel(1, 95, ink);
  PutPixel(201, 1, 0);
  std::vector<uint8_t> block(ImageSize(20, 20, 45, 33));
  GetImage(20, 20, 45, 33, block.data());
  PutImage(157, 3, block.data(), NormalPut);
  PutImage(60, 70, block.data(), XORPut);
  SetViewPort(90, 30, 140, 70, true);
  SetFillStyle(SolidFill, ink);
  Bar(-20, 10, 80, 15);
  Line(-30, -30, 90, 90);
  SetViewPort(180, 60, 202, 96, false);
  Line(-10, 0, 60, 60);
}

std::vector<bool> InkOf(const DeviceGeometry& geometry) {
  MemoryDevice device(geometry);
  SetScreenDevice(&device);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_EQ(GraphicsSurface().packed, geometry.maxColor == 1);
  DrawScene();
  CloseGraph();
  SetScreenDevice(nullptr);
  const Surface& s = device.Sheets.back();
  std::vector<bool> ink;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) ink.push_back(s.Pixel(x, y) != 0);
  return ink;
}

TEST(PackedSurface, DrawsTheSameInkAsBytes) {
  const std::vector<bool> bytes = InkOf(Sheet(15));
  const std::vector<bool> packed = InkOf(Sheet(1));
  ASSERT_EQ(bytes.size(), packed.size());
  int inked = 0, differences = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    inked += bytes[i];
    differences += bytes[i] != packed[i];
  }
  EXPECT_GT(inked, 2000);
  EXPECT_EQ(differences, 0);
}

class PackedTest : public GraphTest {
 protected:
  PackedTest() : GraphTest(Sheet(1)) {}
};

// Any colour drawn is ink and reads back as 1; the bits past the last
// column stay clear; the handed-over sheet is cleared for the next one.
TEST_F(PackedTest, AnyColourIsInkAndReadsAsOne) {
  PutPixel(202, 5, 9);
  SetFillStyle(SolidFill, 7);
  Bar(195, 10, 202, 10);
  EXPECT_EQ(GetPixel(202, 5), 1);
  EXPECT_EQ(GetPixel(195, 10), 1);
  EXPECT_EQ(GetPixel(194, 10), 0);
  const Surface& s = GraphicsSurface();
  ASSERT_EQ(s.stride, 26);
  EXPECT_EQ(s.pixels[size_t(5) * 26 + 25], 0x20);   // x = 202: bit 5, nothing after it
  EXPECT_EQ(s.pixels[size_t(10) * 26 + 24], 0x1F);  // x = 195..199
  EXPECT_EQ(s.pixels[size_t(10) * 26 + 25], 0xE0);  // x = 200..202
  ClearDevice();
  ASSERT_EQ(device.Sheets.size(), 1u);
  EXPECT_EQ(device.Sheets[0].Pixel(202, 5), 1);
  EXPECT_EQ(CountAll(0), 203 * 97);
}

}  // namespace
