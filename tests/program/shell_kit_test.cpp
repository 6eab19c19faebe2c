// The screen kit and the screen metrics, drawn on a surface in memory.
#include <gtest/gtest.h>

#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"
#include "shell/kit.h"
#include "shell/main_screen.h"
#include "shell/state.h"

namespace {

// Opens graphics on a 640-wide surface of the given height.
class Screen : public ::testing::Test {
 protected:
  void Open(int height) {
    DeviceGeometry g;
    g.width = 640;
    g.height = height;
    device_ = std::make_unique<MemoryDevice>(g);
    SetScreenDevice(device_.get());
    ASSERT_EQ(OpenScreen(), ScreenOpening::Open);
  }
  void SetUp() override { Open(480); }
  void TearDown() override {
    CloseGraph();
    SetScreenDevice(nullptr);
  }
  std::unique_ptr<MemoryDevice> device_;
};

}  // namespace

TEST_F(Screen, MetricsOfBothModes) {
  struct Case {
    int height, w, h, textInset, labelInset;
  };
  for (const Case& c : {Case{480, 19, 19, 5, 7}, Case{350, 19, 14, 4, 1}}) {
    CloseGraph();
    Open(c.height);
    EXPECT_EQ(Metrics.CellWidth, c.w) << c.height;
    EXPECT_EQ(Metrics.CellHeight, c.h) << c.height;
    EXPECT_EQ(Metrics.TextInset, c.textInset) << c.height;
    EXPECT_EQ(Metrics.LabelInset, c.labelInset) << c.height;
  }
}

TEST(PointerIn, BoundsAreInclusiveAndSigned) {
  struct Case {
    int x, y, left, right, top, bottom;
    bool in;
  };
  const Case cases[] = {
      {10, 20, 10, 10, 20, 20, true},    // one pixel
      {11, 20, 10, 10, 20, 20, false},
      {10, 21, 10, 10, 20, 20, false},
      {0, 0, -5, 5, -5, 5, true},        // a negative left or top is always met
      {3, 3, 0, -1, 0, 10, false},       // a negative right is never met
      {3, 3, 0, 10, 0, -1, false},       // nor a negative bottom
      {19, 380, 19, 95, 342, 380, true}, // the shared edge of NEW and QUIT
  };
  for (const Case& c : cases) {
    MouseState.PointerX = static_cast<uint16_t>(c.x);
    MouseState.PointerY = static_cast<uint16_t>(c.y);
    EXPECT_EQ(PointerIn(c.left, c.right, c.top, c.bottom), c.in)
        << c.x << "," << c.y << " in " << c.left << ".." << c.right << " x " << c.top << ".." << c.bottom;
  }
}

TEST_F(Screen, BevelDrawsThreeLinesEachSideAndLeavesTheOuterRing) {
  SetColor(2);
  for (int sunk : {0, 1}) {
    SetFillStyle(SolidFill, 0);
    Bar(0, 0, 100, 100);
    DrawBevel(10, 10, 50, 40, 3, 11, 8, sunk);
    const int light = sunk ? 8 : 11;
    const int dark = sunk ? 11 : 8;
    EXPECT_EQ(GetPixel(10, 25), 0) << "outer ring, sunk " << sunk;
    EXPECT_EQ(GetPixel(11, 25), light);
    EXPECT_EQ(GetPixel(13, 25), light);
    EXPECT_EQ(GetPixel(14, 25), 3) << "the fourth line is under the face";
    EXPECT_EQ(GetPixel(30, 11), light);
    EXPECT_EQ(GetPixel(49, 25), dark);
    EXPECT_EQ(GetPixel(47, 25), dark);
    EXPECT_EQ(GetPixel(30, 39), dark);
    EXPECT_EQ(GetPixel(30, 25), 3);
    EXPECT_EQ(GetColor(), 2) << "the drawing colour is restored";
  }
}

TEST_F(Screen, CaptionIsCutToTwentyThreeCharacters) {
  SetFillStyle(SolidFill, 0);
  Bar(0, 0, 639, 479);
  SetTextStyle(DefaultFont, HorizDir, 1);
  DrawCaption(0, 100, std::string(30, '#'));
  int rightmost = -1;
  for (int x = 0; x < 640; ++x)
    for (int y = 95; y < 115; ++y)
      if (GetPixel(x, y) != 0) rightmost = x;
  EXPECT_LT(rightmost, 23 * 8 + 1);  // the shadow adds one pixel
  EXPECT_GE(rightmost, 22 * 8);
  EXPECT_EQ(GetColor(), 14);
}

TEST_F(Screen, ViewportNamesAndCellOutline) {
  Board.GridLeft = 218;
  Board.GridTop = 57;
  Board.GridRight = 408;
  Board.GridBottom = 209;
  ViewPortType view;
  SelectViewport("grid viewport, please");
  GetViewSettings(view);
  EXPECT_EQ(view.x1, 218);
  EXPECT_EQ(view.y2, 209);
  EXPECT_TRUE(view.clip);
  SelectViewport("other");
  GetViewSettings(view);
  EXPECT_EQ(view.x1, 218) << "an unknown name changes nothing";
  SelectViewport("full");
  GetViewSettings(view);
  EXPECT_EQ(view.x1, 0);
  EXPECT_EQ(view.x2, 639);
  EXPECT_EQ(view.y2, 479);

  CellOutline(3, 2);
  EXPECT_EQ(CellPoints[0].x, 38);
  EXPECT_EQ(CellPoints[0].y, 19);
  EXPECT_EQ(CellPoints[1].y, 38);
  EXPECT_EQ(CellPoints[2].x, 57);
  EXPECT_EQ(CellPoints[3].y, 19);
}

TEST_F(Screen, SavedPictureComesBack) {
  SetFillStyle(SolidFill, 5);
  Bar(100, 100, 200, 150);
  SavedPicture under = SaveUnder(90, 90, 210, 160);
  SetFillStyle(SolidFill, 15);
  Bar(0, 0, 639, 479);
  RestoreUnder(under);
  EXPECT_EQ(GetPixel(100, 100), 5);
  EXPECT_EQ(GetPixel(95, 95), 0) << "beside the bar: what was there before";
  EXPECT_EQ(GetPixel(211, 161), 15) << "outside the saved rectangle";
  EXPECT_TRUE(under.block.empty());
}

TEST_F(Screen, MainScreenLeavesTheDefaultTextStyleAndColourEight) {
  DrawMainScreen();
  EXPECT_EQ(GetColor(), 8);
  EXPECT_EQ(TextHeight("M"), 8);
  EXPECT_EQ(TextWidth("MM"), 16);
}
