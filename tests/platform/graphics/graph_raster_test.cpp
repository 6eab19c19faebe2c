// Pixels, lines, bars, rectangles and polygons: viewport-relative coordinates,
// clipping, outlines and fill patterns.
#include <gtest/gtest.h>

#include "tests/platform/graphics/graph_fixture.h"

namespace {

class RasterTest : public GraphTest {};

TEST_F(RasterTest, CoordinatesAreRelativeToTheViewportAndClipped) {
  SetViewPort(100, 100, 199, 149, true);
  SetFillStyle(SolidFill, 5);
  Bar(-10, -10, 500, 500);
  EXPECT_EQ(Count(100, 100, 199, 149, 5), 100 * 50);
  EXPECT_EQ(CountAll(5), 100 * 50);

  SetColor(6);
  Line(-50, 20, 300, 20);
  EXPECT_EQ(Count(0, 120, 639, 120, 6), 100);
  PutPixel(150, 10, 7);  // beyond the viewport's right edge
  EXPECT_EQ(CountAll(7), 0);
  EXPECT_EQ(GetPixel(0, 0), 5);
}

TEST_F(RasterTest, WithoutClippingDrawingReachesPastTheViewportButNotTheSurface) {
  SetViewPort(600, 400, 639, 479, false);
  SetFillStyle(SolidFill, 5);
  Bar(-10, -10, 100, 100);  // 590..639 x 390..479 on the surface
  EXPECT_EQ(CountAll(5), 50 * 90);
  EXPECT_EQ(Pix(590, 390), 5);
  PutPixel(-600, -400, 9);
  EXPECT_EQ(Pix(0, 0), 9);
}

TEST_F(RasterTest, SetViewPortRefusesARectangleOffTheSurface) {
  SetViewPort(10, 10, 700, 100, true);
  EXPECT_EQ(GraphResult(), grError);
  ViewPortType view;
  GetViewSettings(view);
  EXPECT_EQ(view.x2, 639);
}

TEST_F(RasterTest, SetViewPortMovesTheCurrentPositionHome) {
  MoveTo(40, 50);
  SetViewPort(10, 10, 100, 100, true);
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(GetY(), 0);
}

TEST_F(RasterTest, BarHasNoOutlineButBar3DHas) {
  SetColor(1);
  SetFillStyle(SolidFill, 15);
  Bar(10, 10, 30, 20);
  EXPECT_EQ(Count(10, 10, 30, 20, 15), 21 * 11);
  EXPECT_EQ(CountAll(1), 0);

  Bar3D(50, 10, 70, 20, 0, TopOff);
  EXPECT_EQ(Count(51, 11, 69, 19, 15), 19 * 9);
  EXPECT_EQ(Count(50, 10, 70, 20, 1), 2 * 21 + 2 * 9);
  EXPECT_EQ(Pix(49, 10) + Pix(71, 20), 0);
}

TEST_F(RasterTest, Bar3DWithDepthDrawsSideAndTop) {
  SetColor(1);
  Bar3D(100, 100, 140, 130, 8, TopOn);
  EXPECT_EQ(Pix(148, 94), 1);   // back top-right corner: depth right, 3/4 depth up
  EXPECT_EQ(Pix(108, 94), 1);   // back top-left corner
  EXPECT_EQ(Pix(148, 124), 1);  // back bottom-right corner
}

TEST_F(RasterTest, FillPolyOfACellFillsItsRectangleAndOutlinesIt) {
  SetViewPort(19, 19, 608, 247, true);
  SetColor(2);
  SetFillStyle(SolidFill, 14);
  const PointType cell[4] = {{19, 38}, {19, 57}, {38, 57}, {38, 38}};
  FillPoly(4, cell);
  EXPECT_EQ(Count(39, 58, 56, 75, 14), 18 * 18);        // interior
  EXPECT_EQ(Count(38, 57, 57, 76, 2), 4 * 19);          // edge ring
  EXPECT_EQ(CountAll(14) + CountAll(2), 20 * 20);       // nothing beyond the cell

  // The same cell filled without an outline colour of its own: every pixel of
  // the rectangle takes the fill.
  ClearDevice();
  SetColor(14);
  FillPoly(4, cell);
  EXPECT_EQ(Count(38, 57, 57, 76, 14), 20 * 20);
}

TEST_F(RasterTest, FillPolyFillsATriangleWithoutGaps) {
  SetColor(3);
  SetFillStyle(SolidFill, 3);
  const PointType triangle[3] = {{100, 100}, {200, 200}, {0, 200}};
  FillPoly(3, triangle);
  for (int y = 100; y <= 200; ++y) {
    const int half = y - 100;
    EXPECT_EQ(Count(100 - half, y, 100 + half, y, 3), 2 * half + 1) << "row " << y;
  }
  EXPECT_EQ(Pix(100, 99), 0);
}

TEST_F(RasterTest, ThickRectangleIsThreePixelsWideWithSquareCorners) {
  SetColor(10);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Rectangle(10, 10, 50, 40);
  EXPECT_EQ(Count(9, 9, 51, 41, 10), 43 * 33 - 37 * 27);
  EXPECT_EQ(Pix(9, 9), 10);
  EXPECT_EQ(Pix(51, 41), 10);
  EXPECT_EQ(Pix(12, 12), 0);
  EXPECT_EQ(Pix(8, 20), 0);

  SetLineStyle(SolidLn, 0, NormWidth);
  Rectangle(100, 100, 110, 105);
  EXPECT_EQ(Count(99, 99, 111, 106, 10), 2 * 11 + 2 * 4);
}

TEST_F(RasterTest, ThickFrameAtTheSurfaceEdgeShowsTwoPixels) {
  SetColor(10);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Rectangle(0, 0, GetMaxX(), GetMaxY());
  EXPECT_EQ(Pix(0, 240) + Pix(1, 240), 20);
  EXPECT_EQ(Pix(2, 240), 0);
  EXPECT_EQ(Pix(320, 478), 10);
}

struct PatternCase {
  int pattern;
  int inkPerBlock;  // pixels of the fill colour in an aligned 8 x 8 block
};

class FillPatternTest : public GraphTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(FillPatternTest, PatternIsAlignedToTheSurface) {
  SetFillStyle(SolidFill, 9);
  Bar(0, 0, 63, 63);  // the old picture under the pattern
  SetFillStyle(GetParam().pattern, 12);
  Bar(0, 0, 63, 63);
  EXPECT_EQ(Count(8, 8, 15, 15, 12), GetParam().inkPerBlock);
  EXPECT_EQ(Count(8, 8, 15, 15, 0), 64 - GetParam().inkPerBlock);  // 0-bits take colour 0

