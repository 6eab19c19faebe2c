// Preparing the candidate words for one request.
#include "finder/candidates.h"

#include <algorithm>

uint64_t TailKey(int first, const uint8_t* counts) {
  uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(first);
  for (int l = 0; l < Alphabet; ++l) h = (h ^ counts[l]) * 1099511628211ull;
  return h;
}

uint64_t TailKey(int first, const LetterCounts& counts) {
  std::array<uint8_t, Alphabet> c{};
  for (int l = 0; l < Alphabet; ++l) c[l] = static_cast<uint8_t>(std::clamp(counts[l], 0, 255));
  return TailKey(first, c.data());
}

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
    if (first < 0 || first >= Alphabet || !(firsts >> first & 1)) continue;
    Candidate c;
    bool fits = true;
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
    if (c.Common) {
      for (int l = 0; l < Alphabet; ++l) letters[l] += c.Tail[l];
      total += c.Length;
    }
    byFirst[first].push_back(c);
  }
  for (int f = 0; f < Alphabet; ++f) {
    index.Begin[f] = static_cast<int>(index.All.size());
    index.All.insert(index.All.end(), byFirst[f].begin(), byFirst[f].end());
  }
  index.Begin[Alphabet] = static_cast<int>(index.All.size());
  for (size_t i = 0; i < index.All.size(); ++i)
    index.ByTail[TailKey(index.All[i].First, index.All[i].Tail.data())].push_back(static_cast<int>(i));
  for (int l = 0; l < Alphabet; ++l) index.Frequency[l] = total > 0 ? letters[l] / total : 1.0 / Alphabet;
  return index;
}

int StemNumber(CandidateIndex& index, const std::string& word) {
  return index.StemIds.emplace(Stem(word), static_cast<int>(index.StemIds.size())).first->second;
}
