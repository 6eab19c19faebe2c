// Reading word lists and the stems answers are compared by.
#include "finder/words.h"

#include <cctype>
#include <cstdlib>
#include <unordered_map>

namespace {

// Keeps only the text before any ';', trims trailing CR, spaces and tabs, and folds the letters to
// capitals. It refuses the line if nothing is left, if any other character appears, or if the
// score part starts with no number. A score is clamped to 0..100, so "cat;250" gives CAT with 100,
// while "cat;x" is refused.
bool ParseLine(const std::string& line, bool lowerOnly, std::string& word, int& score, int defaultScore) {
  const size_t semi = line.find(';');
  std::string text = line.substr(0, semi);
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
  if (text.empty()) return false;
  word.clear();
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') {
      word += static_cast<char>(c - 'a' + 'A');
    } else if (!lowerOnly && c >= 'A' && c <= 'Z') {
      word += static_cast<char>(c);
    } else {
      return false;
    }
  }
  score = defaultScore;
  if (semi != std::string::npos) {
    char* end = nullptr;
    const std::string rest = line.substr(semi + 1);
    const long value = std::strtol(rest.c_str(), &end, 10);
    // No digits read means the whole line is refused, not given the default score.
    if (end == rest.c_str()) return false;
    score = value < 0 ? 0 : value > 100 ? 100 : static_cast<int>(value);
  }
  return true;
}

}  // namespace

void AddWords(WordList& list, const std::string& text, int defaultScore, bool lowerOnly) {
  // Indexes the words already listed, so a repeat in this text or from an earlier call merges into
  // the first entry instead of adding a second.
  std::unordered_map<std::string, size_t> where;
  where.reserve(list.Words.size() * 2 + 16);
  for (size_t i = 0; i < list.Words.size(); ++i) where.emplace(list.Words[i].Text, i);
  size_t start = 0;
  std::string word;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // A last line without a newline sets start past the text's end, which ends the loop.
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    int score = 0;
    if (!ParseLine(line, lowerOnly, word, score, defaultScore)) continue;
    const auto found = where.find(word);
    if (found != where.end()) {
      int& old = list.Words[found->second].Score;
      // The entry keeps its place in the list; only its score can rise.
      if (score > old) old = score;
    } else {
      where.emplace(word, list.Words.size());
      list.Words.push_back({word, score});
    }
  }
}

// Only a text that begins with the marker counts; it is looked for nowhere else.
bool ReplacesList(const std::string& text) { return text.rfind("#replace", 0) == 0; }

std::string Stem(const std::string& word) {
  static const char* const suffixes[] = {"INESSES", "INESS", "NESSES", "NESS", "INGS", "INGLY", "ING", "EDLY",
                                         "ED", "ERS", "ER", "IES", "ES", "S", "LY"};
  std::string stem = word;
  // UNKIND and KIND, NONSTOP and STOP: a negating prefix before a word of
  // its own.
  for (const std::string prefix : {"UN", "NON"})
    if (stem.size() >= prefix.size() + 6 && stem.compare(0, prefix.size(), prefix) == 0) {
      stem.erase(0, prefix.size());
      break;
    }
  // Only the first suffix in the list that fits is cut, and at least three letters must remain.
  // BOOKINGS loses INGS to give BOOK, and TRIES (5) is too short for IES but loses ES to give TRI.
  for (const char* suffix : suffixes) {
    const std::string s = suffix;
    if (stem.size() >= s.size() + 3 && stem.compare(stem.size() - s.size(), s.size(), s) == 0) {
      stem.erase(stem.size() - s.size());
      break;
    }
  }
  // BAKE and BAKED, TRY and TRIES: a last E or Y or I is not part of the stem.
  if (stem.size() >= 3 && (stem.back() == 'E' || stem.back() == 'Y' || stem.back() == 'I')) stem.pop_back();
  // STOP and STOPPED: a doubled last consonant counts once.
  if (stem.size() > 3 && stem[stem.size() - 1] == stem[stem.size() - 2]) stem.pop_back();
  return stem;
}
