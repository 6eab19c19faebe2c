// Clues solved exactly for the letters left to them.
#include "finder/exact.h"

namespace {

// The candidate starting with `first` whose tail is exactly `left`, of no
// stem in use and rare only when rare words may be taken; or -1.
int ExactTail(const ExactSolve& solve, int first, const LetterCounts& left, const std::vector<int>& stemUse) {
  const CandidateIndex& index = *solve.Index;
  const uint64_t key = TailKey(first, left);
  if (!MayHaveKey(index, key)) return -1;
  const auto found = index.ByTail.find(key);
  if (found == index.ByTail.end()) return -1;
  for (int j : found->second) {
    const Candidate& v = index.All[j];
    bool same = v.First == first && !stemUse[v.Stem] && (v.Common || solve.Rare);
    for (int l = 0; l < Alphabet && same; ++l) same = v.Tail[l] == left[l];
    if (same) return j;
  }
  return -1;
}

}  // namespace

bool SolveExactly(const ExactSolve& solve, const std::vector<int>& order, const std::vector<std::vector<int>>& lists,
                  size_t depth, LetterCounts& left, std::vector<int>& stemUse, std::vector<int>& chosen) {
  const CandidateIndex& index = *solve.Index;
  const int clue = order[depth];
  const int rest = static_cast<int>(order.size() - depth) - 1;
  if (rest == 0) {
    const int found = ExactTail(solve, (*solve.First)[clue], left, stemUse);
    if (found < 0) return false;
    for (int l = 0; l < Alphabet; ++l) left[l] = 0;
    ++stemUse[index.All[found].Stem];
    chosen[clue] = found;
    return true;
  }
  int sum = 0;
  uint32_t mask = 0;
  for (int l = 0; l < Alphabet; ++l) {
    sum += left[l];
    if (left[l] > 0) mask |= 1u << l;
  }
  const uint64_t leftKey = TailKey((*solve.First)[order[depth + 1]], left);
  const LetterBytes have = BytesOf(left);
  // The scan's arrays held in locals: the writes below could otherwise make
  // the compiler read them again for every word.
  const int* list = lists[depth].data();
  const size_t size = lists[depth].size();
  const uint64_t* keys = index.Keys.data();
  const uint32_t* masks = index.Masks.data();
  size_t at = solve.Random && size ? NextRandom(*solve.Random) % size : 0;
  for (size_t n = 0; n < size; ++n, at = at + 1 == size ? 0 : at + 1) {
    const int i = list[at];
    // Before anything else: is what the word leaves any word's tail at all?
    if (rest == 1 && !MayHaveKey(index, leftKey - keys[i])) continue;
    if (masks[i] & ~mask) continue;
    // The packed arrays first: the candidate itself is read only for a word that fits.
    const int after = sum - index.Lengths[i];
    if (after < rest * solve.MinTail || after > rest * solve.MaxTail || !FitsIn(index.Tails[i], have)) continue;
    const Candidate& c = index.All[i];
    if (stemUse[c.Stem]) continue;
    for (int l = 0; l < Alphabet; ++l) left[l] -= c.Tail[l];
    ++stemUse[c.Stem];
    if (SolveExactly(solve, order, lists, depth + 1, left, stemUse, chosen)) {
      chosen[clue] = i;
      return true;
    }
    for (int l = 0; l < Alphabet; ++l) left[l] += c.Tail[l];
    --stemUse[c.Stem];
  }
  return false;
}
