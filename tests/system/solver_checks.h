// What the solver's whole-program tests read back: screenshot pixels and the
// tone log.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/system/harness.h"
#include "tests/system/solver_fixture.h"

namespace solverchecks {

constexpr uint32_t Black = 0x000000, Blue = 0x0000AA, Cyan = 0x00AAAA, Red = 0xAA0000, Brown = 0xAA5500,
                   Gray = 0xAAAAAA, DarkGray = 0x555555, LightGreen = 0x55FF55, Yellow = 0xFFFF55,
                   White = 0xFFFFFF, LightMagenta = 0xFF55FF;

// Colour 8 shows black in the 480-line mode and dark gray in the 350-line one.
inline uint32_t Eight(const solverfixture::Mode& m) { return m.maxY > 400 ? Black : DarkGray; }

// Two files' bytes, or where they first differ.
inline ::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at byte " << i;
}

// Pixels of a colour in a rectangle (both corners included).
inline int Count(const harness::Shot& shot, int x1, int y1, int x2, int y2, uint32_t colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += shot.At(x, y) == colour;
  return n;
}

// How many pixels two screenshots of one size differ in.
inline int Differing(const harness::Shot& a, const harness::Shot& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

// The inside of square (col, row) of the grid, outline excluded.
struct Rect {
  int x1, y1, x2, y2;
};
inline Rect Inside(const solverfixture::Mode& m, const solverfixture::Placement& g, int col, int row) {
  const int x = g.left + (col - 1) * m.W, y = g.top + (row - 1) * m.H;
  return {x + 1, y + 1, x + m.W - 1, y + m.H - 1};
}
inline Rect AcrosticInside(const solverfixture::Mode& m, int clue) {
  return {clue * m.W + 1, 14 * m.H + 1, (clue + 1) * m.W - 1, 15 * m.H - 1};
}
inline int Count(const harness::Shot& shot, const Rect& r, uint32_t colour) {
  return Count(shot, r.x1, r.y1, r.x2, r.y2, colour);
}
// A letter drawn in a square shows as a few pixels of its colour.
inline bool HasLetter(const harness::Shot& shot, const Rect& r, uint32_t colour) { return Count(shot, r, colour) > 4; }

struct Tone {
  int hz, ms;
  bool operator==(const Tone&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Tone& t) { return out << t.hz << "/" << t.ms; }

inline std::vector<Tone> ReadTones(const std::filesystem::path& log) {
  std::vector<Tone> tones;
  for (const std::string& line : harness::ReadLines(log)) {
    std::istringstream in(line);
    std::string word;
    Tone t{};
    if (in >> word >> t.hz >> t.ms && word == "TONE") tones.push_back(t);
  }
  return tones;
}

// The cues and tunes, as the log shows them.
inline std::vector<Tone> BeepClickTones() { return {{500, 15}}; }
inline std::vector<Tone> BeepTickTones() { return {{1000, 2}}; }
inline std::vector<Tone> BeepErrorTones(int times = 1) { return std::vector<Tone>(12 * times, Tone{250, 5}); }
inline std::vector<Tone> SweepUpTones() {
  std::vector<Tone> t;
  for (int f = 700; f <= 1060; f += 40) t.push_back({f, 2});
  return t;
}
inline std::vector<Tone> SweepDownTones() {
  std::vector<Tone> t;
  for (int f = 1100; f >= 740; f -= 40) t.push_back({f, 2});
  return t;
}
inline std::vector<Tone> SolutionTuneTones() {
  return {{392, 175}, {392, 75}, {329, 175}, {440, 75}, {392, 275}, {329, 225}};
}
inline std::vector<Tone> FanfareTones() {
  const int notes[32][2] = {{493, 125}, {493, 150}, {493, 125}, {493, 125}, {440, 125}, {493, 125}, {523, 350},
                            {493, 250}, {493, 125}, {440, 150}, {440, 125}, {440, 125}, {392, 125}, {440, 125},
                            {493, 350}, {392, 250}, {392, 125}, {493, 150}, {493, 125}, {493, 125}, {440, 125},
                            {493, 125}, {523, 500}, {659, 1000}, {659, 125}, {587, 125}, {659, 125}, {587, 125},
                            {523, 125}, {493, 125}, {440, 125}, {392, 750}};
  std::vector<Tone> t;
  for (const auto& n : notes) t.push_back({n[0], n[1]});
  return t;
}
inline std::vector<Tone> Join(std::initializer_list<std::vector<Tone>> parts) {
  std::vector<Tone> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Where `part` occurs in `tones` from `from` on, or -1.
inline long Find(const std::vector<Tone>& tones, const std::vector<Tone>& part, size_t from = 0) {
  if (part.size() > tones.size()) return -1;
  for (size_t i = from; i + part.size() <= tones.size(); ++i)
    if (std::equal(part.begin(), part.end(), tones.begin() + static_cast<long>(i))) return static_cast<long>(i);
  return -1;
}

}  // namespace solverchecks
