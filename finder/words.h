// Word lists for the answer finder: each word in capitals with a commonness
// score from 0 (rare) to 100 (most common).
#pragma once

#include <string>
#include <vector>

struct FinderWord {
  std::string Text;  // "A".."Z" only
  int Score = 0;
};

struct WordList {
  std::vector<FinderWord> Words;
};

// Words scored at least this belong to the common tier.
constexpr int CommonScore = 50;
// The score of a user's word given without one.
constexpr int DefaultUserScore = 60;

// Reads "word" or "word;score" lines into `list`. Letters are folded to
// capitals; a line holding anything but letters (a proper noun's capital is
// kept out by `lowerOnly`) is skipped, as are blank lines and lines starting
// with '#'. A word already listed takes the higher score.
void AddWords(WordList& list, const std::string& text, int defaultScore, bool lowerOnly);

// A text's first line is "#replace": its words replace the list instead of
// joining it.
bool ReplacesList(const std::string& text);

// The stem the finder compares answers by: BOOK, BOOKS and BOOKING share one,
// as do KINDLY, KINDNESS and UNKIND.
std::string Stem(const std::string& word);
