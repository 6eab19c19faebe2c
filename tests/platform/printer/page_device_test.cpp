// The printer page devices through the graphics interface: one job a run on
// LPT1, a sheet for each ClearDevice and for CloseGraph, sheet pictures, the
// escape key and a printer that takes nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/graph.h"
#include "platform/screen/host.h"
#include "platform/printer/page_control.h"
#include "platform/printer/page_device.h"
#include "platform/graphics/png.h"
#include "tests/platform/host_test_util.h"

namespace {

struct Driver {
  const GraphicsImage* image;
  int mode;
  const char* modeName;
  int width, height, xasp, yasp;
  // What begins and ends a job and a sheet (ESC/P sheets begin with no
  // command of their own).
  std::string jobStart, sheetStart, sheetEnd, jobEnd;
};

const Driver Drivers[] = {
    {&Hplj2DriverImage, 83, "HP LJ/DJ 300 dpi Letter Landscape", 3000, 2400, 10000, 10000, "\x1b" "E\x1b&l2A",
     "\x1b*r1A", "\x1b*rB\x0c", "\x0c\x1b" "E"},
    {&Dj500bDriverImage, 83, "DJ500C 300 dpi Ltr Landscape B/W", 3000, 2400, 10000, 10000, "\x1b" "E\x1b&l2A",
     "\x1b*b2M", "\x1b*rB\x0c", "\x0c\x1b" "E"},
    {&Ep24pinDriverImage, 81, "Epson LQ 360x360 dpi Landscape", 3600, 2880, 10000, 10000, "\x1b@\x1bU\x01",
     "", "\r\x0c", "\x0c\x1b@"},
    {&PsbgiDriverImage, 80, "PS Mono DeciPt Letter Landscape", 7200, 5760, 10000, 10000, "%!PS-Adobe-3.0\r\n",
     "%%Page: ", "restore showpage\r\n", "%%EOF\r\n"},
    {&Ep9pinDriverImage, 81, "Eps/Pro 144x120 dpi Landscape", 1440, 960, 10000, 12000, "\x1b@\x1bU\x01",
     "", "\r\x0c", "\x0c\x1b@"},
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class PageDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetPrintRun(); }
  void TearDown() override {
    if (GraphicsIsOpen()) CloseGraph();
    SetPrintEscapePoll(nullptr);
  }
  void UseHost(const std::string& lpt1, const std::string& pageDir = "") {
    HostSettings settings;
    settings.Video = VideoKind::Headless;
    settings.SoundOn = false;
    settings.Lpt1Path = lpt1;
    settings.PageDir = pageDir;
    std::string error;
    ASSERT_TRUE(SetUpHost(settings, nullptr, error)) << error;
  }
  // Opens the driver as the printer utility does; returns InitGraph's driver.
  static int Open(const GraphicsImage& image, int mode) {
    int driver = InstallUserDriver(image.name, nullptr);
    EXPECT_GE(RegisterBGIdriver(image), 0);
    InitGraph(driver, mode, "");
    return driver;
  }
  // A sheet with a frame and a bar, then the next sheet with a line.
  static void DrawTwoSheets() {
    SetColor(GetMaxColor());
    SetFillStyle(SolidFill, GetMaxColor());
    Rectangle(0, 0, GetMaxX(), GetMaxY());
    Bar(100, 100, 300, 200);
    ClearDevice();
    Line(0, 0, GetMaxX(), GetMaxY());
    CloseGraph();
  }
  ScratchFolder folder;
};

