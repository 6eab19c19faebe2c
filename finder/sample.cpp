// Drawing fills from the tilted model.
#include "finder/sample.h"

#include "finder/exact.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ExactClues = 3;       // the last clues, solved exactly
constexpr double Sharpen = 3;       // draws favour likely words this much more than the model does
constexpr double WordMargin = 8;    // words this far below a clue's likeliest (in log odds) are left out
// The normal approximation of the clues left is too sure of itself when few
// are left: their spread is taken as this many times wider.
constexpr double Widen = 2;
// Each clue's covariance is weighed again every few steps of a draw (its
// mean every step): faster, and no worse at finding fills.
constexpr int CovarianceEvery = 4;
constexpr double Ridge = 0.05;      // keeps covariances invertible when a letter is used up
constexpr double MaxStep = 1.5;     // the largest change to a weight in one step
constexpr double MaxTilt = 15;
constexpr int StartSteps = 40;      // steps solving the tilt at the start
constexpr double Solved = 0.02;     // letters off on average at most, once solved

using Vector = Sampler::Vector;
using Matrix = Sampler::Matrix;

// The inverse of the d x d matrix a (rows of d), or false when it has none.
bool Invert(Matrix a, int d, Matrix& out) {
  out.fill(0);
  for (int i = 0; i < d; ++i) out[i * d + i] = 1;
  for (int c = 0; c < d; ++c) {
    int p = c;
    for (int r = c + 1; r < d; ++r)
      if (std::abs(a[r * d + c]) > std::abs(a[p * d + c])) p = r;
    if (std::abs(a[p * d + c]) < 1e-12) return false;
    if (p != c)
      for (int x = 0; x < d; ++x) {
        std::swap(a[c * d + x], a[p * d + x]);
        std::swap(out[c * d + x], out[p * d + x]);
      }
    const double scale = 1 / a[c * d + c];
    for (int x = 0; x < d; ++x) {
      a[c * d + x] *= scale;
      out[c * d + x] *= scale;
    }
    for (int r = 0; r < d; ++r) {
      const double f = a[r * d + c];
      if (r == c || f == 0) continue;
      for (int x = 0; x < d; ++x) {
        a[r * d + x] -= f * a[c * d + x];
        out[r * d + x] -= f * out[c * d + x];
      }
    }
  }
  return true;
}

// One damped Newton step: the tilt moves by inverse * gap.
void Step(Vector& tilt, const Matrix& inverse, const Vector& gap, int d) {
  Vector step{};
  double largest = 0;
  for (int a = 0; a < d; ++a) {
    for (int b = 0; b < d; ++b) step[a] += inverse[a * d + b] * gap[b];
    largest = std::max(largest, std::abs(step[a]));
  }
  const double scale = largest > MaxStep ? MaxStep / largest : 1;
  for (int a = 0; a < d; ++a) tilt[a] = std::clamp(tilt[a] + scale * step[a], -MaxTilt, MaxTilt);
}

}  // namespace

