// Image blocks: size, header, and the round trip through GetImage and PutImage.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/graphics/graph_fixture.h"

namespace {

class ImageTest : public GraphTest {};

// The four header bytes hold width and height, each less one, and one byte per pixel follows: (10,
// 20) to (19, 24) is 10 by 5 pixels, so 54 bytes, whichever corner is given first.
TEST_F(ImageTest, SizeIsHeaderPlusOneBytePerPixel) {
  EXPECT_EQ(ImageSize(0, 0, 0, 0), 5u);
  EXPECT_EQ(ImageSize(10, 20, 19, 24), 4u + 10u * 5u);
  EXPECT_EQ(ImageSize(19, 24, 10, 20), 4u + 10u * 5u);
}

// GetImage takes viewport coordinates, so (5, 5) to (60, 30) inside the viewport at (50, 40)
// covers absolute (55, 45) to (110, 70), 56 by 26 pixels, the area checked below; the first drawn
// pixel, (10, 12), is row 7, column 5 of the block.
TEST_F(ImageTest, RoundTripRestoresThePictureUnderADialog) {
  SetViewPort(50, 40, 400, 300, true);
  for (int i = 0; i < 30; ++i) PutPixel(10 + i, 12 + i % 7, i % 16);
  std::vector<uint8_t> block(ImageSize(5, 5, 60, 30));
  GetImage(5, 5, 60, 30, block.data());
  EXPECT_EQ(block[0] | (block[1] << 8), 55);  // width - 1
  EXPECT_EQ(block[2] | (block[3] << 8), 25);  // height - 1
  EXPECT_EQ(block[4 + 7 * 56 + 5], GetPixel(10, 12));

  const Surface before = GraphicsSurface();
  SetFillStyle(SolidFill, 15);
  Bar(0, 0, 100, 100);
  PutImage(5, 5, block.data(), NormalPut);
  for (int y = 45; y <= 70; ++y)
    for (int x = 55; x <= 110; ++x) ASSERT_EQ(Pix(x, y), before.pixels[size_t(y * 640 + x)]);
}

// The first XOR clears the 10 by 10 square from (5, 5) to (14, 14) and leaves (15, 15) alone; the
// second restores all 21 by 21 pixels of the bar.
TEST_F(ImageTest, XorPutTwiceLeavesThePicture) {
  SetFillStyle(SolidFill, 6);
  Bar(0, 0, 20, 20);
  std::vector<uint8_t> block(ImageSize(0, 0, 9, 9));
  GetImage(0, 0, 9, 9, block.data());
  PutImage(5, 5, block.data(), XORPut);
  EXPECT_EQ(Pix(5, 5), 0);   // 6 xor 6
  EXPECT_EQ(Pix(14, 14), 0);
  EXPECT_EQ(Pix(15, 15), 6);
  PutImage(5, 5, block.data(), XORPut);
  EXPECT_EQ(Count(0, 0, 20, 20, 6), 21 * 21);
}

// At (-3, 2) in a 5 by 5 viewport the 10 by 10 block keeps columns 0 to 4 and rows 2 to 4, 15
// pixels; with viewport clipping off, the put at absolute (635, 475) is still cut at the surface's
// corner, leaving 5 by 5.
TEST_F(ImageTest, PutImageIsClippedToTheViewport) {
  std::vector<uint8_t> block(ImageSize(0, 0, 9, 9));
  SetFillStyle(SolidFill, 3);
  Bar(0, 0, 9, 9);
  GetImage(0, 0, 9, 9, block.data());
  ClearDevice();
  SetViewPort(100, 100, 104, 104, true);
  PutImage(-3, 2, block.data(), NormalPut);
  EXPECT_EQ(CountAll(3), 5 * 3);
  SetViewPort(630, 470, 639, 479, false);
  PutImage(5, 5, block.data(), NormalPut);  // reaches past the surface's corner
  EXPECT_EQ(Count(635, 475, 639, 479, 3), 25);
}

// The 4 by 4 block from (-2, -2) starts outside the surface, so its first pixel byte is 0, while
// its last, (1, 1), lies inside the bar.
TEST_F(ImageTest, GetImageBeyondTheSurfaceReadsZero) {
  SetFillStyle(SolidFill, 3);
  Bar(0, 0, 639, 479);
  std::vector<uint8_t> block(ImageSize(-2, -2, 1, 1));
  GetImage(-2, -2, 1, 1, block.data());
  EXPECT_EQ(block[4], 0);
  EXPECT_EQ(block[4 + 15], 3);
}

}  // namespace
