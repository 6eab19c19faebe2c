// The text screen on a POSIX terminal or a plain output stream.
#include "platform/dos/crt.h"

#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace {

// Code page 437, bytes 128 to 255.
const uint16_t UpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// DOS colour numbers 0 to 7 as ANSI colour numbers.
const int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct TextScreen {
  bool checked = false;
  bool terminal = false;
  // Plain output: where the next character goes.
  int row = 1;
  int column = 1;
};

TextScreen& Screen() {
  static TextScreen screen;
  if (!screen.checked) {
    screen.checked = true;
    screen.terminal = isatty(STDOUT_FILENO) == 1;
  }
  return screen;
}

void Emit(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void EmitTerminal(const std::string& sequence) {
  if (Screen().terminal) Emit(sequence);
}

void NewLine() {
  TextScreen& screen = Screen();
  Emit("\n");
  ++screen.row;
  screen.column = 1;
}

}  // namespace

std::string Cp437ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const uint8_t byte = static_cast<uint8_t>(c);
    if (byte >= 128)
      AppendUtf8(out, UpperHalf[byte - 128]);
    else if (byte == 127)
      AppendUtf8(out, 0x2302);
    else
      out += c;
  }
  return out;
}

int UnicodeToCp437(uint32_t code) {
  if (code < 127) return static_cast<int>(code);
  if (code == 0x2302) return 127;
  for (int i = 0; i < 128; ++i)
    if (UpperHalf[i] == code) return 128 + i;
  return -1;
}

void ClrScr() {
  TextScreen& screen = Screen();
  if (screen.terminal) {
    Emit("\x1b[2J\x1b[H");
  } else if (screen.column > 1) {
    Emit("\n");
  }
  screen.row = 1;
  screen.column = 1;
}

void GotoXY(int column, int row) {
  TextScreen& screen = Screen();
  if (screen.terminal) {
    Emit("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
    return;
  }
  // Plain output cannot go back: a new row starts a new line, and a column
  // further right is reached with blanks.
  if (row != screen.row) {
    if (screen.column > 1) NewLine();
    screen.row = row;
  }
  if (column > screen.column) {
    Emit(std::string(static_cast<size_t>(column - screen.column), ' '));
    screen.column = column;
  }
}

void TextColor(int color) {
  const int code = ((color & 8) ? 90 : 30) + AnsiColour[color & 7];
  EmitTerminal("\x1b[" + std::to_string(code) + "m");
}

void TextBackground(int color) { EmitTerminal("\x1b[" + std::to_string(40 + AnsiColour[color & 7]) + "m"); }

void NormVideo() { EmitTerminal("\x1b[0m"); }

void Write(const std::string& text) {
  TextScreen& screen = Screen();
  Emit(Cp437ToUtf8(text));
  for (char c : text) {
    if (c == '\n') {
      ++screen.row;
      screen.column = 1;
    } else if (c == '\r') {
      screen.column = 1;
    } else {
      ++screen.column;
    }
  }
}

void WriteLn(const std::string& text) {
  Write(text);
  NewLine();
}

void SaveTextMode() { Screen(); }

void RestoreTextMode() {
  TextScreen& screen = Screen();
  if (screen.terminal) Emit("\x1b[0m\x1b[?25h");
  if (screen.column > 1) NewLine();
  std::fflush(stdout);
}

bool EscapePressed() {
  if (isatty(STDIN_FILENO) != 1) return false;
  // Only the foreground job may change the terminal's mode.
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) return false;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return false;
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return false;
  unsigned char keys[64];
  const ssize_t got = read(STDIN_FILENO, keys, sizeof keys);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  for (ssize_t i = 0; i < got; ++i) {
    if (keys[i] != 27) continue;
    // ESC [ and ESC O begin the sequences of cursor and function keys.
    if (i + 1 < got && (keys[i + 1] == '[' || keys[i + 1] == 'O')) continue;
    return true;
  }
  return false;
}
