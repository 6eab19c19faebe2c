/*
 * Converts between UTF-8 text and the printable ASCII a puzzle record holds. Bytes are decoded
 * into code points, and each malformed byte is replaced by U+FFFD. ASCII letters, and Latin
 * letters from U+00C0 to U+017F, fold to capitals through a table, while typographic marks map to
 * plain forms. Record text, answer letters and quotation squares are all built from these
 * conversions: record text keeps letter case and substitutes '?', while answers and quotation
 * squares refuse, and report, the first character they cannot use.
 */
#include "interchange/text.h"

#include <string_view>

namespace {

// U+00C0 to U+017F: the letter each folds to, '.' for none (Æ, ß, Œ, ...).
constexpr std::string_view LatinFolds =
    "AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY.."
    "AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY.Y"
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII..JJKK.LLLLLLLLLLNNNNNN.NNOOOOOO..RRRRRRSSSSSSSS"
    "TTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";

// Decides case only for code points the table folds. U+00E0 to U+00FF are lower case. In U+0100 to
// U+017F, pairs run upper then lower, so odd means lower, except in two ranges whose pairs start
// on an odd code point, where even means lower. U+0101 is odd, so lower; U+013A lies in a shifted
// range and is even, so also lower.
bool IsLowerLatin(char32_t c) {
  if (c >= 0xE0 && c <= 0xFF) return true;
  if (c < 0x100 || c > 0x17F) return false;
  const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  return oddUpper ? c % 2 == 0 : c % 2 == 1;
}

// Typographic characters and their plain forms.
const char* PlainForm(char32_t c) {
  switch (c) {
    case 0xA0: return " ";
    case 0xAB: case 0xBB: case 0x201C: case 0x201D: case 0x201E: return "\"";
    case 0x2018: case 0x2019: case 0x201A: case 0x2032: return "'";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: return "-";
    case 0x2026: return "...";
    default: return nullptr;
  }
}

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // extra is the number of continuation bytes given by the lead byte's high bits. A stray
    // continuation byte or an invalid lead gives -1.
    int extra = byte < 0x80 ? 0 : (byte & 0xE0) == 0xC0 ? 1 : (byte & 0xF0) == 0xE0 ? 2 : (byte & 0xF8) == 0xF0 ? 3 : -1;
    char32_t c = extra == 0 ? byte : extra == 1 ? byte & 0x1F : extra == 2 ? byte & 0x0F : byte & 0x07;
    // A sequence cut off by the end of the text, or broken by a byte that is not a continuation,
    // yields one U+FFFD and resumes at the next byte.
    bool good = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; good && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) good = false;
      c = (c << 6) | (next & 0x3F);
    }
    if (!good) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    out += c;
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// Picks 1 to 4 bytes by the size of the code point, with the high bits of the lead byte giving the
// length.
std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

char FoldedLetter(char32_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 0xC0 && c <= 0x17F) {
    // The table is indexed by the offset from U+00C0. A '.' entry means no letter and is returned
    // as 0.
    const char folded = LatinFolds[c - 0xC0];
    return folded == '.' ? 0 : folded;
  }
  return 0;
}

bool IsGap(char32_t c) {
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return true;
  // Printable ASCII other than digits and letters is a gap, so punctuation separates words.
  // Control characters and digits are not gaps.
  if (c < 0x80) return c > ' ' && c < 0x7F && !(c >= '0' && c <= '9') && FoldedLetter(c) == 0;
  return PlainForm(c) != nullptr || c == 0xA1 || c == 0xB7 || c == 0xBF || (c >= 0x2016 && c <= 0x2027) ||
         c == 0x2033;
}

std::string RecordText(const std::string& utf8) {
  std::string out;
  for (const char32_t c : DecodeUtf8(utf8)) {
    // Printable ASCII passes through. Other characters become their plain form, a folded letter
    // keeping its case, or '?', so the result is pure ASCII; U+2019 becomes an apostrophe.
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c == '\t' || c == '\n' || c == '\r') {
      out += ' ';
    } else if (const char* plain = PlainForm(c)) {
      out += plain;
    } else if (const char letter = FoldedLetter(c)) {
      out += IsLowerLatin(c) ? static_cast<char>(letter - 'A' + 'a') : letter;
    } else {
      out += '?';
    }
  }
  return out;
}

std::string TextFromRecord(const std::string& bytes) {
  std::string out;
  // Every byte outside printable ASCII, high bytes included, becomes '?'.
  for (const char c : bytes) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

bool FoldWord(const std::string& utf8, std::string& letters, std::string& offending) {
  letters.clear();
  for (const char32_t c : DecodeUtf8(utf8)) {
    const char letter = FoldedLetter(c);
    // Stops at the first character that is no letter and reports it re-encoded. `letters` keeps
    // what was folded up to that point.
    if (letter == 0) {
      offending = EncodeUtf8(c);
      return false;
    }
    letters += letter;
  }
  return true;
}

bool QuotationSquares(const std::string& utf8, std::string& squares, std::string& offending) {
  squares.clear();
  bool blankRun = false;
  for (const char32_t c : DecodeUtf8(utf8)) {
    if (const char letter = FoldedLetter(c)) {
      squares += letter;
      blankRun = false;
    } else if (IsGap(c)) {
      // Runs of whitespace or no-break space collapse to one space, but each punctuation gap adds
      // its own. "A,  B" gives "A" followed by two spaces and "B": the comma adds one space, the
      // first blank adds another, and the second blank is skipped.
      const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0;
      if (!(blank && blankRun)) squares += ' ';
      blankRun = blank;
    } else {
      offending = EncodeUtf8(c);
      return false;
    }
  }
  // Leading and trailing spaces are trimmed. A text of gaps only gives an empty result and still
  // succeeds.
  const size_t first = squares.find_first_not_of(' ');
  if (first == std::string::npos) {
    squares.clear();
    return true;
  }
  squares = squares.substr(first, squares.find_last_not_of(' ') - first + 1);
  return true;
}
