// The print dialog with QUILLVANE headless: what it runs as QLV2LPT1.EXE (a
// stand-in utility that writes down its arguments), the warning box for a
// printer that is not ready, a missing utility, and the board given back
// pixel for pixel after each.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/system/harness.h"
#include "tests/system/solver_checks.h"
#include "tests/system/solver_fixture.h"

using namespace harness;
using namespace solverchecks;
using namespace solverfixture;
namespace fs = std::filesystem;

namespace {

// Writes its arguments one a line into args.txt; with a first line of text
// given, shows it on a blue row and waits for a line typed on its terminal.
void InstallStandIn(const ScratchDir& dir, const std::string& banner = "") {
  std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n";
  if (!banner.empty())
    script += "printf '\\033[2J\\033[H\\033[93;44m" + banner + "\\033[0m\\n'\nread -r typed\n"
              "printf '%s\\n' \"$typed\" > typed.txt\n";
  WriteFile(dir.File("QLV2LPT1.EXE"), script);
  chmod(dir.File("QLV2LPT1.EXE").c_str(), 0755);
}

// The dialog's rectangle and what is clicked in it.
struct Dialog {
  int x0, y0;
  explicit Dialog(const Mode& m) : x0((m.maxX - 12 * m.W) / 2), y0((m.maxY - 7 * m.H) / 2) {}
};
std::string ClickPrintPanel(const Mode& m) { return Click(19 * m.W, 21 * m.H); }
std::string ClickTick(const Mode& m, int k) {
  const Dialog d(m);
  return Click(d.x0 + m.W + m.W / 2, d.y0 + k * m.H + m.H / 4);
}
std::string ClickPrint(const Mode& m) { return Click(Dialog(m).x0 + 2 * m.W, Dialog(m).y0 + 5 * m.H + m.H / 2); }
std::string ClickCancel(const Mode& m) { return Click(Dialog(m).x0 + 9 * m.W, Dialog(m).y0 + 5 * m.H + m.H / 2); }

std::string OpenPuzzle(const Mode& m) { return ClickNew(m) + ClickChooserRow(m, 1) + "wait 50\nshot before.png\n"; }
std::string EndRun(const Mode& m) { return "wait 50\nshot after.png\n" + ClickQuit(m) + ClickBoxQuit(m); }

std::map<std::string, std::string> Adapter(const Mode& m) { return {{"QUILLVANE_ADAPTER", m.adapter}}; }

void ExpectBoardBack(const ScratchDir& dir) {
  const Shot before = ReadShot(dir.File("before.png"));
  const Shot after = ReadShot(dir.File("after.png"));
  ASSERT_GT(before.width, 0);
  EXPECT_EQ(Differing(before, after), 0);
}

struct PrintCase {
  const char* name;
  const char* puzzle;
  std::vector<int> ticks;  // tick boxes clicked, in order
  bool print;              // PRINT, else CANCEL
  std::vector<std::string> expected;  // the utility's arguments; empty: it does not run
};

const PrintCase PrintCases[] = {
    {"NothingTicked", "PUZ7.QLV", {}, true, {}},
    {"CancelWithAllTicked", "PUZ7.QLV", {1, 2, 3}, false, {}},
    {"BoxClickedTwiceEndsUnticked", "PUZ7.QLV", {2, 1, 2}, true, {"PUZ7", "/N"}},
    {"AllThreeInSwitchOrder", "PUZ7.QLV", {3, 1, 2}, true, {"PUZ7", "/N", "/S", "/1"}},
    {"FirstAndThird", "PUZ7.QLV", {1, 3}, true, {"PUZ7", "/N", "/1"}},
    // A name a shell would read as a command and a quotation reaches the
    // utility as one plain argument.
    {"NameReachesItWhole", "$(ID)'&.QLV", {1}, true, {"$(ID)'&", "/N"}},
};

struct PrintCaseInMode {
  PrintCase c;
  Mode m;
};
std::vector<PrintCaseInMode> AllPrintCases() {
  std::vector<PrintCaseInMode> all;
  for (const Mode& m : {Vga, Ega})
    for (const PrintCase& c : PrintCases) all.push_back({c, m});
  return all;
}
void PrintTo(const PrintCaseInMode& p, std::ostream* out) { *out << p.c.name << " " << p.m.adapter; }

}  // namespace

class PrintDialogRuns : public ::testing::TestWithParam<PrintCaseInMode> {};
INSTANTIATE_TEST_SUITE_P(Cases, PrintDialogRuns, ::testing::ValuesIn(AllPrintCases()),
                         [](const ::testing::TestParamInfo<PrintCaseInMode>& info) {
                           return std::string(info.param.c.name) + "_" + info.param.m.adapter;
                         });

