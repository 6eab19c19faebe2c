// The machine the programs run on: settings from the environment, the screen
// device, the input script and the clock.
#pragma once

#include <functional>
#include <string>

#include "platform/screen/adapter.h"

enum class VideoKind { Window, Headless };

struct HostSettings {
  VideoKind Video = VideoKind::Window;      // QUILLVANE_VIDEO
  AdapterKind Adapter = AdapterKind::Vga;   // QUILLVANE_ADAPTER
  int Scale = 0;                            // QUILLVANE_SCALE; 0: largest that fits
  std::string ScriptPath;                   // QUILLVANE_SCRIPT
  bool SoundOn = true;                      // QUILLVANE_SOUND
  std::string SoundLogPath;                 // QUILLVANE_SOUND_LOG
  std::string Lpt1Path;                     // QUILLVANE_LPT1; empty: LPT1.PRN
  std::string PageDir;                      // QUILLVANE_PAGE_DIR
};

const HostSettings& Settings();

// Reads the settings and the input script, and sets up the screen device.
// On bad input writes one line to standard error and returns false: the
// caller ends with exit status 2.
bool StartHost(int argc, char** argv);

// Lets the host take its turn: the clock moves on (1 ms when headless), the
// window's events and the script's commands due are taken in. Every input read
// (mouse, keyboard) calls it. A headless run whose script is used up ends here
// with exit status 3 and "script ended" on standard error.
void ServiceInput();

// Reads the settings from environment values (lookup gives nullptr for a
// variable that is not set). On a bad value gives one line naming it.
bool ReadHostSettings(const std::function<const char*(const char*)>& lookup, HostSettings& settings,
                      std::string& error);
// Sets the host up from settings and a script's text (nullptr: no script):
// clock, mouse, keyboard and screen device. StartHost calls it.
bool SetUpHost(const HostSettings& settings, const std::string* scriptText, std::string& error);
// For tests that drive the program's functions directly: a headless host
// with that script, whose input reads go on when the script is used up.
bool StartHeadlessForTests(AdapterKind adapter, const std::string& scriptText, std::string& error);
