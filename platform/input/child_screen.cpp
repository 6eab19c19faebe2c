// A child program on the text screen, with the keys typed passed to it.
#include "platform/input/child_screen.h"

#include "platform/dos/child_terminal.h"
#include "platform/dos/text_screen.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"

namespace {

// How long one turn waits for the child's output before the input service
// takes its turn again.
constexpr int OutputWaitMs = 4;

}  // namespace

std::string TerminalKeyBytes(uint8_t code, bool extended) {
  if (!extended) return code == 0 ? std::string() : std::string(1, static_cast<char>(code));
  switch (code) {
    case 72: return "\x1b[A";
    case 80: return "\x1b[B";
    case 77: return "\x1b[C";
    case 75: return "\x1b[D";
    case 71: return "\x1b[H";
    case 79: return "\x1b[F";
    case 73: return "\x1b[5~";
    case 81: return "\x1b[6~";
    case 82: return "\x1b[2~";
    case 83: return "\x1b[3~";
    default: return "";
  }
}

int RunOnTextScreen(const std::string& program, const std::vector<std::string>& args, std::string& error) {
  TextScreenCells& screen = ShownTextScreen();
  // Leaving graphics sets the text mode afresh: a blank screen.
  ResetTextScreen(screen);
  ChildRun run;
  if (!StartChild(program, args, run)) {
    error = run.error;
    return -1;
  }
  bool extended = false;
  while (TendChild(run, screen, OutputWaitMs)) {
    TakeInputTurn();
    while (KeysWaiting()) {
      const uint8_t code = ReadKey();
      if (!extended && code == 0) {
        extended = true;
        continue;
      }
      SendToChild(run, TerminalKeyBytes(code, extended));
      extended = false;
    }
  }
  return run.status;
}
