// The program's clock.
#include "platform/sound/clock.h"

#include <chrono>


namespace {

struct ClockState {
  bool virtualTime = false;
  long long virtualMs = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

void UseVirtualClock(bool on) {
  ClockState& state = State();
  state.virtualTime = on;
  state.virtualMs = 0;
  state.start = std::chrono::steady_clock::now();
}

bool ClockIsVirtual() { return State().virtualTime; }

void AdvanceClock(long long ms) {
  ClockState& state = State();
  if (state.virtualTime && ms > 0) state.virtualMs += ms;
}

long long ClockMs() {
  const ClockState& state = State();
  if (state.virtualTime) return state.virtualMs;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - state.start)
      .count();
}
