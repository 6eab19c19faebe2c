// The text screen's cells and the terminal output that writes them.
#include "platform/dos/text_screen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/dos/crt.h"

namespace {

constexpr uint8_t Blank = ' ';
constexpr uint8_t Unknown = '?';
// Longer escape sequences are taken to be garbage and dropped.
constexpr size_t LongestSequence = 32;
constexpr size_t LongestCommand = 256;
// ANSI colour numbers as DOS colour numbers (the mapping is its own inverse).
const int DosColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void ScrollUp(TextScreenCells& s) {
  for (int r = 1; r < TextRows; ++r) {
    std::copy(s.chars[r], s.chars[r] + TextColumns, s.chars[r - 1]);
    std::copy(s.attrs[r], s.attrs[r] + TextColumns, s.attrs[r - 1]);
  }
  std::fill(s.chars[TextRows - 1], s.chars[TextRows - 1] + TextColumns, Blank);
  std::fill(s.attrs[TextRows - 1], s.attrs[TextRows - 1] + TextColumns, s.attribute);
}

void LineFeed(TextScreenCells& s) {
  if (s.row == TextRows - 1)
    ScrollUp(s);
  else
    ++s.row;
}

void Put(TextScreenCells& s, uint8_t c) {
  if (s.column >= TextColumns) {
    s.column = 0;
    LineFeed(s);
  }
  s.chars[s.row][s.column] = c;
  s.attrs[s.row][s.column] = s.attribute;
  ++s.column;
}

void ClearCells(TextScreenCells& s, int fromRow, int fromColumn, int toRow, int toColumn) {
  for (int r = fromRow; r <= toRow; ++r)
    for (int c = (r == fromRow ? fromColumn : 0); c <= (r == toRow ? toColumn : TextColumns - 1); ++c) {
      s.chars[r][c] = Blank;
      s.attrs[r][c] = s.attribute;
    }
}

std::vector<int> Numbers(const std::string& params) {
  std::vector<int> numbers;
  int value = 0;
  bool any = false;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      value = std::min(value * 10 + (c - '0'), 9999);
      any = true;
    } else if (c == ';') {
      numbers.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  numbers.push_back(any ? value : 0);
  return numbers;
}

void SelectGraphicRendition(TextScreenCells& s, const std::vector<int>& numbers) {
  for (int n : numbers) {
    uint8_t fg = s.attribute & 0x0F;
    uint8_t bg = (s.attribute >> 4) & 0x07;
    if (n == 0) {
      fg = 7;
      bg = 0;
    } else if (n == 1) {
      fg |= 8;
    } else if (n >= 30 && n <= 37) {
      fg = uint8_t((fg & 8) | DosColour[n - 30]);
    } else if (n >= 90 && n <= 97) {
      fg = uint8_t(8 | DosColour[n - 90]);
    } else if (n == 39) {
      fg = 7;
    } else if (n >= 40 && n <= 47) {
      bg = uint8_t(DosColour[n - 40]);
    } else if (n == 49) {
      bg = 0;
    }
    s.attribute = uint8_t(bg << 4 | fg);
  }
}

void ControlSequence(TextScreenCells& s, const std::string& params, char final) {
  if (!params.empty() && (params[0] == '?' || params[0] == '>')) return;  // modes: nothing to show
  const std::vector<int> n = Numbers(params);
  const int first = n[0];
  const int count = std::max(1, first);
  switch (final) {
    case 'H':
    case 'f':
      s.row = std::clamp((first > 0 ? first : 1) - 1, 0, TextRows - 1);
      s.column = std::clamp((n.size() > 1 && n[1] > 0 ? n[1] : 1) - 1, 0, TextColumns - 1);
      break;
    case 'A': s.row = std::max(0, s.row - count); break;
    case 'B': s.row = std::min(TextRows - 1, s.row + count); break;
    case 'C': s.column = std::min(TextColumns - 1, s.column + count); break;
    case 'D': s.column = std::max(0, std::min(s.column, TextColumns - 1) - count); break;
    case 'J':
      if (first == 2 || first == 3)
        ClearCells(s, 0, 0, TextRows - 1, TextColumns - 1);
      else if (first == 1)
        ClearCells(s, 0, 0, s.row, std::min(s.column, TextColumns - 1));
      else
        ClearCells(s, s.row, std::min(s.column, TextColumns - 1), TextRows - 1, TextColumns - 1);
      break;
    case 'K': {
      const int column = std::min(s.column, TextColumns - 1);
      if (first == 1)
        ClearCells(s, s.row, 0, s.row, column);
      else if (first == 2)
        ClearCells(s, s.row, 0, s.row, TextColumns - 1);
      else
        ClearCells(s, s.row, column, s.row, TextColumns - 1);
      break;
    }
    case 'm': SelectGraphicRendition(s, n); break;
    default: break;
  }
}

// The length of a UTF-8 character from its first byte; 0 for a stray
// continuation byte.
size_t Utf8Length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

uint32_t Utf8Code(const std::string& bytes) {
  const size_t length = bytes.size();
  uint32_t code = uint8_t(bytes[0]) & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < length; ++i) code = code << 6 | (uint8_t(bytes[i]) & 0x3F);
  return code;
}

