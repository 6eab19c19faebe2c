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
using LetterBytes = std::array<uint8_t, 32>;

struct Candidate {
  LetterBytes Tail{};  // count of each letter after the first (26 used)
  uint32_t Mask = 0;               // the letters the tail holds
  int Length = 0;                  // the tail's length
  int First = 0;
  int Score = 0;
  bool Common = false;
  uint64_t Key = 0;  // the tail's counts hashed (TailKey without the first letter)
  int Stem = 0;  // stem number; words sharing a stem share it
  int Word = 0;  // index in the word list
};

struct CandidateIndex {
  // Grouped by first letter: [Begin[f], Begin[f + 1]) start with letter f,
  // the common words first, up to CommonEnd[f].
  std::vector<Candidate> All;
  std::array<int, Alphabet + 1> Begin{};
  std::array<int, Alphabet> CommonEnd{};
  std::vector<uint32_t> Masks;  // each candidate's Mask, side by side for fast scans
  std::vector<uint64_t> Keys;   // and each one's Key
  std::vector<LetterBytes> Tails;  // and Tail
  std::vector<uint8_t> Lengths;    // and Length
  // A first letter and tail counts to the candidates with them.
  std::unordered_map<uint64_t, std::vector<int>> ByTail;
  // A bit per key value (its low bits): clear where no candidate has the key,
  // so most looks into ByTail end at once.
  std::vector<uint64_t> KeyBits;
  std::unordered_map<std::string, int> StemIds;
  // Each letter's share of the letters in common words' tails.
  std::array<double, Alphabet> Frequency{};
};

// A first letter and letter counts hashed. The hash is a sum over letters,
// so the key of what is left once a tail is taken out is the difference of
// the keys: LettersKey(left) - tail's Key + FirstKey(first).
uint64_t LettersKey(const LetterCounts& counts);
uint64_t FirstKey(int first);
inline uint64_t TailKey(int first, const LetterCounts& counts) { return FirstKey(first) + LettersKey(counts); }
constexpr int KeyBitsLog = 21;
inline bool MayHaveKey(const CandidateIndex& index, uint64_t key) {
  const uint64_t bit = key >> (64 - KeyBitsLog);  // the high bits mix every letter
  return index.KeyBits[bit >> 6] >> (bit & 63) & 1;
}

// xorshift64*: fast, and the same for the same seed everywhere.
inline uint64_t NextRandom(uint64_t& state) {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 2685821657736338717ull;
}

// Whether the letters left can give a tail: a byte a letter, so the loop
// runs as a few vector compares.
inline bool FitsIn(const LetterBytes& tail, const LetterBytes& left) {
  uint8_t over = 0;
  for (int l = 0; l < 32; ++l) over |= static_cast<uint8_t>(tail[l] > left[l]);
  return over == 0;
}

// The letters left as bytes, none below 0.
inline LetterBytes BytesOf(const LetterCounts& left) {
  LetterBytes b{};
  for (int l = 0; l < Alphabet; ++l) b[l] = static_cast<uint8_t>(left[l] < 0 ? 0 : left[l] > 255 ? 255 : left[l]);
  return b;
}

// The words of `words` from minLength to maxLength letters whose first letter
// is one of `firsts` (a bit per letter) and whose tail the pool can give.
CandidateIndex BuildCandidates(const WordList& words, int minLength, int maxLength, uint32_t firsts,
                               const LetterCounts& pool);

// The stem number of a word (a new one when no candidate has its stem).
int StemNumber(CandidateIndex& index, const std::string& word);
