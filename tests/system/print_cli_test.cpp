// The printer utilities run as a user runs them: command lines, puzzle
// files, the printer's state, and what reaches LPT1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

#include "tests/printutil/print_fixture.h"
#include "tests/system/harness.h"

namespace {

namespace fs = std::filesystem;
using harness::ReadFile;
using harness::RunResult;

// The printers' utilities, and every utility (QLV2PDF writes a file, not LPT1).
const char* const Printers[] = {"QLV2HPLJ", "QLV2DJ5", "QLV2EP24", "QLV2PS", "QLV2EP9"};
const char* const Utilities[] = {"QLV2HPLJ", "QLV2DJ5", "QLV2EP24", "QLV2PS", "QLV2EP9", "QLV2PDF"};

std::string Rule() {
  std::string rule;
  for (int i = 0; i < 72; ++i) rule += "\xE2\x95\x90";  // code page 437's 205 shown as UTF-8
  return rule;
}

const std::string FileNotFound = "\n***File Not Found or Bad File Name\n\n";
const std::string PrinterOffline = "\n***Printer Offline or Not Working\n\n";

struct Folder : harness::ScratchDir {
  explicit Folder(const std::string& name) : ScratchDir("print-" + name) {
    printfixture::WritePuzzleFile(File("TOBE.QLV"), printfixture::ToBe());
  }
  RunResult Run(const std::string& program, const std::vector<std::string>& args,
                std::map<std::string, std::string> env = {},
                std::chrono::milliseconds limit = std::chrono::milliseconds::zero()) const {
    env.emplace("QUILLVANE_SOUND", "off");
    env.emplace("QUILLVANE_VIDEO", "headless");  // tones on the virtual clock: no waiting
    env.emplace("QUILLVANE_SOUND_LOG", File("tones.log").string());
    return harness::RunProgram(path, program, args, env, harness::TimeLimit(limit));
  }
  std::string Printed() const { return ReadFile(File("LPT1.PRN")); }
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(PrinterUtilityCommandLine, UsageScreenOfEachUtility) {
  const std::pair<const char*, const char*> texts[] = {
      {"QLV2HPLJ Quillvane Printer Utility v1.6", "Usage: QLV2HPLJ puzzle[.xwd] /p [/p] [/p] [/p]"},
      {"QLV2DJ5 Quillvane Printer Utility v1.6", "Usage: QLV2DJ5 puzzle[.xwd] /p [/p] [/p] [/p]"},
      {"QLV2EP24 Quillvane Printer Utility v1.6", "Usage: QLV2EP24 puzzle[.xwd] /p [/p] [/p] [/p]"},
      {"QLV2PS Quillvane Printer Utility v1.6", "Usage: QLV2PS puzzle[.QLV] /p [/p] [/p] [/p]"},
      {"QLV2EP9  Quillvane Printer Utility v1.6", "Usage:  QLV2EP9 puzzle[.xwd] /p [/p] [/p] [/p]"},
      {"QLV2PDF Quillvane Printer Utility v1.6", "Usage: QLV2PDF puzzle[.QLV] /p [/p] [/p] [/p]"},
  };
  Folder folder("usage");
  for (size_t i = 0; i < std::size(Utilities); ++i) {
    const std::string expected = "\n" + Rule() + "\n" + texts[i].first + "\n\n" + texts[i].second + "\n\n" +
                                 "where '/p' must be one or more of the following parameters:\n" +
                                 "   /m : print manuscript\n   /n : print numbered grid\n" +
                                 "   /s : print the solution\n   /1 : print one-page puzzle\n" + Rule() + "\n";
    // No parameter at all, or no switch among parameters 2 to 5.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"tobe", "/x", "N", "-n", "/nn"}}) {
      fs::remove(folder.File("tones.log"));
      const RunResult run = folder.Run(Utilities[i], args);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, expected) << Utilities[i];
      EXPECT_EQ(folder.Printed(), "");
      // BeepError: twelve short tones of 250 Hz.
      std::string tones;
      for (int n = 0; n < 12; ++n) tones += "TONE 250 5\n";
      EXPECT_EQ(ReadFile(folder.File("tones.log")), tones);
    }
  }
}

// The sheets a run printed on the LaserJet, and whether a manuscript came first.
struct Printout {
  bool manuscript;
  size_t sheets;
};

Printout Read(const std::string& printed) {
  return Printout{printed.rfind("\x1b(0\r\n", 0) == 0, Count(printed, "\x1b*r1A")};
}

