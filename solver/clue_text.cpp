// The clue text of the answer being entered, word-wrapped into the clue box.
#include <algorithm>
#include <string>

#include "platform/graphics/graph.h"
#include "shell/state.h"
#include "solver/solver.h"

namespace {

constexpr size_t ForcedBreak = 12;  // a word too long for a line is cut here
constexpr size_t ShownLines = 5;    // lines above the last one

}  // namespace

// Each line is the longest start of the text that fits and is followed by a
// space or a hyphen; the space is dropped, the hyphen begins the next line.
WrappedClue WrapClueText(const std::string& text, int limit) {
  WrappedClue out;
  std::string rest = text;
  if (TextWidth(rest) < limit) {
    out.Last = rest;
    return out;
  }
  do {
    std::string line = rest;
    char ch = ' ';
    bool forced = false;
    for (;;) {
      ch = line.back();
      line.pop_back();
      if (line.empty()) {
        line = rest.substr(0, ForcedBreak);
        ch = ' ';
        forced = true;
        break;
      }
      if (TextWidth(line) < limit && (ch == ' ' || ch == '-')) break;
    }
    std::string after = forced ? rest.substr(std::min(ForcedBreak, rest.size())) : rest.substr(line.size() + 1);
    if (ch == '-') after = "-" + after;
    if (out.Lines.size() < ShownLines) out.Lines.push_back(line);
    rest = after;
  } while (TextWidth(rest) >= limit);
  out.Last = rest;
  return out;
}

void ShowClueText(int clue) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int x = 6 * w + 8;
  int y = 18 * h + 8;
  const int limit = 15 * w - 12 - x;
  const WrappedClue wrapped = WrapClueText(ClueText(Program.Puzzle, clue), limit);
  MoveTo(x, y);
  for (const std::string& line : wrapped.Lines) {
    OutText(line);
    y += 12;
    MoveTo(x, y);
  }
  OutText(wrapped.Last);
}