TEST_P(PrintDialogRuns, RunsTheUtilityWithTheTickedSwitchesAndGivesTheBoardBack) {
  const PrintCase& c = GetParam().c;
  const Mode& m = GetParam().m;
  ScratchDir dir(std::string("print_") + c.name + "_" + m.adapter);
  WritePuzzleFile(dir.File(c.puzzle), Hamlet());
  InstallStandIn(dir);

  std::string s = OpenPuzzle(m) + ClickPrintPanel(m);
  for (int k : c.ticks) s += ClickTick(m, k);
  s += "wait 20\nshot dialog.png\n";
  s += c.print ? ClickPrint(m) : ClickCancel(m);
  s += EndRun(m);
  const RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  if (c.expected.empty())
    EXPECT_FALSE(fs::exists(dir.File("args.txt")));
  else
    EXPECT_EQ(ReadLines(dir.File("args.txt")), c.expected);
  ExpectBoardBack(dir);
  // Inside each tick box: dark gray (colour 8) when ticked, white when not.
  const Shot dialog = ReadShot(dir.File("dialog.png"));
  const Dialog d(m);
  for (int k = 1; k <= 3; ++k) {
    const int clicks = int(std::count(c.ticks.begin(), c.ticks.end(), k));
    const int x1 = d.x0 + m.W + 1, x2 = d.x0 + 2 * m.W - 1, y1 = d.y0 + k * m.H + 1, y2 = d.y0 + k * m.H + m.H / 2 - 1;
    EXPECT_EQ(Count(dialog, x1, y1, x2, y2, clicks % 2 ? Eight(m) : White), (x2 - x1 + 1) * (y2 - y1 + 1))
        << "tick box " << k;
  }
  EXPECT_FALSE(fs::exists(dir.File("bgivid.$$$")));
}

class PrintDialogInMode : public ::testing::TestWithParam<Mode> {};
INSTANTIATE_TEST_SUITE_P(Modes, PrintDialogInMode, ::testing::Values(Vga, Ega), ModeName);

// A printer port that cannot take output (a FIFO nobody reads, a folder)
// gets the warning box, yellow on red in the dialog's rectangle, six error
// beeps and no dialog; a click closes it.
TEST_P(PrintDialogInMode, PrinterNotReadyGetsTheWarningBox) {
  for (const bool fifo : {true, false}) {
    const Mode m = GetParam();
    SCOPED_TRACE(fifo ? "a FIFO nobody reads" : "a folder");
    ScratchDir dir(std::string("print_not_ready_") + m.adapter);
    WritePuzzleFile(dir.File("PUZ7.QLV"), Hamlet());
    InstallStandIn(dir);
    if (fifo)
      ASSERT_EQ(mkfifo(dir.File("port").c_str(), 0600), 0);
    else
      fs::create_directory(dir.File("port"));

    const std::string s = OpenPuzzle(m) + ClickPrintPanel(m) + "wait 300\nshot box.png\n" + Click(5, 5) + EndRun(m);
    auto env = Adapter(m);
    env["QUILLVANE_LPT1"] = dir.File("port").string();
    const RunResult r = RunQuillvane(dir.path, s, env);
    ASSERT_EQ(r.status, 0) << r.err;

    const Shot box = ReadShot(dir.File("box.png"));
    const Dialog d(m);
    EXPECT_GT(Count(box, d.x0 + 3, d.y0 + 3, d.x0 + 12 * m.W - 3, d.y0 + 7 * m.H - 3, Red), 20 * m.W * m.H);
    // The five lines, 16 pixels apart from y0 + H + 8.
    for (int line = 0; line < 5; ++line) {
      const int y = d.y0 + m.H + 8 + 16 * line;
      EXPECT_GT(Count(box, d.x0 + m.W, y, d.x0 + 12 * m.W - 3, y + 7, Yellow), 20) << "line " << line;
    }
    EXPECT_GE(Find(ReadTones(dir.File("tones.log")), Join({BeepClickTones(), BeepErrorTones(6)})), 0)
        << "the click, then six error beeps";
    EXPECT_FALSE(fs::exists(dir.File("args.txt")));
    ExpectBoardBack(dir);
  }
}

// No QLV2LPT1.EXE in the folder: the red message box says the utility could
// not run; after the click the board is as it was.
TEST_P(PrintDialogInMode, MissingUtilityIsToldAndTheBoardComesBack) {
  const Mode m = GetParam();
  ScratchDir dir(std::string("print_missing_") + m.adapter);
  WritePuzzleFile(dir.File("PUZ7.QLV"), Hamlet());

  const std::string s = OpenPuzzle(m) + ClickPrintPanel(m) + ClickTick(m, 1) + ClickPrint(m) +
                        "wait 800\nshot notice.png\n" + Click(5, 5) + EndRun(m);
  const RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  const Shot notice = ReadShot(dir.File("notice.png"));
  const int x1 = 12 * m.W, y1 = 4 * m.H, x2 = 14 * m.W + 184, y2 = 6 * m.H + 60;
  EXPECT_GT(Count(notice, x1, y1, x2, y2, Red), (x2 - x1) * (y2 - y1) / 2);
  EXPECT_GT(Count(notice, x1, y1, x2, y2, Yellow), 200);
  ExpectBoardBack(dir);
}