TEST(PrinterUtilityCommandLine, SwitchesInAnyPositionAndCase) {
  struct Case {
    std::vector<std::string> args;
    bool manuscript;
    size_t sheets;
  };
  const Case cases[] = {
      {{"tobe", "/n"}, false, 1},
      {{"TOBE", "/x", "/y", "/N"}, false, 1},
      {{"tobe", "/q", "/r", "/w", "/s"}, false, 1},  // position 5
      {{"tobe", "/m"}, true, 1},                     // the manuscript and a numbered grid
      {{"tobe", "/n", "/n"}, false, 1},
      {{"tobe", "/n", "/1"}, false, 2},  // the numbered grid twice
      {{"tobe", "/M", "/n", "/S", "/1"}, true, 3},
      {{"tobe.qlv", "/s", "/1"}, false, 2},
  };
  Folder folder("switches");
  for (const Case& c : cases) {
    const RunResult run = folder.Run("QLV2HPLJ", c.args);
    EXPECT_EQ(run.status, 0);
    const Printout printout = Read(folder.Printed());
    EXPECT_EQ(printout.manuscript, c.manuscript) << c.args[1];
    EXPECT_EQ(printout.sheets, c.sheets) << c.args[1];
    EXPECT_NE(run.out.find("HPLASERJET Quillvane Printer Utility v2.5"), std::string::npos);
  }
  // A sixth parameter is not read.
  const RunResult run = folder.Run("QLV2HPLJ", {"tobe", "/a", "/b", "/c", "/d", "/n"});
  EXPECT_NE(run.out.find("Usage: QLV2HPLJ"), std::string::npos);
}

