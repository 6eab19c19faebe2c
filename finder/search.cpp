// The repair search over whole fills.
#include "finder/search.h"

#include "finder/exact.h"
#include "finder/weigh.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

// Move costs are in sixteenths of a letter off.
constexpr int Unit = 16;
constexpr int RarePenalty = 12;    // a rare word: most of a letter
constexpr int LengthPenalty = 3;   // each letter away from the average length
constexpr int PairError = 8;       // at this error or less every pair is solved exactly
constexpr long PairSpacing = 8;    // moves at least between two such tries
constexpr int TripleError = 4;     // and some threes at this error or less
constexpr int TriplesPerTry = 40;
constexpr int PolishTriples = 40;  // threes offered to each rare answer of a fill
constexpr long CommonMoves = 800;  // moves with common words only
constexpr long StallMoves = 2500;  // moves without a new low before a shake
// Every so many low points the letters' weights fall back a quarter of the
// way to 1, so that old dead ends stop steering the search.
constexpr long LowPointsPerEase = 10;
// A weight fits a byte for the move scan (easing keeps them near 30).
constexpr int MaxWeight = 255;

// How many letters of `tail` the letters `have` can give.
int Overlap(const std::array<uint8_t, 32>& have, const std::array<uint8_t, 32>& tail) {
  int s = 0;
  for (int l = 0; l < 32; ++l) s += std::min(have[l], tail[l]);
  return s;
}

}  // namespace

Search::Search(const SearchSetup& setup)
    : Index(*setup.Index), Setup(setup), Clues(static_cast<int>(setup.First.size())),
      Random(setup.Seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
  Chosen.assign(Clues, -1);
  StemUse.assign(Index.StemIds.size() + 1, 0);
  for (int stem : setup.TakenStems) ++StemUse[stem];
  Left = setup.Pool;
  const int total = std::accumulate(Left.begin(), Left.end(), 0);
  AverageTail = Clues ? static_cast<double>(total) / Clues : 0;
  for (int k = 0; k < Clues; ++k)
    TabuUntil.emplace_back(Index.Begin[Setup.First[k] + 1] - Index.Begin[Setup.First[k]], 0);
  Weight.fill(1);
  for (int n = 0; n < 32; ++n)
    LengthCost[n] = static_cast<int>(LengthPenalty * std::abs(n - AverageTail) + 0.5);
  for (const Candidate& c : Index.All) Cost.push_back((c.Common ? 0 : RarePenalty) + LengthCost[c.Length]);
  Start();
}

uint64_t Search::Next() { return NextRandom(Random); }

void Search::Take(int clue, int cand) {
  const Candidate& c = Index.All[cand];
  for (int l = 0; l < Alphabet; ++l) Left[l] -= c.Tail[l];
  if (StemUse[c.Stem]++ > 0) ++Conflicts;
  Chosen[clue] = cand;
}

void Search::Drop(int clue) {
  const Candidate& c = Index.All[Chosen[clue]];
  for (int l = 0; l < Alphabet; ++l) Left[l] += c.Tail[l];
  if (--StemUse[c.Stem] > 0) --Conflicts;
  Chosen[clue] = -1;
}

int Search::ErrorNow() const {
  int e = 2 * Conflicts;
  for (int v : Left) e += std::abs(v);
  return e;
}

std::array<uint8_t, 32> Search::Have() const { return BytesOf(Left); }

