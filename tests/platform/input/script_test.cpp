// The input script: parsing, key names, and playing against the virtual
// clock through the mouse driver and the keyboard buffer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "platform/screen/host.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/script.h"
#include "platform/sound/clock.h"
#include "platform/sound/sound.h"

namespace {

struct ParseCase {
  std::string text;
  std::string error;  // "" when the script is good
};

TEST(ScriptParse, BadLinesAreReportedWithTheirNumber) {
  const ParseCase cases[] = {
      {"move 10 20\nclick 1 2\nrclick 3 4\ndown left\ndown right\ndown both\nup\nkey a\nkey F10\n"
       "type Hello world\nwait 100\nshot out.png\n",
       ""},
      {"# a comment\n\n   \n  # indented comment\nMOVE 1 2\r\nwait 0\n", ""},
      {"move 1 2\nmove 3 4\nclik 5 6\n", "line 3: unknown command 'clik'"},
      {"# header\n\nmove 1\n", "line 3: move needs X and Y"},
      {"move 1 2 3\n", "line 1: move needs X and Y"},
      {"click a 2\n", "line 1: 'a' is not a number"},
      {"move 1 99999\n", "line 1: '99999' is not a number"},
      {"down middle\n", "line 1: down needs left, right or both, not 'middle'"},
      {"down\n", "line 1: down needs left, right or both"},
      {"up now\n", "line 1: up takes no argument"},
      {"key\n", "line 1: key needs one key"},
      {"key ab\n", "line 1: unknown key 'ab'"},
      {"key F11\n", "line 1: unknown key 'F11'"},
      {"key a b\n", "line 1: key needs one key"},
      {"type\n", "line 1: type needs text"},
      {"wait\n", "line 1: wait needs a time"},
      {"wait -5\n", "line 1: '-5' is not a number"},
      {"wait 10ms\n", "line 1: '10ms' is not a number"},
      {"shot   \n", "line 1: shot needs a file name"},
      {"until\n", "line 1: until needs a file name"},
  };
  for (const ParseCase& c : cases) {
    std::vector<ScriptStep> steps;
    std::string error;
    const bool ok = ParseScript(c.text, steps, error);
    if (c.error.empty()) {
      EXPECT_TRUE(ok) << c.text << ": " << error;
    } else {
      EXPECT_FALSE(ok) << c.text;
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << ": " << error;
    }
  }
}

TEST(ScriptParse, ClickIsMovePressHoldReleasePause) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScript("rclick 30 40\n", steps, error));
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].kind, StepKind::Move);
  EXPECT_EQ(steps[0].x, 30);
  EXPECT_EQ(steps[0].y, 40);
  EXPECT_EQ(steps[1].kind, StepKind::Press);
  EXPECT_EQ(steps[1].buttons, RightButton);
  EXPECT_EQ(steps[2].kind, StepKind::Wait);
  EXPECT_EQ(steps[2].ms, 60);
  EXPECT_EQ(steps[3].kind, StepKind::Release);
  EXPECT_EQ(steps[4].kind, StepKind::Wait);
  EXPECT_EQ(steps[4].ms, 60);
}

TEST(ScriptParse, TypeAndShotTakeTheRestOfTheLine) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScript("type A b#\nshot  my shot.png \n", steps, error));
  std::string typed;
  for (const ScriptStep& step : steps)
    if (step.kind == StepKind::Key) typed += static_cast<char>(step.key);
  EXPECT_EQ(typed, "A b#");
  EXPECT_EQ(steps.back().kind, StepKind::Shot);
  EXPECT_EQ(steps.back().file, "my shot.png");
}

