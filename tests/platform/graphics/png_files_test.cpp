// PNG files: screenshots through the palette, 1-bit sheets, reading back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/png.h"
#include "tests/platform/graphics/graph_fixture.h"

namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("quill_png_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

class PngTest : public GraphTest {};

TEST_F(PngTest, ScreenShotShowsColoursAfterThePalette) {
  SetBkColor(7);
  SetPalette(8, 5);
  SetRGBPalette(5, 0, 0, 0);
  PutPixel(1, 0, 8);
  PutPixel(2, 0, 14);
  const std::string path = TempPath("shot.png");
  std::string error;
  ASSERT_TRUE(WriteScreenShot(path, error)) << error;
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(ReadRgbPng(path, w, h, rgb));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  auto at = [&](int x) { return uint32_t(rgb[3 * x] << 16 | rgb[3 * x + 1] << 8 | rgb[3 * x + 2]); };
  EXPECT_EQ(at(0), 0xAAAAAAu);
  EXPECT_EQ(at(1), 0x000000u);
  EXPECT_EQ(at(2), 0xFFFF55u);
  std::remove(path.c_str());
}

// The same sheet held a byte a pixel and packed a bit a pixel: the same
// picture, ink only where drawn (the packed row's bits past the width too).
TEST(PngFileTest, SheetIsInkOnPaper) {
  for (bool packed : {false, true}) {
    const std::string path = TempPath("sheet.png");
    Surface sheet = BlankSurface(11, 3, packed);
    StorePixel(sheet, 0, 0, 1);
    StorePixel(sheet, 10, 1, 15);
    std::string error;
    ASSERT_TRUE(WriteSheetPng(path, sheet, error)) << error;
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(ReadRgbPng(path, w, h, rgb));
    ASSERT_EQ(w, 11);
    ASSERT_EQ(h, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 11; ++x) {
        const bool ink = (x == 0 && y == 0) || (x == 10 && y == 1);
        EXPECT_EQ(rgb[3 * (y * 11 + x)], ink ? 0 : 255) << x << "," << y << (packed ? " packed" : "");
      }
    std::remove(path.c_str());
  }
}

TEST(PngFileTest, FailuresAreReportedNotHidden) {
  std::string error;
  EXPECT_FALSE(WriteRgbPng("/nonexistent-folder/x.png", 1, 1, {1, 2, 3}, error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
  error.clear();
  EXPECT_FALSE(WriteRgbPng(TempPath("short.png"), 2, 2, {1, 2, 3}, error));
  EXPECT_FALSE(error.empty());

  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  EXPECT_FALSE(ReadRgbPng("/nonexistent-folder/x.png", w, h, rgb));
  const std::string junk = TempPath("junk.png");
  FILE* f = std::fopen(junk.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("\x89PNG\r\n\x1a\nnot really", f);
  std::fclose(f);
  EXPECT_FALSE(ReadRgbPng(junk, w, h, rgb));
  std::remove(junk.c_str());
}

}  // namespace