// Each clue in turn takes the word that best uses what is left at the
// length still needed on average.
void Search::Start() {
  for (int k = 0; k < Clues; ++k)
    if (Chosen[k] >= 0) Drop(k);
  std::vector<int> order(Clues);
  std::iota(order.begin(), order.end(), 0);
  for (int k = Clues - 1; k > 0; --k) std::swap(order[k], order[Next() % (k + 1)]);
  int open = Clues;
  for (int clue : order) {
    int left = 0;
    for (int v : Left) left += std::max(v, 0);
    const int target = std::clamp((left + open / 2) / std::max(open, 1), Setup.MinTail, Setup.MaxTail);
    const std::array<uint8_t, 32> have = Have();
    const int first = Setup.First[clue];
    // A letter with rare words alone takes one of them.
    int best = -1;
    for (const bool rare : {Rare, true}) {
      int bestCost = 1 << 30;
      for (int i = Index.Begin[first]; i < (rare ? Index.Begin[first + 1] : Index.CommonEnd[first]); ++i) {
        const Candidate& c = Index.All[i];
        const int cost = Unit * (c.Length - 2 * Overlap(have, c.Tail)) + 2 * Unit * std::abs(c.Length - target) +
                         (c.Common ? 0 : RarePenalty) + (StemUse[c.Stem] ? 2 * Unit : 0) +
                         static_cast<int>(Next() & 7);
        if (cost < bestCost) {
          bestCost = cost;
          best = i;
        }
      }
      if (best >= 0) break;
    }
    Take(clue, best);
    --open;
  }
  Error = ErrorNow();
  BestError = Error;
  LastBest = Moves;
}

// Some clues take fresh words of about the average length.
void Search::Shake(int count) {
  for (int n = 0; n < count; ++n) {
    const int clue = static_cast<int>(Next() % Clues);
    const int first = Setup.First[clue];
    const int size = Index.Begin[first + 1] - Index.Begin[first];
    Drop(clue);
    int pick = Index.Begin[first] + static_cast<int>(Next() % size);
    for (int tries = 0; tries < 30; ++tries) {
      const Candidate& c = Index.All[pick];
      if (c.Common && std::abs(c.Length - AverageTail) <= 2 && StemUse[c.Stem] == 0) break;
      pick = Index.Begin[first] + static_cast<int>(Next() % size);
    }
    Take(clue, pick);
  }
  Error = ErrorNow();
  BestError = Error;
  LastBest = Moves;
}

void Search::Move() {
  // The best move over every clue by the weighted error; at a low point the
  // letters off weigh more (so the search leaves it), and nothing moves.
  int current = 0;
  for (int l = 0; l < Alphabet; ++l) current += Weight[l] * std::abs(Left[l]);
  int bestDelta = 1 << 30, bestClue = -1, best = -1;
  uint32_t over = 0;
  for (int l = 0; l < Alphabet; ++l)
    if (Left[l] < 0) over |= 1u << l;
  for (int clue = 0; clue < Clues; ++clue) {
    const int old = Chosen[clue];
    const Candidate& o = Index.All[old];
    // Half the clues are looked at each move, and always those holding a
    // letter used too often.
    if (Clues > 8 && !(o.Mask & over) && (Next() & 1)) continue;
    LetterBytes have{}, weight{};
    int base = -current;
    for (int l = 0; l < Alphabet; ++l) {
      const int r = Left[l] + o.Tail[l];
      base += Weight[l] * std::abs(r);
      have[l] = static_cast<uint8_t>(std::clamp(r, 0, 255));
      weight[l] = static_cast<uint8_t>(Weight[l]);
    }
    const int stemsBefore = StemUse[o.Stem] > 1 ? 2 : 0;
    const int first = Setup.First[clue];
    const int begin = Index.Begin[first];
    const int end = Rare ? Index.Begin[first + 1] : Index.CommonEnd[first];
    const int keep = (o.Common ? 0 : RarePenalty) + LengthCost[o.Length];
    const std::vector<int32_t>& tabu = TabuUntil[clue];
    const uint32_t salt = static_cast<uint32_t>(Next());
    Sums.resize(static_cast<size_t>(std::max(end - begin, 0)));
    WeighCandidates(Index.Tails.data(), begin, end, have, weight, Sums.data());
    for (int i = begin; i < end; ++i) {
      // A little noise breaks ties differently every move.
      int d = (base - stemsBefore + Sums[i - begin]) * Unit + Cost[i] - keep +
              static_cast<int>(((static_cast<uint32_t>(i) ^ salt) * 0x9E3779B1u) >> 29);
      if (d >= bestDelta || i == old || tabu[i - begin] > Moves) continue;
      const Candidate& c = Index.All[i];
      // A stem another answer holds costs as two letters off.
      if (StemUse[c.Stem] - (c.Stem == o.Stem) > 0) d += 2 * Unit;
      if (d < bestDelta) {
        bestDelta = d;
        bestClue = clue;
        best = i;
      }
    }
  }
  ++Moves;
  if (best < 0 || bestDelta >= 0) {
    for (int l = 0; l < Alphabet; ++l)
      if (Left[l] != 0) Weight[l] = std::min(Weight[l] + 1, MaxWeight);
    if (++LowPoints % LowPointsPerEase == 0)
      for (int l = 0; l < Alphabet; ++l) Weight[l] = 1 + (Weight[l] - 1) * 3 / 4;
    if (best < 0 || bestDelta > 0) return;
  }
  const int old = Chosen[bestClue];
  TabuUntil[bestClue][old - Index.Begin[Setup.First[bestClue]]] = static_cast<int32_t>(Moves + 5 + static_cast<long>(Next() % 5));
  Drop(bestClue);
  Take(bestClue, best);
  Error = ErrorNow();
  if (Error < BestError) {
    BestError = Error;
    LastBest = Moves;
    for (int l = 0; l < Alphabet; ++l) Missed[l] += std::abs(Left[l]);
  }
}

