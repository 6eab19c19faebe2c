// LPT1: the ready status and the byte stream, for files and devices.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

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

// Ends the test program when a port makes it wait for ever.
struct HangGuard {
  HangGuard() { alarm(30); }
  ~HangGuard() { alarm(0); }
};

// A FIFO's two ends, opened without waiting for each other.
struct Fifo {
  ScratchFolder folder;
  std::string path = folder.File("lpt1.fifo");
  int reader = -1;
  Fifo() { mkfifo(path.c_str(), 0600); }
  ~Fifo() { CloseReader(); }
  void OpenReader() { reader = open(path.c_str(), O_RDONLY | O_NONBLOCK); }
  void CloseReader() {
    if (reader >= 0) close(reader);
    reader = -1;
  }
  // Fills the pipe so that a writer finds no room.
  void Fill() {
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    const std::string chunk(4096, 'f');
    while (write(writer, chunk.data(), chunk.size()) > 0) {
    }
    close(writer);
  }
};

// A port that cannot take output is not ready, and printing to it fails
// rather than waiting for ever.
TEST(PrinterPort, APortThatTakesNothingIsNotReady) {
  HangGuard guard;
  Fifo fifo;
  ASSERT_TRUE(std::filesystem::is_fifo(fifo.path));
  auto expectNotReady = [](const std::string& path, const char* what) {
    UseLpt1(path);
    EXPECT_NE(PrinterStatus(), 0x90) << what;
    EXPECT_FALSE(Lpt1Write("a page") && Lpt1Close()) << what;
    Lpt1Close();
  };
  expectNotReady(fifo.path, "a FIFO with no reader");
  fifo.OpenReader();
  fifo.Fill();
  expectNotReady(fifo.path, "a FIFO whose reader reads nothing");
  const std::string unplugged = "/dev/quillvane-unplugged-lp";
  expectNotReady(unplugged, "a device that has gone");
  EXPECT_FALSE(std::filesystem::exists(unplugged));
  std::filesystem::remove(unplugged);
}

// A reader that goes away in the middle of a job fails the job; the program
// goes on to say so.
TEST(PrinterPort, AReaderThatLeavesFailsTheJob) {
  HangGuard guard;
  Fifo fifo;
  fifo.OpenReader();
  UseLpt1(fifo.path);
  EXPECT_EQ(PrinterStatus(), 0x90);
  ASSERT_TRUE(Lpt1Open());
  fifo.CloseReader();
  Lpt1Write(std::string(100000, 'x'));
  EXPECT_FALSE(Lpt1Close());
}

// A slow reader gets the whole job: a port with no room for the moment is
// waited for.
TEST(PrinterPort, ASlowReaderGetsEveryByte) {
  HangGuard guard;
  Fifo fifo;
  fifo.OpenReader();
  // Holding a writer end open keeps the reader from seeing the end of the
  // stream while the port is closed between jobs.
  const int holder = open(fifo.path.c_str(), O_WRONLY | O_NONBLOCK);
  fcntl(fifo.reader, F_SETFL, 0);
  std::string received;
  std::thread reader([&] {
    char buffer[4096];
    for (ssize_t got; (got = read(fifo.reader, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<size_t>(got));
      usleep(200);
    }
  });
  std::string job;
  for (int i = 0; i < 300000; ++i) job += static_cast<char>('a' + i % 26);
  UseLpt1(fifo.path);
  EXPECT_EQ(PrinterStatus(), 0x90);
  EXPECT_TRUE(Lpt1Write(job));
  EXPECT_TRUE(Lpt1Close());
  close(holder);
  reader.join();
  EXPECT_EQ(received, job);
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