TEST(PrinterUtilityCommandLine, PuzzleNamesAndTheirExtension) {
  Folder folder("names");
  const std::string bytes = ReadFile(folder.File("TOBE.QLV"));
  harness::WriteFile(folder.File("TOBE.TXT"), bytes);
  harness::WriteFile(folder.File("OTHER.QLVX"), bytes);
  harness::WriteFile(folder.File("ABCDEFGHIJKLMNOPQRST.QLV"), bytes);
  fs::create_directories(folder.File("sub"));
  harness::WriteFile(folder.File("sub/INNER.QLV"), bytes);
  struct Case {
    std::string name;
    bool printed;
  };
  const Case cases[] = {
      {"tobe", true},
      {"ToBe.Qlv", true},
      {"TOBE.TXT", false},                  // only .QLV
      {"other.qlvx", true},                 // the four characters from the dot are .QLV
      {"OTHER", false},                     // OTHER.QLV does not exist
      {"./TOBE", false},                    // a dot before the name
      {"ABCDEFGHIJKLMNOPQRST", false},      // the extension is cut to ".QL"
      {"MISSING", false},
      {"sub/INNER", true},                  // upper-cased SUB/INNER.QLV: folders match in any case too
      {"SUB/inner", true},
      {"SUBS/INNER", false},
  };
  for (const Case& c : cases) {
    fs::remove(folder.File("LPT1.PRN"));  // a run that prints nothing leaves it as it was
    const RunResult run = folder.Run("QLV2HPLJ", {c.name, "/n"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Read(folder.Printed()).sheets, c.printed ? 1u : 0u) << c.name;
    EXPECT_EQ(run.out.find(FileNotFound) != std::string::npos, !c.printed) << c.name;
  }
}

// Files that could be read as a record but could not be trusted are refused
// as if they were not there, and nothing is printed.
TEST(PrinterUtilityCommandLine, DamagedPuzzleFilesAreRefused) {
  Folder folder("damaged");
  const std::string bytes = ReadFile(folder.File("TOBE.QLV"));
  struct Case {
    std::string name;
    std::string bytes;
  };
  auto with = [&](size_t offset, uint8_t low, uint8_t high) {
    std::string b = bytes;
    b[offset] = static_cast<char>(low);
    b[offset + 1] = static_cast<char>(high);
    return b;
  };
  const Case cases[] = {
      {"EMPTY", ""},
      {"SHORT", bytes.substr(0, 9782)},
      {"ROWS13", with(2, 13, 0)},
      {"ROWS7", with(2, 7, 0)},
      {"ROWSHIGH", with(2, 8, 1)},  // 264: only the low byte looks right
      {"COLS0", with(0, 0, 0)},
      {"COLS32", with(0, 32, 0)},
      {"COLSNEG", with(0, 10, 0x80)},
  };
  for (const Case& c : cases) {
    harness::WriteFile(folder.File(c.name + ".QLV"), c.bytes);
    const RunResult run = folder.Run("QLV2HPLJ", {c.name, "/m", "/n", "/s", "/1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(FileNotFound), std::string::npos) << c.name;
    EXPECT_EQ(folder.Printed(), "") << c.name;
  }
  // A longer file is read for its first record only.
  harness::WriteFile(folder.File("LONG.QLV"), bytes + "trailing bytes");
  EXPECT_EQ(Read((folder.Run("QLV2HPLJ", {"long", "/n"}), folder.Printed())).sheets, 1u);
}

TEST(PrinterUtilityCommandLine, ReadOnlyPuzzleFileCannotBeOpened) {
  Folder folder("readonly");
  chmod(folder.File("TOBE.QLV").c_str(), 0444);
  const RunResult run = folder.Run("QLV2HPLJ", {"tobe", "/n"});
  EXPECT_NE(run.out.find(FileNotFound), std::string::npos);
  EXPECT_EQ(folder.Printed(), "");
}

// LPT1 in a folder that does not exist, or a folder itself.
TEST(PrinterUtilityCommandLine, PrinterOfflineIsReportedAfterTheFileIsFound) {
  Folder folder("offline");
  fs::create_directories(folder.File("a-folder"));
  for (const std::string& port : {folder.File("no/such/folder/lpt1").string(), folder.File("a-folder").string()}) {
    SCOPED_TRACE(port);
    const std::map<std::string, std::string> offline{{"QUILLVANE_LPT1", port}};
    for (const char* program : {"QLV2HPLJ", "QLV2DJ5", "QLV2EP24", "QLV2EP9"}) {
      RunResult run = folder.Run(program, {"tobe", "/m"}, offline);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, PrinterOffline) << program;
      run = folder.Run(program, {"missing", "/m"}, offline);
      EXPECT_EQ(run.out, FileNotFound) << program;
    }
    // QLV2PS does not ask: it prints and finds that nothing could be written.
    const RunResult run = folder.Run("QLV2PS", {"tobe", "/m"}, offline);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find(PrinterOffline), std::string::npos);
    EXPECT_NE(run.out.find("POSTSCRIPT Quillvane Printer Utility v2.5"), std::string::npos);
    EXPECT_NE(run.out.find("***Printer Write Failed"), std::string::npos);
  }
  EXPECT_TRUE(fs::is_empty(folder.File("a-folder")));
}

// A run that prints nothing leaves LPT1 alone: the last job's file stays as
// it was, and no empty file is made.
TEST(PrinterUtilityCommandLine, ARunThatPrintsNothingLeavesLpt1AsItWas) {
  Folder folder("keep");
  harness::WriteFile(folder.File("TOBE.TXT"), ReadFile(folder.File("TOBE.QLV")));
  const std::vector<std::string> runs[] = {
      {}, {"tobe"}, {"tobe", "/x"}, {"missing", "/m"}, {"tobe.txt", "/m"},
  };
  for (const char* program : Utilities) {
    for (const std::vector<std::string>& args : runs) {
      std::string what = program;
      for (const std::string& arg : args) what += " " + arg;
      fs::remove(folder.File("LPT1.PRN"));
      folder.Run(program, args);
      EXPECT_FALSE(fs::exists(folder.File("LPT1.PRN"))) << what;
      harness::WriteFile(folder.File("LPT1.PRN"), "the last job");
      folder.Run(program, args);
      EXPECT_EQ(folder.Printed(), "the last job") << what;
    }
  }
}

// LPT1 on a FIFO nobody reads: every utility ends at once, saying the printer
// is not there, and the usage screen does not wait for it either.
TEST(PrinterUtilityCommandLine, Lpt1NobodyReadsIsOfflineNeverAHang) {
  Folder folder("fifo");
  const std::string fifo = folder.File("lpt1.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {"QLV2HPLJ", {"tobe", "/m"}, PrinterOffline},
      {"QLV2DJ5", {"tobe", "/n"}, PrinterOffline},
      {"QLV2EP24", {"tobe", "/s"}, PrinterOffline},
      {"QLV2EP9", {"tobe", "/1"}, PrinterOffline},
      {"QLV2HPLJ", {}, "Usage: QLV2HPLJ"},
      {"QLV2EP9", {"missing", "/m"}, FileNotFound},
      // QLV2PS does not ask first: it finds that nothing could be written.
      {"QLV2PS", {"tobe", "/m"}, "***Printer Write Failed"},
      {"QLV2PS", {"tobe", "/n"}, "Printer error: LPT1 did not take the output"},
  };
  for (const Case& c : cases) {
    const RunResult run = folder.Run(c.program, c.args, {{"QUILLVANE_LPT1", fifo}}, std::chrono::seconds(10));
    EXPECT_FALSE(run.timedOut) << c.program << " " << c.message;
    EXPECT_EQ(run.status, 0) << c.program << " " << c.message;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.program << " " << c.message;
  }
}

TEST(PrinterUtilityCommandLine, FullDiskIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Folder folder("full");
  for (const char* program : Printers) {
    RunResult run = folder.Run(program, {"tobe", "/m"}, {{"QUILLVANE_LPT1", "/dev/full"}});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("***Printer Write Failed"), std::string::npos) << program;
    run = folder.Run(program, {"tobe", "/n"}, {{"QUILLVANE_LPT1", "/dev/full"}});
    EXPECT_NE(run.out.find("Printer error: LPT1 did not take the output"), std::string::npos) << program;
  }
}

