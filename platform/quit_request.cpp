#include "platform/quit_request.h"

#include <csignal>
#include <cstdlib>

#include "platform/crt.h"

namespace {

volatile std::sig_atomic_t Requested = 0;
void (*Handler)() = nullptr;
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

void SetQuitHandler(void (*handler)()) { Handler = handler; }

void AnswerQuitRequest() {
  if (Requested == 0 || Answering) return;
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