TEST_F(PageDeviceTest, ModesAndSheets) {
  for (const Driver& d : Drivers) {
    EXPECT_EQ(PageModeName(d.image->name, d.mode), d.modeName);
    EXPECT_EQ(PageModeName(d.image->name, d.mode + 1), "");
    Open(*d.image, d.mode);
    ASSERT_EQ(GraphResult(), grOk) << d.image->name;
    EXPECT_EQ(GetMaxX(), d.width - 1);
    EXPECT_EQ(GetMaxY(), d.height - 1);
    EXPECT_EQ(GetMaxColor(), 1);
    int xasp = 0, yasp = 0;
    GetAspectRatio(xasp, yasp);
    EXPECT_EQ(xasp, d.xasp);
    EXPECT_EQ(yasp, d.yasp);
    CloseGraph();
  }
  // A mode the driver's table does not have.
  EXPECT_EQ(Open(Hplj2DriverImage, 80), grInvalidMode);
  EXPECT_FALSE(GraphicsIsOpen());
}

TEST_F(PageDeviceTest, OneJobOnLpt1ForAllTheSheetsOfARun) {
  for (const Driver& d : Drivers) {
    const std::string lpt1 = folder.File(std::string(d.image->name) + ".prn");
    const std::string pages = folder.File(d.image->name);
    std::filesystem::create_directories(pages);
    UseHost(lpt1, pages);
    ResetPrintRun();
    SetExpectedSheets(2);
    Open(*d.image, d.mode);
    DrawTwoSheets();
    const std::string job = ReadText(lpt1);
    EXPECT_EQ(job.compare(0, d.jobStart.size(), d.jobStart), 0) << d.image->name;
    EXPECT_EQ(Count(job, d.jobStart), 1u) << d.image->name;
    if (!d.sheetStart.empty()) {
      EXPECT_EQ(Count(job, d.sheetStart), 2u) << d.image->name;
    }
    EXPECT_EQ(Count(job, d.sheetEnd), 2u) << d.image->name;
    EXPECT_EQ(job.substr(job.size() - d.jobEnd.size()), d.jobEnd) << d.image->name;
    EXPECT_EQ(PrintedSheets(), 2);
    EXPECT_FALSE(PrintJobAborted());
    EXPECT_FALSE(PrintJobFailed());
    // Each sheet also as a picture, numbered from 1 in the run.
    for (const char* name : {"/sheet-001.png", "/sheet-002.png"}) {
      int width = 0, height = 0;
      std::vector<uint8_t> rgb;
      ASSERT_TRUE(ReadRgbPng(pages + name, width, height, rgb)) << pages + name;
      EXPECT_EQ(width, d.width);
      EXPECT_EQ(height, d.height);
    }
    EXPECT_FALSE(std::filesystem::exists(pages + "/sheet-003.png"));
  }
}

int polls = 0;
bool EscapeOnThirdLook() { return ++polls >= 3; }

TEST_F(PageDeviceTest, EscapeEndsTheSheetAndSkipsTheRest) {
  for (const Driver& d : Drivers) {
    const std::string lpt1 = folder.File(std::string(d.image->name) + "-esc.prn");
    UseHost(lpt1);
    ResetPrintRun();
    polls = 0;
    SetPrintEscapePoll(EscapeOnThirdLook);
    Open(*d.image, d.mode);
    DrawTwoSheets();
    EXPECT_TRUE(PrintJobAborted()) << d.image->name;
    EXPECT_EQ(PrintedSheets(), 1);
    const std::string job = ReadText(lpt1);
    // The first sheet was cut short but ended, the job closed properly.
    if (!d.sheetStart.empty()) {
      EXPECT_EQ(Count(job, d.sheetStart), 1u) << d.image->name;
    }
    EXPECT_EQ(Count(job, d.sheetEnd), 1u) << d.image->name;
    EXPECT_EQ(job.substr(job.size() - d.jobEnd.size()), d.jobEnd) << d.image->name;
  }
}

TEST_F(PageDeviceTest, APrinterThatTakesNothingStopsTheJob) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  UseHost("/dev/full");
  Open(Hplj2DriverImage, 83);
  DrawTwoSheets();
  EXPECT_TRUE(PrintJobFailed());
  EXPECT_LE(PrintedSheets(), 1);
}

}  // namespace