  // The same fill through a viewport at an odd offset gives the same pixels.
  std::vector<int> direct;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) direct.push_back(Pix(x + 16, y + 16));
  ClearDevice();
  SetViewPort(13, 11, 200, 200, true);
  Bar(0, 0, 60, 60);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Pix(x + 16, y + 16), direct[size_t(y * 16 + x)]);
}

INSTANTIATE_TEST_SUITE_P(Patterns, FillPatternTest,
                         ::testing::Values(PatternCase{SolidFill, 64}, PatternCase{EmptyFill, 0},
                                           PatternCase{CloseDotFill, 16}, PatternCase{InterleaveFill, 32}));

TEST_F(RasterTest, LinesIncludeBothEndsAndMoveTheCurrentPosition) {
  SetColor(4);
  MoveTo(10, 10);
  LineTo(20, 15);
  EXPECT_EQ(Pix(10, 10), 4);
  EXPECT_EQ(Pix(20, 15), 4);
  EXPECT_EQ(CountAll(4), 11);
  EXPECT_EQ(GetX(), 20);
  EXPECT_EQ(GetY(), 15);
  LineRel(0, 10);
  EXPECT_EQ(GetY(), 25);
  EXPECT_EQ(Count(20, 15, 20, 25, 4), 11);
  MoveRel(5, -5);
  EXPECT_EQ(GetX(), 25);
  EXPECT_EQ(GetY(), 20);

  Line(100, 100, 100, 100);
  EXPECT_EQ(Pix(100, 100), 4);
}

TEST_F(RasterTest, ThickLinesAreThreePixelsAcross) {
  SetColor(4);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(10, 10, 30, 10);
  EXPECT_EQ(Count(0, 0, 60, 60, 4), 3 * 21);
  Line(50, 20, 50, 40);
  EXPECT_EQ(Count(49, 20, 51, 40, 4), 3 * 21);
}

TEST_F(RasterTest, GetPixelIsRelativeToTheViewportButNotClipped) {
  PutPixel(5, 5, 9);
  SetViewPort(2, 3, 4, 4, true);
  EXPECT_EQ(GetPixel(3, 2), 9);
  EXPECT_EQ(GetPixel(-3, -4), 0);
  EXPECT_EQ(GetPixel(700, 0), 0);
}

}  // namespace
