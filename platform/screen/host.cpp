// The host: settings from the environment, the screen device, the input
// script and the turn every input read gives the machine.
#include "platform/screen/host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/dos/crt.h"
#include "platform/dos/dos.h"
#include "platform/dos/text_screen.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"
#include "platform/input/quit_request.h"
#include "platform/input/script.h"
#include "platform/printer/page_device.h"
#include "platform/printer/printer_port.h"
#include "platform/screen/headless_device.h"
#include "platform/screen/window_device.h"
#include "platform/sound/clock.h"
#include "platform/sound/sound.h"

namespace {

// How long an idle poll in a window waits for the next event; any event ends
// the wait at once, and a script step due sooner shortens it.
constexpr int IdleWaitMs = 40;
constexpr int QuietTurnsBeforeWaiting = 2;
constexpr int MaxScale = 16;

struct Host {
  HostSettings settings;
  bool scripted = false;
  // A used-up script ends a headless run; tests that drive the program's
  // functions directly keep going instead.
  bool endWhenUsedUp = true;
  ScriptPlayer script;
  // Input turns in a row that brought nothing new.
  int quietTurns = 0;
};

Host& TheHost() {
  static Host host;
  return host;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool BadValue(const char* variable, const std::string& value, const char* expected, std::string& error) {
  error = std::string(variable) + ": unknown value '" + value + "' (expected " + expected + ")";
  return false;
}

std::string Absolute(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  text.clear();
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = std::strerror(errno);
      close(fd);
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return true;
}

[[noreturn]] void EndRun(int status, const std::string& line) {
  RestoreTextMode();
  std::fprintf(stderr, "%s\n", line.c_str());
  std::exit(status);
}

}  // namespace

const HostSettings& Settings() { return TheHost().settings; }

bool ReadHostSettings(const std::function<const char*(const char*)>& lookup, HostSettings& settings,
                      std::string& error) {
  settings = HostSettings();
  auto value = [&](const char* name) {
    const char* text = lookup(name);
    return std::string(text ? text : "");
  };

  const std::string video = value("QUILLVANE_VIDEO");
  if (Lower(video) == "headless")
    settings.Video = VideoKind::Headless;
  else if (!video.empty() && Lower(video) != "window")
    return BadValue("QUILLVANE_VIDEO", video, "window or headless", error);

  const std::string adapter = value("QUILLVANE_ADAPTER");
  if (Lower(adapter) == "ega")
    settings.Adapter = AdapterKind::Ega;
  else if (!adapter.empty() && Lower(adapter) != "vga")
    return BadValue("QUILLVANE_ADAPTER", adapter, "vga or ega", error);

  const std::string scale = value("QUILLVANE_SCALE");
  if (!scale.empty()) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(scale.c_str(), &end, 10);
    if (errno != 0 || end == scale.c_str() || *end != '\0' || number < 1 || number > MaxScale ||
        !std::isdigit(static_cast<unsigned char>(scale[0])))
      return BadValue("QUILLVANE_SCALE", scale, "a whole number from 1 to 16", error);
    settings.Scale = static_cast<int>(number);
  }

  settings.ScriptPath = value("QUILLVANE_SCRIPT");

  const std::string sound = value("QUILLVANE_SOUND");
  if (Lower(sound) == "off")
    settings.SoundOn = false;
  else if (!sound.empty() && Lower(sound) != "on")
    return BadValue("QUILLVANE_SOUND", sound, "on or off", error);

  settings.SoundLogPath = Absolute(value("QUILLVANE_SOUND_LOG"));
  settings.Lpt1Path = value("QUILLVANE_LPT1");
  settings.PageDir = value("QUILLVANE_PAGE_DIR");
  return true;
}

