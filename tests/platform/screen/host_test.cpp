// Settings from the environment: good values and the one-line errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/screen/host.h"

namespace {

struct SettingsCase {
  std::map<std::string, std::string> env;
  bool ok;
  std::string errorPart;  // a bad value's line names the variable and the value
};

bool Read(const std::map<std::string, std::string>& env, HostSettings& settings, std::string& error) {
  return ReadHostSettings(
      [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
      },
      settings, error);
}

TEST(HostSettings, DefaultsWhenNothingIsSet) {
  HostSettings settings;
  std::string error;
  ASSERT_TRUE(Read({}, settings, error));
  EXPECT_EQ(settings.Video, VideoKind::Window);
  EXPECT_EQ(settings.Adapter, AdapterKind::Vga);
  EXPECT_EQ(settings.Scale, 0);
  EXPECT_TRUE(settings.SoundOn);
  EXPECT_TRUE(settings.ScriptPath.empty());
  EXPECT_TRUE(settings.Lpt1Path.empty());
}

TEST(HostSettings, ReadsEveryVariable) {
  HostSettings settings;
  std::string error;
  ASSERT_TRUE(Read({{"QUILLVANE_VIDEO", "headless"},
                    {"QUILLVANE_ADAPTER", "ega"},
                    {"QUILLVANE_SCALE", "3"},
                    {"QUILLVANE_SCRIPT", "run.txt"},
                    {"QUILLVANE_SOUND", "off"},
                    {"QUILLVANE_SOUND_LOG", "tones.log"},
                    {"QUILLVANE_LPT1", "/dev/usb/lp0"},
                    {"QUILLVANE_PAGE_DIR", "pages"}},
                   settings, error))
      << error;
  EXPECT_EQ(settings.Video, VideoKind::Headless);
  EXPECT_EQ(settings.Adapter, AdapterKind::Ega);
  EXPECT_EQ(settings.Scale, 3);
  EXPECT_EQ(settings.ScriptPath, "run.txt");
  EXPECT_FALSE(settings.SoundOn);
  // The log keeps its place when the program (or a child) changes folder.
  EXPECT_EQ(settings.SoundLogPath, (std::filesystem::current_path() / "tones.log").string());
  EXPECT_EQ(settings.Lpt1Path, "/dev/usb/lp0");
  EXPECT_EQ(settings.PageDir, "pages");
}

TEST(HostSettings, BadValuesAreNamed) {
  const SettingsCase cases[] = {
      {{{"QUILLVANE_VIDEO", "window"}}, true, ""},
      {{{"QUILLVANE_VIDEO", ""}}, true, ""},
      {{{"QUILLVANE_VIDEO", "tv"}}, false, "QUILLVANE_VIDEO: unknown value 'tv'"},
      {{{"QUILLVANE_ADAPTER", "vga"}}, true, ""},
      {{{"QUILLVANE_ADAPTER", "cga"}}, false, "QUILLVANE_ADAPTER: unknown value 'cga'"},
      {{{"QUILLVANE_SCALE", "1"}}, true, ""},
      {{{"QUILLVANE_SCALE", "abc"}}, false, "QUILLVANE_SCALE: unknown value 'abc'"},
      {{{"QUILLVANE_SCALE", "0"}}, false, "QUILLVANE_SCALE: unknown value '0'"},
      {{{"QUILLVANE_SCALE", "-2"}}, false, "QUILLVANE_SCALE: unknown value '-2'"},
      {{{"QUILLVANE_SCALE", "+2"}}, false, "QUILLVANE_SCALE: unknown value '+2'"},
      {{{"QUILLVANE_SCALE", "2x"}}, false, "QUILLVANE_SCALE: unknown value '2x'"},
      {{{"QUILLVANE_SCALE", "99999999999999999999"}}, false, "QUILLVANE_SCALE"},
      {{{"QUILLVANE_SOUND", "on"}}, true, ""},
      {{{"QUILLVANE_SOUND", "loud"}}, false, "QUILLVANE_SOUND: unknown value 'loud'"},
  };
  for (const SettingsCase& c : cases) {
    HostSettings settings;
    std::string error;
    const std::string what = c.env.begin()->first + "=" + c.env.begin()->second;
    EXPECT_EQ(Read(c.env, settings, error), c.ok) << what;
    if (!c.ok) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << what << ": " << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << what;
    }
  }
}

}  // namespace
