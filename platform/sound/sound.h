// The speaker and the clock: a square-wave tone, silence, and waiting.
// Headless, Delay moves the virtual clock on at once. Every tone is appended
// to the tone log (QUILLVANE_SOUND_LOG) as "TONE <hz> <ms>" when it stops.
#pragma once

#include <string>

// How tones sound and how delays wait, set by whoever sets up the machine
// (the host): whether tones are played aloud, the tone log's file (empty:
// none), and how a delay on the real clock waits (a window keeps its events
// flowing meanwhile; without one, the delay sleeps).
struct SoundSettings {
  bool Audible = false;
  std::string LogPath;
  void (*RealWait)(int ms) = nullptr;
};
void ConfigureSound(const SoundSettings& settings);

void Sound(int hz);
void NoSound();
void Delay(int ms);

// The error cue both programs sound for a refused key or click and with every
// error message: twelve short 250 Hz tones.
void BeepError();