bool SetUpHost(const HostSettings& settings, const std::string* scriptText, std::string& error) {
  Host& host = TheHost();
  host.settings = settings;
  host.scripted = scriptText != nullptr;
  host.endWhenUsedUp = true;
  host.script = ScriptPlayer();
  if (scriptText && !ParseScript(*scriptText, host.script.steps, error)) {
    error = "QUILLVANE_SCRIPT: " + error;
    return false;
  }
  const bool headless = settings.Video == VideoKind::Headless;
  UseVirtualClock(headless);
  const DeviceGeometry screen = AdapterGeometry(settings.Adapter);
  SetMouseScreen(screen.width, screen.height);
  // Headless, the script is the mouse; without one there is none.
  SetMousePresent(!headless || host.scripted);
  ClearKeys();
  SetInputService(ServiceInput);
  // Each part is given what it needs when the machine is set up; none of
  // them reads the settings itself.
  SoundSettings sound;
  sound.Audible = !headless && settings.SoundOn;
  sound.LogPath = settings.SoundLogPath;
  sound.RealWait = headless ? nullptr : WindowDelay;
  ConfigureSound(sound);
  SetLpt1Path(settings.Lpt1Path);
  SetPageDirectory(settings.PageDir);
  // The text screen in the adapter's console font: 8 x 16 on the VGA, 8 x 8
  // on the EGA's 350 lines.
  ShownTextScreen().fontHeight = settings.Adapter == AdapterKind::Ega ? 8 : 16;
  if (headless) {
    HeadlessScreen().Geometry = screen;
    SetScreenDevice(&HeadlessScreen());
  } else {
    WindowScreen().Geometry = screen;
    WindowScreen().Scale = settings.Scale;
    SetScreenDevice(&WindowScreen());
  }
  return true;
}

bool StartHeadlessForTests(AdapterKind adapter, const std::string& scriptText, std::string& error) {
  HostSettings settings;
  settings.Video = VideoKind::Headless;
  settings.Adapter = adapter;
  settings.SoundOn = false;
  if (!SetUpHost(settings, &scriptText, error)) return false;
  TheHost().endWhenUsedUp = false;
  return true;
}

bool StartHost(int argc, char** argv) {
  SetCommandLine(argc, argv);
  HostSettings settings;
  std::string error;
  if (!ReadHostSettings([](const char* name) { return std::getenv(name); }, settings, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  std::string scriptText;
  const bool scripted = !settings.ScriptPath.empty();
  if (scripted && !ReadWholeFile(settings.ScriptPath, scriptText, error)) {
    std::fprintf(stderr, "QUILLVANE_SCRIPT: cannot read '%s': %s\n", settings.ScriptPath.c_str(), error.c_str());
    return false;
  }
  if (!SetUpHost(settings, scripted ? &scriptText : nullptr, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

void ServiceInput() {
  Host& host = TheHost();
  const bool headless = host.settings.Video == VideoKind::Headless;
  if (headless) {
    AdvanceClock(1);
    // A close request the script made is answered before the run ends.
    if (host.endWhenUsedUp && (!host.scripted || ScriptUsedUp(host.script, ClockMs())) && !QuitRequestPending())
      EndRun(3, "script ended");
  }
  bool fresh = PumpWindowEvents();
  if (host.scripted) {
    const size_t before = host.script.next;
    std::string error;
    if (!PlayScript(host.script, ClockMs(), error)) EndRun(2, "QUILLVANE_SCRIPT: " + error);
    fresh = fresh || host.script.next != before;
  }
  AnswerQuitRequest(ClockMs());
  if (!headless) {
    int wait = IdleWaitMs;
    // Wake in time for the script's next step.
    if (host.scripted && !ScriptUsedUp(host.script, ClockMs()))
      wait = static_cast<int>(std::min<long long>(wait, std::max<long long>(0, host.script.waitUntil - ClockMs())));
    // The two turns after one that brought something new do not wait: a
    // program polls the mouse and then the keyboard, and may need the next
    // poll's mouse read before it acts on what came in; it must not idle
    // before it acts.
    const bool idle = !fresh && host.quietTurns >= QuietTurnsBeforeWaiting;
    RefreshWindow(idle, wait);
    // An event that ended the wait comes in with this turn, not the next.
    if (idle) fresh = PumpWindowEvents();
  }
  host.quietTurns = fresh ? 0 : host.quietTurns + 1;
}