TEST(PrinterUtilityCommandLine, DriverStatusFileIsDeletedNeverMade) {
  Folder folder("bgistat");
  harness::WriteFile(folder.File("BGISTAT.$$$"), "left by a driver");
  EXPECT_EQ(folder.Run("QLV2EP9", {"tobe", "/s"}).status, 0);
  EXPECT_FALSE(fs::exists(folder.File("BGISTAT.$$$")));
  EXPECT_EQ(folder.Run("QLV2EP9", {"tobe", "/s"}).status, 0);
  EXPECT_FALSE(fs::exists(folder.File("BGISTAT.$$$")));
}

TEST(PrinterUtilityCommandLine, BadHostSettingEndsWithStatusTwo) {
  Folder folder("settings");
  const RunResult run = folder.Run("QLV2HPLJ", {"tobe", "/n"}, {{"QUILLVANE_SOUND", "loud"}});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("QUILLVANE_SOUND"), std::string::npos);
}

TEST(PrinterUtilityOutput, FirstPageTextFromXwpthFolder) {
  Folder folder("xwpth");
  fs::create_directories(folder.File("info"));
  harness::WriteFile(folder.File("info/QLV2PRN.INF"), "From the info folder\r\n");
  harness::WriteFile(folder.File("QLV2PRN.INF"), "From the current folder\r\n");
  struct Case {
    std::map<std::string, std::string> env;
    std::string text;  // expected on the first page, or "" for none
  };
  const Case cases[] = {
      {{}, "From the current folder"},
      {{{"XWPTH", folder.File("info").string()}}, "From the info folder"},
      {{{"XWPTH", folder.File("nothing").string()}}, ""},
      {{{"XWPTH", ""}}, ""},  // the root folder, which holds no such file
  };
  for (const Case& c : cases) {
    folder.Run("QLV2EP24", {"tobe", "/m"}, c.env);
    const std::string printed = folder.Printed();
    ASSERT_EQ(printed.rfind("\x1bx\x01TOBE", 0), 0u);
    const std::string firstPage = printed.substr(0, printed.find("A. Day"));
    if (c.text.empty())
      EXPECT_EQ(firstPage.find("From the"), std::string::npos);
    else
      EXPECT_NE(firstPage.find("\r\n\r\n" + c.text + "\r\n\r\n\r\n"), std::string::npos) << c.text;
  }
}

// The manuscript is complete before the graphics job begins.
TEST(PrinterUtilityOutput, ManuscriptThenOneJobOfSheets) {
  Folder folder("order");
  struct Case {
    const char* program;
    std::string manuscriptEnd, jobStart;
  };
  const Case cases[] = {
      {"QLV2HPLJ", "\x0c\r\n", "\x1b" "E\x1b&l2A"},
      {"QLV2DJ5", "\x0c\r\n", "\x1b" "E\x1b&l2A"},
      {"QLV2EP24", "\x0c\r\n", "\x1b@\x1bU\x01"},
      {"QLV2EP9", "\x0c\r\n", "\x1b@\x1bU\x01"},
      {"QLV2PS", "showpage\r\n", "%!PS-Adobe-3.0\r\n%%Creator"},
  };
  for (const Case& c : cases) {
    folder.Run(c.program, {"tobe", "/m", "/s"});
    const std::string printed = folder.Printed();
    const size_t job = printed.find(c.jobStart);
    ASSERT_NE(job, std::string::npos) << c.program;
    EXPECT_EQ(printed.compare(job - c.manuscriptEnd.size(), c.manuscriptEnd.size(), c.manuscriptEnd), 0)
        << c.program;
    EXPECT_EQ(Count(printed, c.jobStart), 1u) << c.program;
  }
}