// The clues give up their words and take ones that use exactly the letters
// left to them, or keep theirs. Each clue's words are first cut to those
// that fit what is left.
bool Search::Resolve(const std::vector<int>& clues) {
  std::vector<int> old;
  for (int k : clues) {
    old.push_back(Chosen[k]);
    Drop(k);
  }
  const int count = static_cast<int>(clues.size());
  int sum = 0;
  uint32_t mask = 0;
  bool ok = Conflicts == 0;
  for (int l = 0; l < Alphabet && ok; ++l) {
    ok = Left[l] >= 0;
    sum += Left[l];
    if (Left[l] > 0) mask |= 1u << l;
  }
  ok = ok && sum >= count * Setup.MinTail && sum <= count * Setup.MaxTail;
  // The clue with the most words comes last, found by its counts; the
  // others try the words that fit, the fewest first.
  std::vector<int> order = clues;
  const auto groupSize = [&](int k) {
    const int f = Setup.First[k];
    return (Rare ? Index.Begin[f + 1] : Index.CommonEnd[f]) - Index.Begin[f];
  };
  std::sort(order.begin(), order.end(), [&](int x, int y) { return groupSize(x) < groupSize(y); });
  std::vector<std::vector<int>> lists(clues.size());
  const LetterBytes left = Have();
  for (int n = 0; ok && n + 1 < count; ++n) {
    const int first = Setup.First[order[n]];
    const int lo = sum - (count - 1) * Setup.MaxTail, hi = sum - (count - 1) * Setup.MinTail;
    const int end = Rare ? Index.Begin[first + 1] : Index.CommonEnd[first];
    // For a pair, a word whose leftover is no word's tail is left out at once.
    const bool pair = count == 2;
    const uint64_t leftKey = pair ? TailKey(Setup.First[order[1]], Left) : 0;
    for (int i = Index.Begin[first]; i < end; ++i) {
      if (Index.Masks[i] & ~mask) continue;
      if (pair && !MayHaveKey(Index, leftKey - Index.Keys[i])) continue;
      const int length = Index.Lengths[i];
      if (length >= lo && length <= hi && FitsIn(Index.Tails[i], left) && !StemUse[Index.All[i].Stem])
        lists[n].push_back(i);
    }
    ok = !lists[n].empty();
  }
  ExactSolve solve{&Index, &Setup.First, Setup.MinTail, Setup.MaxTail, Rare, nullptr};
  if (ok && SolveExactly(solve, order, lists, 0, Left, StemUse, Chosen)) {
    Error = ErrorNow();
    return true;
  }
  for (size_t n = 0; n < clues.size(); ++n) Take(clues[n], old[n]);
  return false;
}

