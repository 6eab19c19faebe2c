// The tone log: every tone, when it stops, as "TONE <hz> <ms>" on the
// program's clock.
#include <gtest/gtest.h>

#include "platform/screen/host.h"
#include "platform/sound/sound.h"
#include "tests/platform/host_test_util.h"

namespace {

class ToneLog : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSettings settings;
    settings.Video = VideoKind::Headless;
    settings.SoundOn = false;
    settings.SoundLogPath = folder.File("tones.log");
    std::string error;
    const std::string script = "wait 1000000000\n";
    ASSERT_TRUE(SetUpHost(settings, &script, error)) << error;
  }
  void TearDown() override { NoSound(); }
  std::string Log() const { return ReadText(folder.File("tones.log")); }

  ScratchFolder folder;
};

TEST_F(ToneLog, ATonesLengthIsTheDelayItSoundedFor) {
  Sound(500);
  Delay(15);
  NoSound();
  Delay(100);
  EXPECT_EQ(Log(), "TONE 500 15\n");
}

TEST_F(ToneLog, ANewToneEndsThePreviousOne) {
  // A sweep: Sound, Delay, Sound, ... then NoSound.
  for (int f = 700; f <= 780; f += 40) {
    Sound(f);
    Delay(2);
  }
  NoSound();
  NoSound();  // silence stays silence: nothing more is logged
  EXPECT_EQ(Log(), "TONE 700 2\nTONE 740 2\nTONE 780 2\n");
}

TEST_F(ToneLog, InputReadsMoveTheClockOn) {
  Sound(1000);
  for (int i = 0; i < 3; ++i) ServiceInput();
  NoSound();
  EXPECT_EQ(Log(), "TONE 1000 3\n");
}

TEST_F(ToneLog, AToneStillSoundingIsLoggedWhenTheProgramEnds) {
  EXPECT_EXIT(
      {
        Sound(250);
        Delay(7);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Log(), "TONE 250 7\n");
}

}  // namespace