// Reads a FIFO from before a writer comes until the last writer leaves, as
// a print spooler reading LPT1 would.
struct FifoReader {
  explicit FifoReader(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_NONBLOCK)) {
    thread = std::thread([this] {
      char buffer[4096];
      for (;;) {
        pollfd wanted{fd, POLLIN, 0};
        const int ready = poll(&wanted, 1, 100);
        if (ready > 0 && (wanted.revents & POLLIN)) {
          const ssize_t got = read(fd, buffer, sizeof buffer);
          if (got > 0) received.append(buffer, static_cast<size_t>(got));
          continue;
        }
        // The writer has left, or never came and the run is over.
        if (ready > 0 || stop) break;
      }
      close(fd);
    });
  }
  // Everything read once the program has ended.
  std::string Finish() {
    stop = true;
    thread.join();
    return received;
  }
  int fd;
  std::atomic<bool> stop{false};
  std::string received;
  std::thread thread;
};

// LPT1 on a FIFO that a spooler reads: the whole run, manuscript and sheets,
// reaches it as one stream, the same bytes as printed to a file.
TEST(PrinterUtilityOutput, Lpt1OnAFifoReachesItsReaderAsOneStream) {
  Folder folder("fifo-reader");
  const std::string fifo = folder.File("lpt1.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const char* program : {"QLV2EP24", "QLV2PS"}) {
    FifoReader reader(fifo);
    const RunResult run =
        folder.Run(program, {"tobe", "/m", "/n"}, {{"QUILLVANE_LPT1", fifo}}, std::chrono::seconds(20));
    const std::string received = reader.Finish();
    EXPECT_FALSE(run.timedOut) << program;
    EXPECT_EQ(run.out.find("LPT1 did not take the output"), std::string::npos) << program;
    folder.Run(program, {"tobe", "/m", "/n"});
    EXPECT_EQ(received.size(), folder.Printed().size()) << program;
    EXPECT_TRUE(received == folder.Printed()) << program;
  }
}

TEST(PrinterUtilityOutput, SheetPicturesInThePageFolder) {
  Folder folder("pictures");
  // The folder is made when it does not exist yet.
  const RunResult run = folder.Run("QLV2EP9", {"tobe", "/m", "/n", "/s", "/1"},
                                   {{"QUILLVANE_PAGE_DIR", folder.File("pages").string()}});
  EXPECT_EQ(run.status, 0);
  // The numbered grid (for /M and /N), the solution and the one-page puzzle.
  for (const char* name : {"sheet-001.png", "sheet-002.png", "sheet-003.png"}) {
    const harness::Shot shot = harness::ReadShot(folder.File("pages") / name);
    EXPECT_EQ(shot.width, 1440);
    EXPECT_EQ(shot.height, 960);
  }
  EXPECT_FALSE(fs::exists(folder.File("pages/sheet-004.png")));
  EXPECT_NE(run.out.find("printing sheet 3 of 3"), std::string::npos);
}

bool HaveGhostscript() { return std::system("gs -v > /dev/null 2>&1") == 0; }

// Everything QLV2PS prints is PostScript that Ghostscript prints without a
// word of complaint.
TEST(PrinterUtilityOutput, GhostscriptPrintsEveryPostScriptJob) {
  if (!HaveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  Folder folder("ghostscript");
  PuzzleRecord awkward = printfixture::MakePuzzle(
      31, 12, std::string(200, 'A'),
      {{31, "Parens ( and ) and \\ backslash"}, {12, "Unbalanced ((("}, {31, std::string(60, ')')}});
  printfixture::WritePuzzleFile(folder.File("AWKWARD.QLV"), awkward);
  harness::WriteFile(folder.File("QLV2PRN.INF"), std::string(130, '(') + "\r\nA \\ line ) of text\r\n");
  for (const char* name : {"tobe", "awkward"}) {
    folder.Run("QLV2PS", {name, "/m", "/n", "/s", "/1"});
    const std::string out = folder.File(std::string(name) + "-%02d.png").string();
    const std::string log = folder.File("gs.txt").string();
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r50 -sOutputFile=" + out + " " +
                                folder.File("LPT1.PRN").string() + " > " + log + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
    EXPECT_EQ(ReadFile(log), "") << name;
    // The manuscript's page(s) and the three sheets.
    EXPECT_TRUE(fs::exists(folder.File(std::string(name) + "-04.png"))) << name;
  }
}

}  // namespace
