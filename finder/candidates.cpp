// Preparing the candidate words for one request.
#include "finder/candidates.h"

#include <algorithm>

namespace {

// Fixed odd multipliers, one per letter and one per first letter.
uint64_t Multiplier(int n) {
  uint64_t z = 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(n + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  // These are splitmix64's mixing steps on (n + 1) times the golden-ratio constant; or-ing in 1
  // makes every multiplier odd.
  return (z ^ (z >> 31)) | 1;
}

const std::array<uint64_t, 2 * Alphabet>& Multipliers() {
  // Letters take slots 0 to 25 and first letters 26 to 51, which FirstKey reads as Alphabet +
  // first.
  static const std::array<uint64_t, 2 * Alphabet> m = [] {
    std::array<uint64_t, 2 * Alphabet> a{};
    for (int n = 0; n < 2 * Alphabet; ++n) a[n] = Multiplier(n);
    return a;
  }();
  return m;
}

}  // namespace

uint64_t LettersKey(const LetterCounts& counts) {
  const auto& m = Multipliers();
  uint64_t h = 0;
  // The sum wraps modulo 2^64, so the key is linear in the counts: A twice and B once give 2·m[0]
  // + m[1].
  for (int l = 0; l < Alphabet; ++l) h += static_cast<uint64_t>(counts[l]) * m[l];
  return h;
}

uint64_t FirstKey(int first) { return Multipliers()[Alphabet + first]; }

CandidateIndex BuildCandidates(const WordList& words, int minLength, int maxLength, uint32_t firsts,
                               const LetterCounts& pool) {
  CandidateIndex index;
  std::array<std::vector<Candidate>, Alphabet> byFirst;
  std::array<double, Alphabet> letters{};
  double total = 0;
  for (size_t i = 0; i < words.Words.size(); ++i) {
    const std::string& text = words.Words[i].Text;
    const int n = static_cast<int>(text.size());
    if (n < minLength || n > maxLength) continue;
    const int first = text[0] - 'A';
    // The first letter must be A to Z with its bit set in firsts: firsts = 5 admits A and C.
    if (first < 0 || first >= Alphabet || !(firsts >> first & 1)) continue;
    Candidate c;
    bool fits = true;
    // Only letters after the first are counted; the word is dropped at a non-letter or at a count
    // beyond the pool's.
    for (int k = 1; k < n && fits; ++k) {
      const int l = text[k] - 'A';
      fits = l >= 0 && l < Alphabet && ++c.Tail[l] <= pool[l];
      if (fits) c.Mask |= 1u << l;
    }
    if (!fits) continue;
    c.First = first;
    c.Length = n - 1;
    c.Score = words.Words[i].Score;
    c.Common = c.Score >= CommonScore;
    c.Word = static_cast<int>(i);
    c.Stem = StemNumber(index, text);
    LetterCounts counts{};
    for (int l = 0; l < Alphabet; ++l) counts[l] = c.Tail[l];
    c.Key = LettersKey(counts);
    // Only common words feed the letter frequencies.
    if (c.Common) {
      for (int l = 0; l < Alphabet; ++l) letters[l] += c.Tail[l];
      total += c.Length;
    }
    byFirst[first].push_back(c);
  }
  for (int f = 0; f < Alphabet; ++f) {
    // stable_partition puts common words first while keeping word-list order within each group.
    std::stable_partition(byFirst[f].begin(), byFirst[f].end(), [](const Candidate& c) { return c.Common; });
    index.Begin[f] = static_cast<int>(index.All.size());
    index.All.insert(index.All.end(), byFirst[f].begin(), byFirst[f].end());
    index.CommonEnd[f] = index.Begin[f];
    while (index.CommonEnd[f] < static_cast<int>(index.All.size()) && index.All[index.CommonEnd[f]].Common)
      ++index.CommonEnd[f];
  }
  // A closing entry, so Begin[f + 1] bounds letter 25 too.
  index.Begin[Alphabet] = static_cast<int>(index.All.size());
  for (const Candidate& c : index.All) {
    index.Masks.push_back(c.Mask);
    index.Keys.push_back(c.Key);
    index.Tails.push_back(c.Tail);
    index.Lengths.push_back(static_cast<uint8_t>(c.Length));
  }
  // 2^21 bits, held in 2^15 words of 64 bits.
  index.KeyBits.assign((size_t{1} << KeyBitsLog) / 64, 0);
  for (size_t i = 0; i < index.All.size(); ++i) {
    // FirstKey is added so that one tail under different first letters goes to different lists;
    // the key's top 21 bits pick its bit.
    const uint64_t key = FirstKey(index.All[i].First) + index.All[i].Key;
    index.ByTail[key].push_back(static_cast<int>(i));
    const uint64_t bit = key >> (64 - KeyBitsLog);
    index.KeyBits[bit >> 6] |= uint64_t{1} << (bit & 63);
  }
  // Without common words, every letter gets 1/26.
  for (int l = 0; l < Alphabet; ++l) index.Frequency[l] = total > 0 ? letters[l] / total : 1.0 / Alphabet;
  return index;
}

int StemNumber(CandidateIndex& index, const std::string& word) {
  // emplace keeps an existing entry, so a new stem gets the map's size as its id: 0, 1, 2 in order
  // of first appearance.
  return index.StemIds.emplace(Stem(word), static_cast<int>(index.StemIds.size())).first->second;
}
