// LPT1: the ready status and the byte stream, for files and devices.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/screen/host.h"
#include "platform/printer/printer_port.h"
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

// A slow reader gets every job of the run as one stream: a port with no room
// for the moment is waited for, and the end of a job does not end the stream.
TEST(PrinterPort, ASlowReaderGetsEveryJobAsOneStream) {
  HangGuard guard;
  Fifo fifo;
  fifo.OpenReader();
  UseLpt1(fifo.path);
  EXPECT_EQ(PrinterStatus(), 0x90);
  std::string manuscript, sheets;
  for (int i = 0; i < 100000; ++i) manuscript += static_cast<char>('a' + i % 26);
  for (int i = 0; i < 200000; ++i) sheets += static_cast<char>('0' + i % 10);
  const size_t expected = manuscript.size() + sheets.size();
  // The reader reads until it has both jobs or the stream ends.
  const int readEnd = std::exchange(fifo.reader, -1);
  fcntl(readEnd, F_SETFL, 0);
  std::string received;
  std::atomic<size_t> receivedSize{0};
  std::atomic<bool> ended{false};
  std::thread reader([&] {
    char buffer[4096];
    ssize_t got = 0;
    while (received.size() < expected && (got = read(readEnd, buffer, sizeof buffer)) > 0) {
      received.append(buffer, static_cast<size_t>(got));
      receivedSize = received.size();
      usleep(200);
    }
    close(readEnd);
    ended = true;
  });
  EXPECT_TRUE(Lpt1Write(manuscript));
  EXPECT_TRUE(Lpt1Close());
  // The reader has the whole first job before the second begins.
  while (receivedSize < manuscript.size() && !ended) usleep(1000);
  EXPECT_TRUE(Lpt1Write(sheets));
  EXPECT_TRUE(Lpt1Close());
  reader.join();
  EXPECT_EQ(received.size(), expected);
  EXPECT_TRUE(received == manuscript + sheets);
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