// One byte or a whole escape sequence or UTF-8 character; false when more
// bytes are needed.
bool Take(TextScreenCells& s, const std::string& piece) {
  const uint8_t lead = uint8_t(piece[0]);
  if (lead == 0x1B) {
    if (piece.size() < 2) return false;
    const uint8_t kind = uint8_t(piece[1]);
    if (kind == '[') {
      for (size_t i = 2; i < piece.size(); ++i) {
        const uint8_t c = uint8_t(piece[i]);
        if (c >= 0x40 && c <= 0x7E) {
          ControlSequence(s, piece.substr(2, i - 2), char(c));
          return true;
        }
      }
      return piece.size() > LongestSequence;  // an endless sequence is dropped
    }
    if (kind == ']') {
      // An operating system command (a window title): up to BEL or ESC \.
      const uint8_t last = uint8_t(piece.back());
      if (piece.size() > 2 && (last == '\a' || (last == '\\' && piece[piece.size() - 2] == 0x1B))) return true;
      return piece.size() > LongestCommand;
    }
    // Other escapes show nothing: ESC, any bytes 0x20 to 0x2F (such as the
    // "(" of a character set choice), then one final byte.
    const uint8_t last = uint8_t(piece.back());
    return last < 0x20 || last > 0x2F || piece.size() > LongestSequence;
  }
  switch (lead) {
    case '\r': s.column = 0; return true;
    case '\n': LineFeed(s); return true;
    case '\b': s.column = std::max(0, std::min(s.column, TextColumns - 1) - 1); return true;
    case '\t': s.column = std::min(TextColumns - 1, (s.column / 8 + 1) * 8); return true;
    case '\a': return true;
    default: break;
  }
  if (lead < 0x20) return true;
  const size_t length = Utf8Length(lead);
  if (length == 0) return true;
  if (piece.size() < length) return false;
  const int byte = length == 1 ? lead : UnicodeToCp437(Utf8Code(piece));
  Put(s, byte < 0 ? Unknown : uint8_t(byte));
  return true;
}

}  // namespace

TextScreenCells& ShownTextScreen() {
  static TextScreenCells screen = [] {
    TextScreenCells blank;
    ResetTextScreen(blank);
    return blank;
  }();
  return screen;
}

void ResetTextScreen(TextScreenCells& screen) {
  screen.attribute = 0x07;
  ClearCells(screen, 0, 0, TextRows - 1, TextColumns - 1);
  screen.row = 0;
  screen.column = 0;
  screen.pending.clear();
  ++screen.version;
}

void FeedTextScreen(TextScreenCells& screen, const char* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    screen.pending += bytes[i];
    // A new escape or lead byte inside an unfinished UTF-8 character ends it.
    if (Take(screen, screen.pending)) screen.pending.clear();
  }
  ++screen.version;
}

std::string TextScreenRow(const TextScreenCells& screen, int row) {
  if (row < 0 || row >= TextRows) return "";
  std::string text(reinterpret_cast<const char*>(screen.chars[row]), TextColumns);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
