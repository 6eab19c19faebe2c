#include "shell/state.h"

ScreenMetrics Metrics;
ProgramState Program;
GridPlacement Board;
MouseStateBlock MouseState;

std::string Cut(const std::string& text, size_t capacity) {
  return text.size() > capacity ? text.substr(0, capacity) : text;
}