Sampler::Sampler(const SearchSetup& setup)
    : Index(*setup.Index), Setup(setup), Clues(static_cast<int>(setup.First.size())),
      Random(setup.Seed * 0xD1B54A32D192ED03ull + 0x8CB92BA72F3D8DD7ull) {
  DimOf.fill(-1);
  for (int l = 0; l < Alphabet; ++l)
    if (Setup.Pool[l] > 0) DimOf[l] = Dims++;
  for (const Candidate& c : Index.All) {
    SparseBegin.push_back(static_cast<int>(Sparse.size()));
    for (int l = 0; l < Alphabet; ++l)
      if (c.Tail[l]) Sparse.emplace_back(static_cast<uint8_t>(DimOf[l]), c.Tail[l]);
  }
  SparseBegin.push_back(static_cast<int>(Sparse.size()));
  StemUse.assign(Index.StemIds.size() + 1, 0);
  for (int stem : Setup.TakenStems) ++StemUse[stem];
  Chosen.assign(Clues, -1);
  Words.resize(Clues);

  // The tilt for the whole pool, over every word of each clue's letter.
  for (int k = 0; k < Clues; ++k)
    for (int i = Index.Begin[Setup.First[k]]; i < Index.Begin[Setup.First[k] + 1]; ++i)
      if (!StemUse[Index.All[i].Stem]) Words[k].push_back(i);
  const Vector target = Target(Setup.Pool);
  std::vector<Moments> moments(Clues);
  for (int step = 0; step < StartSteps; ++step) {
    Moments total;
    for (int k = 0; k < Clues; ++k) {
      if (!Weigh(Words[k], StartTilt, moments[k], true)) return;  // a clue with no word: no draw can fill
      for (int a = 0; a < Dims; ++a) total.Mean[a] += moments[k].Mean[a];
      for (int x = 0; x < Dims * Dims; ++x) total.Cov[x] += moments[k].Cov[x];
    }
    Vector gap{};
    double off = 0;
    for (int a = 0; a < Dims; ++a) {
      gap[a] = target[a] - total.Mean[a];
      off += std::abs(gap[a]);
      total.Cov[a * Dims + a] += Ridge;
    }
    Matrix inverse;
    if (off < Solved * Dims || !Invert(total.Cov, Dims, inverse)) break;
    Step(StartTilt, inverse, gap, Dims);
  }
  // Words far less likely than their clue's likeliest are left out.
  for (auto& words : Words) {
    double best = -1e300;
    for (int i : words) best = std::max(best, Logit(i, StartTilt));
    std::erase_if(words, [&](int i) { return Logit(i, StartTilt) < best - WordMargin; });
  }
}

uint64_t Sampler::Next() { return NextRandom(Random); }

double Sampler::Logit(int cand, const Vector& tilt) const {
  double s = 0;
  for (int n = SparseBegin[cand]; n < SparseBegin[cand + 1]; ++n) s += tilt[Sparse[n].first] * Sparse[n].second;
  return s;
}

Sampler::Vector Sampler::Target(const LetterCounts& left) const {
  Vector v{};
  for (int l = 0; l < Alphabet; ++l)
    if (DimOf[l] >= 0) v[DimOf[l]] = left[l];
  return v;
}

// The mean and covariance of the letters a clue takes from `words` under
// the tilt; false when it has no word.
bool Sampler::Weigh(const std::vector<int>& words, const Vector& tilt, Moments& out, bool cov) const {
  out.Mean = Vector{};
  if (cov) out.Cov = Matrix{};
  if (words.empty()) return false;
  thread_local std::vector<double> chance;
  chance.resize(words.size());
  double best = -1e300;
  for (size_t n = 0; n < words.size(); ++n) best = std::max(best, chance[n] = Logit(words[n], tilt));
  double sum = 0;
  for (double& p : chance) sum += p = p < best - 30 ? 0 : std::exp(p - best);
  const int d = Dims;
  for (size_t n = 0; n < words.size(); ++n) {
    if (chance[n] == 0) continue;
    const double p = chance[n] / sum;
    const int from = SparseBegin[words[n]], to = SparseBegin[words[n] + 1];
    for (int x = from; x < to; ++x) {
      const int a = Sparse[x].first;
      const double pc = p * Sparse[x].second;
      out.Mean[a] += pc;
      if (!cov) continue;
      // The upper half only (places rise along a word's pairs); mirrored below.
      for (int y = x; y < to; ++y) out.Cov[a * d + Sparse[y].first] += pc * Sparse[y].second;
    }
  }
  if (cov)
    for (int a = 0; a < d; ++a)
      for (int b = a; b < d; ++b) out.Cov[b * d + a] = out.Cov[a * d + b] -= out.Mean[a] * out.Mean[b];
  return true;
}

bool Sampler::Run(int samples) {
  for (int n = 0; n < samples; ++n)
    if (Draw()) return true;
  return false;
}

