// Random input for QUILLVANE as input script lines: clicks on the buttons,
// boxes and grid squares of both screen modes, right clicks, keys, typing and
// waits, drawn from a byte source. The fuzz targets draw from their data, the
// monkey from a seeded generator; both get the same steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace randomsteps {

// Where the bytes come from.
struct ByteSource {
  virtual ~ByteSource() = default;
  virtual uint8_t Next() = 0;
  virtual bool Done() const = 0;
};

// Fuzz data, read once; zeros after its end.
struct BufferBytes : ByteSource {
  BufferBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Next() override { return at_ < size_ ? data_[at_++] : 0; }
  bool Done() const override { return at_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A seeded generator (xorshift64*), never done.
struct SeededBytes : ByteSource {
  explicit SeededBytes(uint64_t seed) : state_(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}
  uint8_t Next() override {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint8_t>((state_ * 0x2545F4914F6CDD1Dull) >> 56);
  }
  bool Done() const override { return false; }

 private:
  uint64_t state_;
};

// The screen the steps are aimed at: the cell size and corner of a mode and
// the size of the grid on the board.
struct Screen {
  int W = 19, H = 19;
  int maxX = 639, maxY = 479;
  int columns = 10, rows = 8;
};
inline Screen ScreenOf(bool ega, int columns, int rows) {
  Screen s;
  if (ega) {
    s.H = 14;
    s.maxY = 349;
  }
  s.columns = columns >= 1 && columns <= 31 ? columns : 10;
  s.rows = rows >= 8 && rows <= 12 ? rows : 8;
  return s;
}

// One step: script lines and how long they take to play, in ms.
struct Step {
  std::string text;
  long long ms = 0;
};

// What the steps may aim at.
struct Aims {
  bool printButton = true;  // the main screen's PRINT (it runs a utility)
};

inline std::string Point(const char* command, int x, int y) {
  return std::string(command) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Buttons and the boxes' answers of both screens, as (x, y).
inline void HotSpot(const Screen& s, int k, int& x, int& y) {
  const int W = s.W, H = s.H;
  const int question = s.maxX - 12 * W - 152;  // yes/no box
  const int incomplete = s.maxX - 5 * W - 160;  // solver's incomplete box
  const int okay = s.maxX - 5 * W - 224;        // constructor's incomplete box
  const int spots[][2] = {
      {3 * W, 19 * H},  // NEW / OPEN / SAVE
      {3 * W, 21 * H},  // QUIT / EXIT
      {3 * W, 23 * H},  // SPILL
      {19 * W, 19 * H},  // CONSTRUCT / SOLUTION
      {19 * W, 23 * H},  // AUTOCLUE
      {12 * W, 2 * H + 4 + H + H / 2},  // chooser rows 1 to 3
      {12 * W, 2 * H + 4 + 2 * H + H / 2},
      {12 * W, 2 * H + 4 + 3 * H + H / 2},
      {question + W + 30, 7 * H + H / 2},  // YES
      {question + W + 100, 7 * H + H / 2},  // NO
      {incomplete + W + 30, 7 * H + H / 2},  // QUIT of the incomplete box
      {incomplete + W + 100, 7 * H + H / 2},  // CANCEL
      {okay + 5 * W + 20, 11 * H + 24 + H / 2},  // OKAY
      {8 * W, 21 * H},  // the prompt box
      {28 * W, 11 * H},  // beside the grid
      {19 * W, 21 * H},  // PRINT (last: left out when not aimed at)
  };
  constexpr int count = sizeof spots / sizeof spots[0];
  k %= count;
  x = spots[k][0];
  y = spots[k][1];
}
inline int HotSpotCount(const Aims& aims) { return aims.printButton ? 16 : 15; }

inline const char* const Keys[] = {"ENTER", "ESC",  "BACKSPACE", "SPACE", "TAB", "HOME", "UP", "PGUP",
                                   "LEFT",  "RIGHT", "END",      "DOWN",  "PGDN", "INS", "DEL", "F1",
                                   "+",     "7",     "a",        "Z",     "e",    "q",   ".",   "-"};

inline Step NextStep(ByteSource& in, const Screen& s, const Aims& aims = {}) {
  constexpr long long ClickMs = 120;  // a click's hold and pause
  const int kind = in.Next() % 16;
  const int a = in.Next();
  const int b = in.Next();
  const int left = ((31 - s.columns) * s.W) / 2 + s.W;
  const int top = ((12 - s.rows) * s.H) / 2 + s.H;
  const int gx = left + (a % s.columns) * s.W + s.W / 2;
  const int gy = top + (b % s.rows) * s.H + s.H / 2;
  int x = 0, y = 0;
  switch (kind) {
    case 0: case 1: case 2: case 3:
      HotSpot(s, a % HotSpotCount(aims), x, y);
      return {Point("click", x, y), ClickMs};
    case 4: case 5: case 6:
      return {Point("click", gx, gy), ClickMs};
    case 7:
      return {Point("rclick", gx, gy), ClickMs};
    case 8:
      return {Point("click", (1 + a % 31) * s.W + s.W / 2, 14 * s.H + s.H / 2), ClickMs};
    case 9: case 10: {
      // Anywhere: the print button's band is kept clear when not aimed at.
      x = a * s.maxX / 255;
      y = b * s.maxY / 255;
      if (!aims.printButton && x >= 16 * s.W && x <= 23 * s.W && y >= 20 * s.H && y <= 22 * s.H) y = 12 * s.H;
      return {Point(kind == 9 ? "click" : "rclick", x, y), ClickMs};
    }
    case 11: case 12: case 13:
      return {std::string("key ") + Keys[a % (sizeof Keys / sizeof Keys[0])] + "\nwait 30\n", 30};
    case 14: {
      std::string text = "type ";
      for (int i = 0; i < 1 + a % 8; ++i) text += static_cast<char>('A' + in.Next() % 26);
      return {text + "\n", 0};
    }
    default:
      return {"wait " + std::to_string(a * 4) + "\n", a * 4};
  }
}

}  // namespace randomsteps
