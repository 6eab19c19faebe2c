// The input script: one command a line, played against the program's clock
// whenever the program reads input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The steps a script line becomes (a click is a move, a press, a hold, a
// release and a pause; close is the window's close button; until holds the
// script until a file exists, so a test can change the world outside the
// program at a known step).
enum class StepKind { Move, Press, Release, Key, Wait, Shot, Close, Until };

struct ScriptStep {
  StepKind kind = StepKind::Wait;
  int line = 0;          // line of the script, from 1
  int x = 0, y = 0;      // Move
  uint16_t buttons = 0;  // Press: the buttons pressed
  uint8_t key = 0;       // Key: one code of the keyboard buffer
  long long ms = 0;      // Wait
  std::string file;      // Shot, Until
};

// Parses a whole script. On a bad line gives "line N: what is wrong".
bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// The DOS codes of a key name of the "key" command ("a", "ENTER", "F1", ...):
// one code, or 0 and a scan code. Empty when the name is unknown.
std::vector<uint8_t> KeyCodes(const std::string& name);

struct ScriptPlayer {
  std::vector<ScriptStep> steps;
  size_t next = 0;
  long long waitUntil = 0;
  long long lastRun = 0;  // when the step before the next one ran (0: the start)
};

// True when every step has run and the last wait is over.
bool ScriptUsedUp(const ScriptPlayer& player, long long now);

// Runs the steps that are due at `now` into the mouse driver and the keyboard
// buffer. It stops after a step that changes the mouse, and a press or release
// waits while the last one is unread (ButtonChangePending), so every move,
// press and release is seen by a read. A wait counts from the time the step
// before it ran, or from the start for the first. False when a screenshot could not be written (error says why).
bool PlayScript(ScriptPlayer& player, long long now, std::string& error);
