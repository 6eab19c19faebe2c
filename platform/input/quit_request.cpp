#include "platform/input/quit_request.h"

#include <csignal>
#include <cstdlib>

#include "platform/dos/crt.h"
#include "platform/input/input.h"

namespace {

// Keys typed before the request are the player's too: the program gets this
// long to take them before the request is answered.
constexpr long long KeyGraceMs = 250;

volatile std::sig_atomic_t Requested = 0;
long long FirstSeenMs = -1;
void (*Handler)() = nullptr;
void (*LostHandler)() = nullptr;
bool Answering = false;

void OnSignal(int) { Requested = 1; }

}  // namespace

void RequestQuit() { Requested = 1; }

void CatchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool QuitRequestPending() { return Requested != 0 && !Answering; }

void SetQuitHandler(void (*handler)()) { Handler = handler; }

void SetDisplayLostHandler(void (*handler)()) { LostHandler = handler; }

void AnswerDisplayLost() {
  if (LostHandler != nullptr) LostHandler();
  std::_Exit(1);
}

void AnswerQuitRequest(long long nowMs) {
  if (Requested == 0 || Answering) return;
  if (KeysWaiting()) {
    if (FirstSeenMs < 0) FirstSeenMs = nowMs;
    if (nowMs - FirstSeenMs < KeyGraceMs) return;
  }
  FirstSeenMs = -1;
  Requested = 0;
  if (Handler == nullptr) {
    RestoreTextMode();
    std::exit(0);
  }
  Answering = true;
  Handler();
  Answering = false;
  Requested = 0;
}