TEST(ScriptKeys, NamesGiveDosCodes) {
  const struct {
    const char* name;
    std::vector<uint8_t> codes;
  } cases[] = {
      {"a", {'a'}},       {"Z", {'Z'}},        {"#", {'#'}},        {"ENTER", {13}},     {"ESC", {27}},
      {"BACKSPACE", {8}}, {"SPACE", {32}},     {"TAB", {9}},        {"enter", {13}},     {"HOME", {0, 71}},
      {"UP", {0, 72}},    {"PGUP", {0, 73}},   {"LEFT", {0, 75}},   {"RIGHT", {0, 77}},  {"END", {0, 79}},
      {"DOWN", {0, 80}},  {"PGDN", {0, 81}},   {"INS", {0, 82}},    {"DEL", {0, 83}},    {"F1", {0, 59}},
      {"F5", {0, 63}},    {"F10", {0, 68}},    {"F0", {}},          {"PAGEUP", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyCodes(c.name), c.codes) << c.name;
}

// A headless host playing a script on the virtual clock.
class ScriptPlay : public ::testing::Test {
 protected:
  void Start(const std::string& script) {
    std::string error;
    ASSERT_TRUE(StartHeadlessForTests(AdapterKind::Vga, script, error)) << error;
  }
  static MouseRegs Status() {
    MouseRegs regs;
    regs.AX = 3;
    MouseInterrupt(regs);
    return regs;
  }
};

TEST_F(ScriptPlay, ClickHoldsTheButtonFor60Ms) {
  Start("click 100 200\nmove 5 6\n");
  long long pressedAt = -1, releasedAt = -1, movedAt = -1;
  for (int i = 0; i < 400 && movedAt < 0; ++i) {
    const MouseRegs regs = Status();
    if (regs.BX == LeftButton && pressedAt < 0) {
      pressedAt = ClockMs();
      EXPECT_EQ(regs.CX, 100);
      EXPECT_EQ(regs.DX, 200);
    }
    if (regs.BX == 0 && pressedAt >= 0 && releasedAt < 0) releasedAt = ClockMs();
    if (regs.CX == 5 && movedAt < 0) movedAt = ClockMs();
  }
  ASSERT_GE(pressedAt, 0);
  EXPECT_EQ(releasedAt - pressedAt, 60);
  EXPECT_EQ(movedAt - releasedAt, 60);
}

TEST_F(ScriptPlay, WaitAndDelayUseTheVirtualClock) {
  Start("wait 500\nkey x\n");
  const long long start = ClockMs();
  Delay(200);
  EXPECT_EQ(ClockMs(), start + 200);
  EXPECT_FALSE(KeyPressed());
  Delay(300);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'x');
}

TEST_F(ScriptPlay, UntilHoldsTheRestUntilItsFileExists) {
  const std::string file = ::testing::TempDir() + "quill-until-" + std::to_string(getpid());
  std::remove(file.c_str());
  Start("until " + file + "\nkey x\n");
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(KeyPressed());
  std::FILE* made = std::fopen(file.c_str(), "w");
  ASSERT_NE(made, nullptr);
  std::fclose(made);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'x');
  std::remove(file.c_str());
}

TEST_F(ScriptPlay, KeysArriveInOrderWithExtendedPairs) {
  Start("type Hi\nkey UP\nkey ENTER\n");
  std::vector<uint8_t> keys;
  for (int i = 0; i < 5; ++i) keys.push_back(ReadKey());
  EXPECT_EQ(keys, (std::vector<uint8_t>{'H', 'i', 0, 72, 13}));
}

TEST_F(ScriptPlay, APressIsNotLostToReadsOfTheKeyboard) {
  // Key reads between the press and the release must not eat the press.
  Start("down left\nup\n");
  for (int i = 0; i < 5; ++i) KeyPressed();
  EXPECT_EQ(Status().BX, LeftButton);
  EXPECT_EQ(Status().BX, 0);
}

TEST_F(ScriptPlay, PositionsAreClampedToTheRanges) {
  Start("move 700 -3\n");
  const MouseRegs regs = Status();
  EXPECT_EQ(regs.CX, 639);
  EXPECT_EQ(regs.DX, 0);
}

TEST(ScriptEnd, AUsedUpScriptEndsAHeadlessRunWithStatus3) {
  EXPECT_EXIT(
      {
        HostSettings settings;
        settings.Video = VideoKind::Headless;
        settings.SoundOn = false;
        const std::string script = "key a\n";
        std::string error;
        if (!SetUpHost(settings, &script, error)) std::exit(1);
        while (true) (void)ReadKey();
      },
      ::testing::ExitedWithCode(3), "script ended");
}

TEST(ScriptEnd, AFailedShotEndsTheRunWithStatus2) {
  EXPECT_EXIT(
      {
        HostSettings settings;
        settings.Video = VideoKind::Headless;
        settings.SoundOn = false;
        const std::string script = "\nshot /no/such/folder/shot.png\nwait 1000\n";
        std::string error;
        if (!SetUpHost(settings, &script, error)) std::exit(1);
        while (true) (void)KeyPressed();
      },
      ::testing::ExitedWithCode(2), "line 2: shot '/no/such/folder/shot.png'");
}

}  // namespace
