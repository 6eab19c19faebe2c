// How soon the print button's PRINT hands the window over to the printer
// utility, and how soon the board comes back after it: QUILLVANE runs in a
// real window (a display is needed: bench/print_latency.sh starts Xvfb), is
// clicked through the X test extension as a user clicks, and the window's
// pixels are read back every millisecond or so.
//
//   print_latency QUILLVANE PUZZLE.QLV [RUNS]
//
// The utility is a stand-in that clears its text screen, writes one line on
// blue and waits for ENTER, so that its own run adds as little as can be:
//   click on PRINT released  ->  the blue line in the window   (hand-over)
//   ENTER typed              ->  the board in the window again (return)
// The return includes the stand-in reading the key and ending.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The 640 x 480 layout's cells.
constexpr int W = 19, H = 19;
constexpr int DialogX0 = (639 - 12 * W) / 2, DialogY0 = (479 - 7 * H) / 2;
constexpr unsigned long DialogWhite = 0xFFFFFF;

// The text screen's blue background.
bool Blue(unsigned long pixel) {
  const unsigned long r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return b >= 0x80 && r < 0x40 && g < 0x40;
}

Display* X = nullptr;
Window Shown = 0;

// The last viewable window of that title (the program's window once its
// start-up banner is over).
Window FindWindow(Window under, const char* title) {
  Window found = 0;
  char* name = nullptr;
  XWindowAttributes attributes;
  if (XFetchName(X, under, &name) && name) {
    if (std::string(name) == title && XGetWindowAttributes(X, under, &attributes) &&
        attributes.map_state == IsViewable)
      found = under;
    XFree(name);
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(X, under, &root, &parent, &children, &count)) return found;
  for (unsigned i = 0; i < count; ++i)
    if (const Window child = FindWindow(children[i], title)) found = child;
  if (children) XFree(children);
  return found;
}

// The window's 640 x 480 pixels as 0xRRGGBB.
std::vector<unsigned long> Grab() {
  XImage* image = XGetImage(X, Shown, 0, 0, 640, 480, AllPlanes, ZPixmap);
  std::vector<unsigned long> pixels;
  if (!image) return pixels;
  pixels.reserve(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

unsigned long PixelAt(int x, int y) {
  XImage* image = XGetImage(X, Shown, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

// Waits until the test holds (polling), up to a limit; the time it held.
template <class Test>
Clock::time_point WaitFor(Test test, const char* what, int limitMs = 10000) {
  const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
  while (Clock::now() < end) {
    if (test()) return Clock::now();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  std::fprintf(stderr, "print_latency: no %s within %d ms\n", what, limitMs);
  std::exit(1);
}

void MoveTo(int x, int y) {
  int rx = 0, ry = 0;
  Window child = 0;
  XTranslateCoordinates(X, Shown, DefaultRootWindow(X), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(X, DefaultScreen(X), rx, ry, 0);
  XFlush(X);
}

void Button(bool down) {
  XTestFakeButtonEvent(X, 1, down, 0);
  XFlush(X);
}

void Click(int x, int y) {
  MoveTo(x, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  Button(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  Button(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void TypeEnter() {
  const KeyCode key = XKeysymToKeycode(X, XK_Return);
  XTestFakeKeyEvent(X, key, true, 0);
  XTestFakeKeyEvent(X, key, false, 0);
  XFlush(X);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  std::printf("%-44s mean %6.1f ms  median %6.1f ms  worst %6.1f ms\n", what, sum / ms.size(), ms[ms.size() / 2],
              ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: print_latency QUILLVANE PUZZLE.QLV [RUNS]\n");
    return 2;
  }
  const fs::path program = fs::absolute(argv[1]);
  const fs::path puzzle = fs::absolute(argv[2]);
  const int runs = argc > 3 ? std::atoi(argv[3]) : 20;
  X = XOpenDisplay(nullptr);
  if (!X) {
    std::fprintf(stderr, "print_latency: no display (is DISPLAY set?)\n");
    return 1;
  }
  char folderName[] = "/tmp/print_latency.XXXXXX";
  const fs::path folder = mkdtemp(folderName);
  fs::copy_file(puzzle, folder / puzzle.filename());
  {
    std::ofstream standIn(folder / "QLV2LPT1.EXE");
    standIn << "#!/bin/sh\nprintf '\\033[2J\\033[H\\033[93;44m PRINTING SHEET 1 OF 1 \\033[0m\\n'\nread -r line\n";
  }
  chmod((folder / "QLV2LPT1.EXE").c_str(), 0755);

  setenv("QUILLVANE_SCALE", "1", 1);
  setenv("QUILLVANE_SOUND", "off", 1);
  unsetenv("QUILLVANE_SCRIPT");
  unsetenv("QUILLVANE_VIDEO");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 01, 0);
  std::string path = program.string();
  char* args[] = {path.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, args, environ) != 0) {
    std::fprintf(stderr, "print_latency: cannot start %s\n", path.c_str());
    return 1;
  }
  WaitFor([] { return (Shown = FindWindow(DefaultRootWindow(X), "QUILLVANE")) != 0; }, "window");
  // The banner, then the main screen: NEW opens the chooser, its first row
  // the puzzle.
  std::this_thread::sleep_for(std::chrono::seconds(4));
  Shown = FindWindow(DefaultRootWindow(X), "QUILLVANE");
  Click(3 * W, 19 * H);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Click(12 * W, 2 * H + 4 + H + H / 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  const int printX = DialogX0 + 2 * W, printY = DialogY0 + 5 * H + H / 2;
  std::vector<double> handOver, giveBack;
  for (int run = 0; run < runs; ++run) {
    // The board as it will come back: the pointer where PRINT is clicked.
    MoveTo(printX, printY);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const std::vector<unsigned long> board = Grab();
    Click(19 * W, 21 * H);
    WaitFor([] { return PixelAt(DialogX0 + 6 * W, DialogY0 + 4 * H + 3) == DialogWhite; }, "dialog");
    Click(DialogX0 + W + W / 2, DialogY0 + H + H / 4);
    WaitFor([] { return PixelAt(DialogX0 + W + 3, DialogY0 + H + 3) != DialogWhite; }, "ticked box");
    MoveTo(printX, printY);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Button(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Button(false);
    const auto released = Clock::now();
    const auto shown = WaitFor([] { return Blue(PixelAt(4, 4)); }, "utility's line");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    TypeEnter();
    const auto typed = Clock::now();
    const auto back = WaitFor([&] { return Grab() == board; }, "board given back");
    handOver.push_back(Ms(shown - released));
    giveBack.push_back(Ms(back - typed));
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  XCloseDisplay(X);
  fs::remove_all(folder);
  std::printf("%d prints in a real window (X server: %s):\n", runs, std::getenv("DISPLAY"));
  Report("PRINT released -> utility's first line shown", handOver);
  Report("utility ends (ENTER) -> board shown again", giveBack);
  return 0;
}