// One fill drawn clue by clue; true when it uses the pool exactly.
bool Sampler::Draw() {
  LetterCounts left = Setup.Pool;
  Vector tilt = StartTilt;
  std::vector<int> open;
  for (int k = 0; k < Clues; ++k) open.push_back(k);
  Lists = Words;
  std::vector<int> taken;  // stems this draw took, given back at the end
  const auto give = [&](int clue, int cand) {
    Chosen[clue] = cand;
    for (int l = 0; l < Alphabet; ++l) left[l] -= Index.All[cand].Tail[l];
    ++StemUse[Index.All[cand].Stem];
    taken.push_back(Index.All[cand].Stem);
  };
  const int d = Dims;
  bool alive = d > 0;
  std::vector<Moments> moments(Clues);
  for (int steps = 0; alive && static_cast<int>(open.size()) > ExactClues; ++steps) {
    Moments total;
    const LetterBytes have = BytesOf(left);
    size_t pick = 0;
    for (size_t n = 0; n < open.size() && alive; ++n) {
      std::vector<int>& list = Lists[open[n]];
      std::erase_if(list, [&](int i) { return !FitsIn(Index.Tails[i], have) || StemUse[Index.All[i].Stem]; });
      alive = Weigh(list, tilt, moments[open[n]], steps % CovarianceEvery == 0);
      for (int a = 0; a < d; ++a) total.Mean[a] += moments[open[n]].Mean[a];
      for (int x = 0; x < d * d; ++x) total.Cov[x] += moments[open[n]].Cov[x];
      if (list.size() < Lists[open[pick]].size()) pick = n;
    }
    // The clues left but the one drawn: how they can use what it leaves.
    const int clue = open[pick];
    const Moments& own = moments[clue];
    Matrix rest = total.Cov, inverse;
    for (int x = 0; x < d * d; ++x) rest[x] -= own.Cov[x];
    for (int a = 0; a < d; ++a) rest[a * d + a] += Ridge;
    if (!alive || !Invert(rest, d, inverse)) break;
    const std::vector<int>& list = Lists[clue];
    thread_local std::vector<double> weight;
    weight.resize(list.size());
    double best = -1e300;
    for (size_t n = 0; n < list.size(); ++n) {
      Vector off = own.Mean;
      for (int a = 0; a < d; ++a) off[a] = -off[a];
      for (int x = SparseBegin[list[n]]; x < SparseBegin[list[n] + 1]; ++x) off[Sparse[x].first] += Sparse[x].second;
      double square = 0;
      for (int a = 0; a < d; ++a) {
        double row = 0;
        for (int b = 0; b < d; ++b) row += inverse[a * d + b] * off[b];
        square += off[a] * row;
      }
      weight[n] = Sharpen * (Logit(list[n], tilt) - square / (2 * Widen));
      best = std::max(best, weight[n]);
    }
    double sum = 0;
    for (double& w : weight) sum += w = std::exp(w - best);
    double u = static_cast<double>(Next() >> 11) * 0x1p-53 * sum;
    size_t chosen = 0;
    while (chosen + 1 < list.size() && (u -= weight[chosen]) > 0) ++chosen;
    give(clue, list[chosen]);
    open.erase(open.begin() + static_cast<long>(pick));
    // The tilt again, for what is left and the clues left.
    const Vector target = Target(left);
    Vector gap{};
    for (int a = 0; a < d; ++a) gap[a] = target[a] - (total.Mean[a] - own.Mean[a]);
    Step(tilt, inverse, gap, d);
  }
  bool filled = false;
  if (alive && static_cast<int>(open.size()) <= ExactClues) {
    // The clue with the most words comes last, found by its counts.
    std::sort(open.begin(), open.end(), [&](int x, int y) { return Lists[x].size() < Lists[y].size(); });
    std::vector<std::vector<int>> lists;
    for (int clue : open) lists.push_back(Lists[clue]);
    const ExactSolve solve{&Index, &Setup.First, Setup.MinTail, Setup.MaxTail, true, &Random};
    filled = SolveExactly(solve, open, lists, 0, left, StemUse, Chosen);
    if (filled)
      for (int clue : open) taken.push_back(Index.All[Chosen[clue]].Stem);
  }
  for (int stem : taken) --StemUse[stem];
  return filled;
}
