// Opening devices: detection, user drivers, results, and the sheets handed to
// the device by ClearDevice and CloseGraph.
#include <gtest/gtest.h>

#include "platform/graphics/device.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"
#include "tests/platform/graphics/graph_fixture.h"

namespace {

// A screen height paired with the driver and mode that detection must report for it.
struct DetectCase {
  int height;
  int driver;
  int mode;
};

class DetectTest : public ::testing::TestWithParam<DetectCase> {};

// Detection reads the driver and mode from the screen device's geometry: 480 rows give VGA and
// VGAHi, 350 give EGA and EGAHi, and the maximum colour is 15 either way.
TEST_P(DetectTest, ScreenGeometryGivesDriverAndMode) {
  MemoryDevice screen(ScreenGeometry(640, GetParam().height));
  SetScreenDevice(&screen);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_EQ(driver, GetParam().driver);
  EXPECT_EQ(mode, GetParam().mode);
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), GetParam().height - 1);
  EXPECT_EQ(GetMaxColor(), 15);
  CloseGraph();
  SetScreenDevice(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, DetectTest,
                         ::testing::Values(DetectCase{480, VGA, VGAHi}, DetectCase{350, EGA, EGAHi}));

// Detection fails with grNotDetected both when no screen device is set and when the device's open
// returns an error, and graphics stay closed in both cases.
TEST(InitGraphTest, DetectFailsWithoutScreenOrWhenItCannotOpen) {
  SetScreenDevice(nullptr);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grNotDetected);
  EXPECT_FALSE(GraphicsIsOpen());

  MemoryDevice broken(ScreenGeometry(), grError);
  SetScreenDevice(&broken);
  driver = Detect;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grNotDetected);
  EXPECT_FALSE(GraphicsIsOpen());
  SetScreenDevice(nullptr);
}

// GraphResult clears the stored result as it returns it, so the second call reads grOk.
TEST(InitGraphTest, GraphResultReportsOnceThenOk) {
  SetScreenDevice(nullptr);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grNotDetected);
  EXPECT_EQ(GraphResult(), grOk);
}

// Everything set during the first session is undone by the next InitGraph: colour 15, background
// 0, solid fill in 15, the full-screen clipped viewport, the 8-pixel default font and a cleared
// surface.
TEST(InitGraphTest, ResetsTheWholeStateToDefaults) {
  MemoryDevice screen(ScreenGeometry());
  SetScreenDevice(&screen);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  SetColor(3);
  SetBkColor(7);
  SetFillStyle(CloseDotFill, 2);
  SetViewPort(10, 10, 100, 100, false);
  SetTextStyle(TriplexFont, HorizDir, 4);
  SetTextJustify(CenterText, CenterText);
  PutPixel(5, 5, 9);
  CloseGraph();

  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  EXPECT_EQ(GetColor(), 15);
  EXPECT_EQ(GetBkColor(), 0);
  FillSettingsType fill;
  GetFillSettings(fill);
  EXPECT_EQ(fill.pattern, SolidFill);
  EXPECT_EQ(fill.color, 15);
  ViewPortType view;
  GetViewSettings(view);
  EXPECT_EQ(view.x1, 0);
  EXPECT_EQ(view.y1, 0);
  EXPECT_EQ(view.x2, 639);
  EXPECT_EQ(view.y2, 479);
  EXPECT_TRUE(view.clip);
  EXPECT_EQ(TextHeight("M"), 8);
  EXPECT_EQ(ShownColour(0), 0x000000u);
  EXPECT_EQ(GetPixel(15, 15), 0);  // the surface is cleared
  // Left and top justification: the text starts at the point.
  OutTextXY(0, 0, "\xDB");
  // The 0xDB glyph is the full block whose rows the font tables set solid, so its first pixel
  // lights (0, 0) in the default colour 15.
  EXPECT_EQ(GetPixel(0, 0), 15);
  CloseGraph();
  SetScreenDevice(nullptr);
}

// Registering accepts the built-in driver and font images and returns each font's own number; an
// image with a known name but no device, or a driver image offered as a font, gets a negative
// result, and the final GraphResult clears any result these refusals leave.
TEST(RegisterTest, AcceptsOnlyTheImagesItKnows) {
  EXPECT_GE(RegisterBGIdriver(EgaVgaDriverImage), 0);
  EXPECT_EQ(RegisterBGIfont(TriplexFontImage), TriplexFont);
  EXPECT_EQ(RegisterBGIfont(SmallFontImage), SmallFont);
  EXPECT_EQ(RegisterBGIfont(SansSerifFontImage), SansSerifFont);

  const GraphicsImage stranger{"EGAVGA"};  // a look-alike without a device
  EXPECT_LT(RegisterBGIdriver(stranger), 0);
  EXPECT_LT(RegisterBGIfont(stranger), 0);
  EXPECT_LT(RegisterBGIfont(EgaVgaDriverImage), 0);
  GraphResult();
}

// A printer driver can be installed by name before or after it is registered.
struct OrderCase {
  const char* name;
  bool installFirst;
};

class UserDriverOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Whichever comes first, installing by name and registering the image yield one driver number of
// at least 10, and a repeated install returns that same number.
TEST_P(UserDriverOrderTest, InstalledNumberOpensTheRegisteredDevice) {
  MemoryDevice page(ScreenGeometry(3000, 2400, 1));
  const GraphicsImage image{GetParam().name, &page};
  int number = -1;
  if (GetParam().installFirst) {
    number = InstallUserDriver(GetParam().name, nullptr);
    ASSERT_GE(RegisterBGIdriver(image), 0);
  } else {
    ASSERT_GE(RegisterBGIdriver(image), 0);
    number = InstallUserDriver(GetParam().name, nullptr);
  }
  EXPECT_GE(number, 10);
  EXPECT_EQ(InstallUserDriver(GetParam().name, nullptr), number);  // same name, same number

  // The mode is handed to the device unchanged; the page is 3000 by 2400 with a maximum colour of
  // 1, and the default drawing colour becomes that maximum, just as it was 15 on the screen.
  int driver = number, mode = 83;
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  EXPECT_EQ(page.OpenedMode, 83);
  EXPECT_EQ(driver, number);
  EXPECT_EQ(GetMaxX(), 2999);
  EXPECT_EQ(GetMaxY(), 2399);
  EXPECT_EQ(GetMaxColor(), 1);
  EXPECT_EQ(GetColor(), 1);
  CloseGraph();
  EXPECT_EQ(page.CloseCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, UserDriverOrderTest,
                         ::testing::Values(OrderCase{"TESTPRN1", true}, OrderCase{"TESTPRN2", false}));

// A driver installed under a name with no registered image and a number never given out both fail
// with grInvalidDriver, and graphics stay closed.
TEST(UserDriverTest, NamesMatchWithoutCaseAndUnboundDriversFail) {
  const int number = InstallUserDriver("TestUnbound", nullptr);
  EXPECT_EQ(InstallUserDriver("TESTUNBOUND", nullptr), number);
  int driver = number, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grInvalidDriver);
  EXPECT_FALSE(GraphicsIsOpen());

  driver = 99;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grInvalidDriver);
}

// RegisterBGIdriver's own result works as a driver number, and the error the device's open
// returns, grInvalidMode here, is what GraphResult reports.
TEST(UserDriverTest, AFailingPageDeviceReportsItsResult) {
  MemoryDevice page(ScreenGeometry(3000, 2400, 1), grInvalidMode);
  const GraphicsImage image{"TESTFAIL", &page};
  const int number = RegisterBGIdriver(image);
  ASSERT_GE(number, 10);
  int driver = number, mode = 99;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grInvalidMode);
  EXPECT_FALSE(GraphicsIsOpen());
}

class SheetTest : public GraphTest {};

// ClearDevice hands the surface as drawn to the device as a sheet and blanks it; the pixel at
// viewport (10, 10) sits at absolute (110, 60), index 60 * 640 + 110, and the current point goes
// back to (0, 0) while viewport and colour stay.
TEST_F(SheetTest, ClearDeviceHandsOverTheSheetAndKeepsTheViewport) {
  SetViewPort(100, 50, 300, 200, true);
  SetColor(4);
  PutPixel(10, 10, 4);
  MoveTo(30, 40);
  ClearDevice();
  ASSERT_EQ(device.Sheets.size(), 1u);
  EXPECT_EQ(device.Sheets[0].pixels[60 * 640 + 110], 4);  // the sheet as drawn
  EXPECT_EQ(CountAll(0), 640 * 480);                      // the surface is blank
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(GetY(), 0);
  ViewPortType view;
  GetViewSettings(view);
  EXPECT_EQ(view.x1, 100);
  EXPECT_EQ(view.y2, 200);
  EXPECT_EQ(GetColor(), 4);

  // Viewport (0, 0) is absolute (100, 50); CloseGraph hands over this second sheet and closes the
  // device once.
  PutPixel(0, 0, 2);
  CloseGraph();
  ASSERT_EQ(device.Sheets.size(), 2u);
  EXPECT_EQ(device.Sheets[1].pixels[50 * 640 + 100], 2);
  EXPECT_EQ(device.CloseCount, 1);
  EXPECT_FALSE(GraphicsIsOpen());
}

// Drawing, a palette change, text and clearing each raise the surface version.
TEST_F(SheetTest, SurfaceVersionMovesOnEveryChange) {
  uint64_t before = SurfaceVersion();
  Bar(0, 0, 5, 5);
  EXPECT_GT(SurfaceVersion(), before);
  before = SurfaceVersion();
  SetPalette(3, 9);
  EXPECT_GT(SurfaceVersion(), before);
  before = SurfaceVersion();
  OutTextXY(0, 0, "A");
  EXPECT_GT(SurfaceVersion(), before);
  before = SurfaceVersion();
  ClearDevice();
  EXPECT_GT(SurfaceVersion(), before);
}

}  // namespace
