// QUILLVANE started headless: the main screen in both modes, QUIT, and the
// start-up and settings failures.
#include <gtest/gtest.h>

#include "tests/system/harness.h"

using namespace harness;

namespace {

constexpr uint32_t Gray = 0xAAAAAA, Cyan = 0x00AAAA, LightCyan = 0x55FFFF, LightGreen = 0x55FF55,
                   Blue = 0x0000AA, White = 0xFFFFFF, Black = 0x000000, DarkGray = 0x555555;

struct Probe {
  const char* what;
  int x, y;
  uint32_t colour;
};

void ExpectPixels(const Shot& shot, const std::vector<Probe>& probes) {
  for (const Probe& p : probes)
    EXPECT_EQ(shot.At(p.x, p.y), p.colour) << p.what << " at (" << p.x << ", " << p.y << ")";
}

}  // namespace

TEST(MainScreen, VgaLayoutAndQuit) {
  ScratchDir dir("main_vga");
  RunResult r = RunQuillvane(dir.path, "shot main.png\nclick 50 399\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("QUILLVANE  Version 1.5"), std::string::npos) << r.out;

  Shot shot = ReadShot(dir.File("main.png"));
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  // W = H = 19; colour 8 shows black in this mode.
  ExpectPixels(shot, {
      {"frame left", 0, 240, LightGreen},
      {"frame right", 639, 240, LightGreen},
      {"frame top", 320, 0, LightGreen},
      {"frame bottom", 320, 479, LightGreen},
      {"background inside the frame", 5, 240, Gray},
      {"grid area top left", 19, 19, Cyan},
      {"grid area bottom right", 608, 247, Cyan},
      {"left of the grid area", 18, 100, Gray},
      {"below the grid area", 300, 248, Gray},
      {"acrostic band top left", 19, 266, Cyan},
      {"acrostic band bottom right", 608, 323, Cyan},
      {"above the acrostic band", 300, 265, Gray},
      {"clue box outline", 114, 342, Blue},
      {"clue box outline right", 281, 400, Blue},
      {"clue box face", 200, 400, White},
      {"clue box shadow corner", 285, 456, Black},
      {"clue box shadow under", 200, 455, Black},
      {"NEW bevel outer ring untouched", 19, 360, Gray},
      {"NEW bevel light edge", 20, 372, LightCyan},
      {"NEW bevel third light line", 22, 372, LightCyan},
      {"NEW bevel dark edge", 94, 372, Black},
      {"NEW bevel bottom edge", 50, 379, Black},
      {"NEW face", 50, 375, Cyan},
      {"QUIT face", 30, 414, Cyan},
      {"print pictogram square", 314, 400, Black},
      {"print pictogram bar", 380, 390, Black},
      {"logo panel face", 470, 440, Cyan},
      {"logo rule start", 465, 408, Black},
      {"logo rule end", 599, 408, Black},
      {"before the logo rule", 464, 408, Cyan},
      {"after the logo rule", 600, 408, Cyan},
  });
}

TEST(MainScreen, EgaLayout) {
  ScratchDir dir("main_ega");
  RunResult r = RunQuillvane(dir.path, "shot main.png\nclick 50 290\n", {{"QUILLVANE_ADAPTER", "ega"}});
  ASSERT_EQ(r.status, 0) << r.err;
  Shot shot = ReadShot(dir.File("main.png"));
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 350);
  // W = 19, H = 14; colour 8 stays dark gray in this mode.
  ExpectPixels(shot, {
      {"frame left", 0, 175, LightGreen},
      {"grid area top left", 19, 14, Cyan},
      {"grid area bottom right", 608, 182, Cyan},
      {"acrostic band", 19, 196, Cyan},
      {"clue box outline", 114, 252, Blue},
      {"clue box shadow", 285, 336, DarkGray},
      {"logo rule start", 465, 307, DarkGray},
      {"logo rule end", 599, 307, DarkGray},
      {"before the logo rule", 464, 307, Cyan},
  });
}

TEST(MainScreen, QuitClicksAndEndsWithTheClickCue) {
  ScratchDir dir("main_quit");
  RunResult r = RunQuillvane(dir.path, "click 50 399\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto tones = ReadLines(dir.File("tones.log"));
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones.back(), "TONE 500 15");
}

TEST(MainScreen, InertClicksBeforeAPuzzleIsLoaded) {
  // The grid area, the print button and the right button do nothing; the
  // script then runs out while the main loop waits.
  ScratchDir dir("main_inert");
  RunResult r = RunQuillvane(dir.path, "click 300 100\nclick 350 400\nrclick 50 399\nshot after.png\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("script ended"), std::string::npos);
  EXPECT_TRUE(ReadLines(dir.File("tones.log")).empty());
}

TEST(StartUp, HeadlessWithoutScriptHasNoMouse) {
  ScratchDir dir("main_nomouse");
  RunResult r = RunProgram(dir.path, "QUILLVANE", {},
                    {{"QUILLVANE_VIDEO", "headless"}, {"QUILLVANE_SOUND", "off"},
                     {"QUILLVANE_SOUND_LOG", dir.File("tones.log").string()}});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("**ERROR: No mouse currently installed!"), std::string::npos) << r.out;
  const auto tones = ReadLines(dir.File("tones.log"));
  EXPECT_EQ(tones.size(), 6u * 12u);
  for (const auto& t : tones) EXPECT_EQ(t, "TONE 250 5");
}

TEST(StartUp, WindowWithoutDisplayReportsTheMonitorLine) {
  ScratchDir dir("main_nodisplay");
  WriteFile(dir.File("script.txt"), "click 50 399\n");
  RunResult r = RunProgram(dir.path, "QUILLVANE", {},
                    {{"QUILLVANE_VIDEO", "window"}, {"QUILLVANE_SOUND", "off"}, {"DISPLAY", ""},
                     {"WAYLAND_DISPLAY", ""}, {"QUILLVANE_SCRIPT", dir.File("script.txt").string()}});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("**ERROR: This isn't an EGA or VGA monitor!"), std::string::npos) << r.out;
}

TEST(StartUp, BadSettingsEndWithStatusTwo) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    std::string script;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"video", {{"QUILLVANE_VIDEO", "tv"}}, "click 50 399\n", "QUILLVANE_VIDEO"},
      {"adapter", {{"QUILLVANE_ADAPTER", "cga"}}, "click 50 399\n", "QUILLVANE_ADAPTER"},
      {"sound", {{"QUILLVANE_SOUND", "loud"}}, "click 50 399\n", "QUILLVANE_SOUND"},
      {"scale", {{"QUILLVANE_SCALE", "big"}}, "click 50 399\n", "QUILLVANE_SCALE"},
      {"script line", {}, "# fine\nmove 1 1\nclik 50 399\n", "line 3"},
      {"script argument", {}, "wait soon\n", "line 1"},
  };
  for (const Case& c : cases) {
    ScratchDir dir(std::string("main_bad_") + c.name);
    RunResult r = RunQuillvane(dir.path, c.script, c.env);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.name << ": " << r.err;
  }
  ScratchDir dir("main_bad_scriptfile");
  RunResult r = RunProgram(dir.path, "QUILLVANE", {},
                    {{"QUILLVANE_VIDEO", "headless"}, {"QUILLVANE_SCRIPT", "/nonexistent/script.txt"}});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("/nonexistent/script.txt"), std::string::npos) << r.err;
}
