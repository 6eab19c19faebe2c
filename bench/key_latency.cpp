// How soon a typed letter reaches the window: a key event is queued while the
// program waits on an idle screen, the program reads it and draws the letter,
// and the time until the picture with the letter has been handed to the
// display is taken. Needs a display (run it under Xvfb).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/graphics/graph.h"
#include "platform/screen/host.h"
#include "platform/input/keyboard.h"
#include "platform/screen/window_device.h"
#include "shell/main_screen.h"

int main(int argc, char** argv) {
  setenv("QUILLVANE_VIDEO", "window", 1);
  setenv("QUILLVANE_SOUND", "off", 1);
  unsetenv("QUILLVANE_SCRIPT");
  if (!StartHost(argc, argv) || OpenScreen() != ScreenOpening::Open) {
    std::fprintf(stderr, "key_latency: no window could be opened (is DISPLAY set?)\n");
    return 1;
  }
  DrawMainScreen();
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms;
  for (int i = 0; i < 40; ++i) {
    // Idle on the main screen for a while, as a player thinking.
    const auto idleUntil = Clock::now() + std::chrono::milliseconds(60);
    while (Clock::now() < idleUntil) KeyPressed();

    SDL_Event key{};
    key.type = SDL_TEXTINPUT;
    key.text.text[0] = static_cast<char>('A' + i % 26);
    const auto pressed = Clock::now();
    SDL_PushEvent(&key);
    while (!KeyPressed()) {
    }
    const char letter = static_cast<char>(ReadKey());
    SetColor(1);
    OutTextXY(30 + 10 * (i % 50), 30, std::string(1, letter));
    while (LastPresentTime() < pressed) KeyPressed();
    ms.push_back(std::chrono::duration<double, std::milli>(LastPresentTime() - pressed).count());
  }
  CloseGraph();
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  std::printf("typed letter to the window: mean %.1f ms, median %.1f ms, 90th percentile %.1f ms, worst %.1f ms\n",
              sum / ms.size(), ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
  return 0;
}
