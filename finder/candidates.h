// The words an answer may be, prepared for the search: each word as its
// letters after the first (the tail), counted per letter, grouped by first
// letter and found again by those counts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "finder/words.h"

constexpr int Alphabet = 26;
using LetterCounts = std::array<int, Alphabet>;

struct Candidate {
  std::array<uint8_t, 32> Tail{};  // count of each letter after the first (26 used)
  uint32_t Mask = 0;               // the letters the tail holds
  int Length = 0;                  // the tail's length
  int First = 0;
  int Score = 0;
  bool Common = false;
  int Stem = 0;  // stem number; words sharing a stem share it
  int Word = 0;  // index in the word list
};

struct CandidateIndex {
  // Grouped by first letter: [Begin[f], Begin[f + 1]) start with letter f.
  std::vector<Candidate> All;
  std::array<int, Alphabet + 1> Begin{};
  // A first letter and tail counts to the candidates with them.
  std::unordered_map<uint64_t, std::vector<int>> ByTail;
  std::unordered_map<std::string, int> StemIds;
  // Each letter's share of the letters in common words' tails.
  std::array<double, Alphabet> Frequency{};
};

uint64_t TailKey(int first, const uint8_t* counts);
uint64_t TailKey(int first, const LetterCounts& counts);

// The words of `words` from minLength to maxLength letters whose first letter
// is one of `firsts` (a bit per letter) and whose tail the pool can give.
CandidateIndex BuildCandidates(const WordList& words, int minLength, int maxLength, uint32_t firsts,
                               const LetterCounts& pool);

// The stem number of a word (a new one when no candidate has its stem).
int StemNumber(CandidateIndex& index, const std::string& word);