// While the utility runs the screen is its text screen: its blue, yellow row
// at the top in the console font (8 x 16 on the VGA, 8 x 8 on the EGA), and
// a line typed goes to it.
TEST_P(PrintDialogInMode, TheUtilitysTextScreenShowsWhileItRuns) {
  const Mode m = GetParam();
  ScratchDir dir(std::string("print_text_") + m.adapter);
  WritePuzzleFile(dir.File("PUZ7.QLV"), Hamlet());
  InstallStandIn(dir, "PRINTING SHEET 1 OF 2");

  const std::string s = OpenPuzzle(m) + ClickPrintPanel(m) + ClickTick(m, 2) + ClickPrint(m) +
                        "wait 300\nshot text.png\ntype OK\nkey ENTER\n" + EndRun(m);
  const RunResult r = RunQuillvane(dir.path, s, Adapter(m));
  ASSERT_EQ(r.status, 0) << r.err;

  const Shot text = ReadShot(dir.File("text.png"));
  const int glyph = m.maxY > 400 ? 16 : 8;
  ASSERT_EQ(text.width, 640);
  ASSERT_EQ(text.height, 25 * glyph);
  const int banner = 21 * 8;  // "PRINTING SHEET 1 OF 2"
  EXPECT_GT(Count(text, 0, 0, banner - 1, glyph - 1, Blue), banner * glyph / 2);
  EXPECT_GT(Count(text, 0, 0, banner - 1, glyph - 1, Yellow), 100);
  EXPECT_EQ(Count(text, banner, 0, 639, 25 * glyph - 1, Blue), 0);
  EXPECT_EQ(ReadLines(dir.File("typed.txt")), std::vector<std::string>{"OK"});
  EXPECT_EQ(ReadLines(dir.File("args.txt")), (std::vector<std::string>{"PUZ7", "/S"}));
  ExpectBoardBack(dir);
}

// ESC typed in the window while the utility prints stops it: QLV2PS's job
// on LPT1 ends properly after the first sheet (or the second) instead of three, and QLV2PDF
// (installed as QLV2LPT1.EXE the print button saves a PDF) writes no PDF,
// nor leaves any part of one. (A key typed before the utility runs, while
// the dialog waits for the button's release, is the dialog's and does not
// reach it.)
TEST(PrintDialogEscape, EscapeTypedWhileTheUtilityPrintsStopsIt) {
  const Mode m = Vga;
  for (const std::string utility : {"QLV2PS", "QLV2PDF"})
    for (const bool escape : {false, true}) {
      ScratchDir dir("print_escape_" + utility + (escape ? "_typed" : "_not_typed"));
      WritePuzzleFile(dir.File("PUZ7.QLV"), Hamlet());
      fs::copy_file(ProgramPath(utility), dir.File("QLV2LPT1.EXE"));
      const Dialog d(m);
      std::string s = OpenPuzzle(m) + ClickPrintPanel(m) + ClickTick(m, 1) + ClickTick(m, 2) + ClickTick(m, 3);
      s += "move " + std::to_string(d.x0 + 2 * m.W) + " " + std::to_string(d.y0 + 5 * m.H + m.H / 2) +
           "\ndown left\nup\nwait 3\n";
      // Three input reads after the release the utility has just been
      // started: the key reaches it before its first sheet is done.
      if (escape) s += "key ESC\n";
      // Input is read every few milliseconds while the utility runs: the
      // board is back long before this wait is over.
      s += "wait 3000\n" + EndRun(m);
      const RunResult r = RunQuillvane(dir.path, s, Adapter(m));
      ASSERT_EQ(r.status, 0) << r.err;
      if (utility == "QLV2PS") {
        const std::string job = ReadFile(dir.File("LPT1.PRN"));
        const size_t trailer = job.rfind("%%Trailer\r\n%%Pages: ");
        ASSERT_NE(trailer, std::string::npos) << "the job is not ended";
        // ESC is read between sheets: on a busy machine the first may be
        // done before it comes, never the last.
        const std::string pages = job.substr(trailer + 20);
        if (escape)
          EXPECT_TRUE(pages == "1\r\n%%EOF\r\n" || pages == "2\r\n%%EOF\r\n") << pages;
        else
          EXPECT_EQ(pages, "3\r\n%%EOF\r\n");
      } else {
        EXPECT_EQ(fs::exists(dir.File("PUZ7.pdf")), !escape);
        EXPECT_FALSE(fs::exists(dir.File("LPT1.PRN")));
        for (const auto& entry : fs::directory_iterator(dir.path))
          EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
      }
      ExpectBoardBack(dir);
    }
}