// Every pair of clues, then every three, at least one of them holding a
// letter used too often, solved exactly.
bool Search::SolveSmall(int most) {
  uint32_t over = 0;
  for (int l = 0; l < Alphabet; ++l)
    if (Left[l] < 0) over |= 1u << l;
  const auto holds = [&](int k) {
    const Candidate& c = Index.All[Chosen[k]];
    return over == 0 || (c.Mask & over) != 0 || StemUse[c.Stem] > 1;
  };
  // The letters the clues would have to share out: none may be short.
  const auto coverable = [&](std::initializer_list<int> clues) {
    for (int l = 0; l < Alphabet; ++l) {
      if (Left[l] >= 0) continue;
      int have = Left[l];
      for (int k : clues) have += Index.All[Chosen[k]].Tail[l];
      if (have < 0) return false;
    }
    return true;
  };
  for (int a = 0; a < Clues; ++a)
    for (int b = a + 1; b < Clues; ++b)
      if ((holds(a) || holds(b)) && coverable({a, b}) && Resolve({a, b})) return true;
  if (most < 3 || Clues < 3) return false;
  // Threes cost more: a few drawn at random each time.
  for (int n = 0; n < TriplesPerTry; ++n) {
    const int a = static_cast<int>(Next() % Clues);
    int b = static_cast<int>(Next() % (Clues - 1));
    b += b >= a;
    int c = static_cast<int>(Next() % (Clues - 2));
    c += c >= std::min(a, b);
    c += c >= std::max(a, b);
    if ((holds(a) || holds(b) || holds(c)) && coverable({a, b, c}) && Resolve({a, b, c})) return true;
  }
  return false;
}

// A fill found with rare words: each rare answer is offered, with one other
// clue and then with two, to a solve of common words alone.
void Search::Polish(int tries) {
  const bool rare = Rare;
  Rare = false;
  for (int k = 0; k < Clues; ++k) {
    if (Index.All[Chosen[k]].Common) continue;
    bool done = false;
    for (int j = 0; j < Clues && !done; ++j)
      if (j != k) done = Resolve({k, j});
    for (int n = 0; n < tries && !done && Clues >= 3; ++n) {
      int a = static_cast<int>(Next() % (Clues - 1));
      a += a >= k;
      int b = static_cast<int>(Next() % (Clues - 2));
      b += b >= std::min(a, k);
      b += b >= std::max(a, k);
      done = Resolve({k, a, b});
    }
  }
  Rare = rare;
}

bool Search::Run(long moves) {
  for (long n = 0; n < moves && Error != 0; ++n) {
    if (Error <= PairError && Clues >= 2 && Moves - LastPairs >= PairSpacing) {
      LastPairs = Moves;
      if (SolveSmall(Error <= TripleError ? 3 : 2)) break;
    }
    if (!Rare && Moves >= CommonMoves) {
      // Common words alone have not done: rare ones join.
      Rare = true;
      Weight.fill(1);
      Start();
    }
    if (Moves - LastBest > StallMoves) Shake(std::max(2, Clues / 3));
    Move();
  }
  if (Error != 0) return false;
  if (Rare) Polish(PolishTriples);
  return true;
}

void Search::Adopt(const std::vector<int>& chosen) {
  for (int k = 0; k < Clues; ++k) Drop(k);
  for (int k = 0; k < Clues; ++k) Take(k, chosen[k]);
  Error = ErrorNow();
  Polish(PolishTriples);
}

std::vector<int> Search::HardLetters() const {
  std::vector<int> order(Alphabet);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return Missed[x] > Missed[y]; });
  std::vector<int> hard;
  for (int l : order)
    if (Missed[l] > 0 && hard.size() < 3) hard.push_back(l);
  return hard;
}
