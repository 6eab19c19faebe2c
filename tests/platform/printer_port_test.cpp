// LPT1: the ready status and the byte stream, for files and devices.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/host.h"
#include "platform/printer_port.h"
#include "tests/platform/host_test_util.h"

namespace {

void UseLpt1(const std::string& path) {
  HostSettings settings;
  settings.Video = VideoKind::Headless;
  settings.SoundOn = false;
  settings.Lpt1Path = path;
  std::string error;
  ASSERT_TRUE(SetUpHost(settings, nullptr, error)) << error;
}

TEST(PrinterPort, RawPortStatusToBiosStatus) {
  const struct {
    int raw;
    bool usb;
    uint8_t bios;
  } cases[] = {
      {0xD8, false, 0x90},  // idle parallel printer
      {0x58, false, 0x10},  // busy
      {0x98, false, 0xD0},  // acknowledging: not ready for the program
      {0xF8, false, 0xB0},  // paper out
      {0xD0, false, 0x98},  // error
      {0xC8, false, 0x80},  // not selected
      {0x18, true, 0x90},   // USB: busy and acknowledge are not reported
      {0x38, true, 0xB0},   // USB paper out
      {0x10, true, 0x98},   // USB error
  };
  for (const auto& c : cases) EXPECT_EQ(BiosPrinterStatus(c.raw, c.usb), c.bios) << std::hex << c.raw;
}

TEST(PrinterPort, AWritableFileIsReadyAndIsEmptiedOnceARun) {
  ScratchFolder folder;
  const std::string path = folder.File("printer.out");
  WriteText(path, "left over from the last run");
  UseLpt1(path);
  EXPECT_EQ(PrinterStatus(), 0x90);
  ASSERT_TRUE(Lpt1Open());
  EXPECT_TRUE(Lpt1Write("manuscript\r\n"));
  EXPECT_TRUE(Lpt1Close());
  // The sheets that follow in the same run come after the manuscript.
  ASSERT_TRUE(Lpt1Open());
  EXPECT_TRUE(Lpt1Write(std::string("\x1b" "E", 2)));
  EXPECT_TRUE(Lpt1Close());
  EXPECT_EQ(ReadText(path), "manuscript\r\n\x1b" "E");
}

TEST(PrinterPort, ADefaultPortIsLpt1PrnInTheCurrentFolder) {
  ScratchFolder folder(true);
  UseLpt1("");
  EXPECT_EQ(PrinterStatus(), 0x90);
  ASSERT_TRUE(Lpt1Open());
  EXPECT_TRUE(Lpt1Write("x"));
  EXPECT_TRUE(Lpt1Close());
  EXPECT_EQ(ReadText(folder.File("LPT1.PRN")), "x");
}

TEST(PrinterPort, AnUnwritablePlaceIsNotReady) {
  ScratchFolder folder;
  for (const std::string& path : {folder.File("no/such/folder/LPT1.PRN"), folder.path.string()}) {
    UseLpt1(path);
    EXPECT_NE(PrinterStatus(), 0x90) << path;
    EXPECT_FALSE(Lpt1Open()) << path;
  }
  if (geteuid() != 0) {
    const std::string locked = folder.File("locked.prn");
    WriteText(locked, "");
    chmod(locked.c_str(), 0444);
    UseLpt1(locked);
    EXPECT_NE(PrinterStatus(), 0x90);
  }
}

// The ready test of a file neither makes it nor empties it: only printing does.
TEST(PrinterPort, TheReadyTestLeavesTheFileAsItWas) {
  ScratchFolder folder;
  const std::string earlier = folder.File("earlier.prn");
  WriteText(earlier, "the last job");
  UseLpt1(earlier);
  EXPECT_EQ(PrinterStatus(), 0x90);
  EXPECT_EQ(ReadText(earlier), "the last job");
  const std::string missing = folder.File("missing.prn");
  UseLpt1(missing);
  EXPECT_EQ(PrinterStatus(), 0x90);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(PrinterPort, AFullDeviceIsReportedAsAFailure) {
  // /dev/full opens for writing, so it counts as ready, but every write fails.
  UseLpt1("/dev/full");
  EXPECT_EQ(PrinterStatus(), 0x90);
  ASSERT_TRUE(Lpt1Open());
  Lpt1Write("a page");
  EXPECT_FALSE(Lpt1Close());
}

TEST(PrinterPort, AnotherCharacterDeviceIsWrittenAsItIs) {
  UseLpt1("/dev/null");
  EXPECT_EQ(PrinterStatus(), 0x90);
  ASSERT_TRUE(Lpt1Open());
  EXPECT_TRUE(Lpt1Write(std::string(100000, 'x')));
  EXPECT_TRUE(Lpt1Close());
}

}  // namespace
