// The speaker: square-wave tones through SDL audio in a window, the tone log
// in every mode, and Delay on the program's clock.
#include "platform/sound/sound.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sound/clock.h"

namespace {

SoundSettings& Configured() {
  static SoundSettings settings;
  return settings;
}

// ---- The tone log -------------------------------------------------------

struct Tone {
  bool on = false;
  int hz = 0;
  long long startMs = 0;
};

Tone& CurrentTone() {
  static Tone tone;
  return tone;
}

// One line a tone, appended at once, so nothing waits in a buffer when the
// program ends.
void LogTone(int hz, long long ms) {
  const std::string& path = Configured().LogPath;
  if (path.empty()) return;
  static bool warned = false;
  const std::string line = "TONE " + std::to_string(hz) + " " + std::to_string(ms) + "\n";
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  bool written = false;
  if (fd >= 0) {
    written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    written = close(fd) == 0 && written;
  }
  if (!written && !warned) {
    warned = true;
    std::fprintf(stderr, "QUILLVANE_SOUND_LOG: cannot write '%s': %s\n", path.c_str(), std::strerror(errno));
  }
}

// ---- The speaker ----------------------------------------------------------
//
// Tone changes are queued with the audio sample at which they take effect,
// a fixed short time after they happen, so that even a 2 ms tone sounds for
// 2 ms however the audio device cuts its buffers.

constexpr int SampleRate = 44100;
constexpr int BufferSamples = 512;
constexpr int16_t Amplitude = 3000;

struct ToneChange {
  long long sample = 0;
  int hz = 0;
};

struct Speaker {
  bool tried = false;
  SDL_AudioDeviceID device = 0;
  int rate = SampleRate;
  int latency = 0;  // samples
  std::mutex lock;
  std::deque<ToneChange> changes;
  std::atomic<long long> played{0};
  // Used by the audio thread only.
  int hz = 0;
  double phase = 0;
  // Used by the program only.
  bool scheduled = false;
  long long lastSample = 0;
  std::chrono::steady_clock::time_point lastTime;
};

Speaker& TheSpeaker() {
  static Speaker* speaker = new Speaker;  // outlives the audio thread at exit
  return *speaker;
}

void FillAudio(void* data, Uint8* stream, int length) {
  Speaker& s = *static_cast<Speaker*>(data);
  int16_t* out = reinterpret_cast<int16_t*>(stream);
  const int count = length / static_cast<int>(sizeof(int16_t));
  long long sample = s.played.load();
  std::lock_guard<std::mutex> guard(s.lock);
  for (int i = 0; i < count; ++i, ++sample) {
    while (!s.changes.empty() && s.changes.front().sample <= sample) {
      s.hz = s.changes.front().hz;
      s.changes.pop_front();
    }
    if (s.hz <= 0) {
      out[i] = 0;
      continue;
    }
    out[i] = s.phase < 0.5 ? Amplitude : static_cast<int16_t>(-Amplitude);
    s.phase += static_cast<double>(s.hz) / s.rate;
    if (s.phase >= 1.0) s.phase -= static_cast<int>(s.phase);
  }
  s.played.store(sample);
}

void CloseSpeaker() {
  Speaker& s = TheSpeaker();
  if (s.device != 0) {
    SDL_CloseAudioDevice(s.device);
    s.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
}

// The audio libraries complain on standard error when there is no sound
// card; a machine without one simply stays silent.
struct QuietStandardError {
  int saved = -1;
  QuietStandardError() {
    std::fflush(stderr);
    saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved < 0) return;
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
};

// Opened at the first tone; without an audio device the program stays silent.
bool OpenSpeaker() {
  Speaker& s = TheSpeaker();
  if (s.tried) return s.device != 0;
  s.tried = true;
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = SampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BufferSamples;
  want.callback = FillAudio;
  want.userdata = &s;
  SDL_AudioSpec have{};
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (s.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  s.rate = have.freq;
  s.latency = std::max(s.rate * 30 / 1000, 2 * static_cast<int>(have.samples));
  SDL_PauseAudioDevice(s.device, 0);
  return true;
}

void SpeakerPlay(int hz) {
  if (!Configured().Audible) return;
  if (!OpenSpeaker()) return;
  Speaker& s = TheSpeaker();
  const auto now = std::chrono::steady_clock::now();
  const long long played = s.played.load();
  long long sample = played + s.latency;
  if (s.scheduled) {
    // Keep the spacing between changes as it was on the program's clock,
    // unless the audio clock has drifted away from it.
    const double seconds = std::chrono::duration<double>(now - s.lastTime).count();
    const long long kept = s.lastSample + static_cast<long long>(seconds * s.rate);
    if (kept >= played + BufferSamples && kept <= played + 4LL * s.latency) sample = kept;
  }
  s.scheduled = true;
  s.lastSample = sample;
  s.lastTime = now;
  std::lock_guard<std::mutex> guard(s.lock);
  s.changes.push_back({sample, hz});
}

// ---- Tones ------------------------------------------------------------------

void StopTone() {
  Tone& tone = CurrentTone();
  if (!tone.on) return;
  tone.on = false;
  LogTone(tone.hz, ClockMs() - tone.startMs);
}

// A tone still sounding when the program ends is logged too.
void AtProgramEnd() {
  StopTone();
  CloseSpeaker();
}

void WatchProgramEnd() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  std::atexit(AtProgramEnd);
}

}  // namespace

void ConfigureSound(const SoundSettings& settings) { Configured() = settings; }

void Sound(int hz) {
  if (hz <= 0) {
    NoSound();
    return;
  }
  WatchProgramEnd();
  StopTone();
  SpeakerPlay(hz);  // first, so that opening the audio device is not counted
  Tone& tone = CurrentTone();
  tone.on = true;
  tone.hz = hz;
  tone.startMs = ClockMs();
}

void NoSound() {
  if (!CurrentTone().on) return;
  StopTone();
  SpeakerPlay(0);
}

void Delay(int ms) {
  if (ms <= 0) return;
  if (ClockIsVirtual()) {
    AdvanceClock(ms);
    return;
  }
  if (Configured().RealWait != nullptr)
    Configured().RealWait(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void BeepError() {
  for (int i = 0; i < 12; ++i) {
    Sound(250);
    Delay(5);
    NoSound();
    Delay(5);
  }
}
