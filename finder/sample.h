// The second way to a fill: drawing whole fills one clue at a time from a
// model of what fills look like. It finds the fills the repair search
// (finder/search.h) misses: quotations whose answers must all be long and
// must use many letters English words use little.
//
// The model gives every letter a weight (a tilt) and each clue takes a word
// with a chance that grows with exp(the sum of its letters' weights). The
// tilt is solved so that the clues together are expected to use exactly the
// letters of the pool. Given that a drawing uses them exactly, every fill is
// then equally likely; so words the model finds unlikely under the tilt
// solved at the start are left out, which keeps the lists short.
//
// A drawing takes the clue with the fewest words that still fit first, each
// word weighed by the tilt and by how well the clues left can use what it
// leaves (a normal approximation of their letters); then the tilt is solved
// again for what is left. The last three clues are solved exactly.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "finder/search.h"

struct Sampler {
  explicit Sampler(const SearchSetup& setup);

  // Draws up to `samples` fills; true once one uses the pool exactly.
  bool Run(int samples);
  // The candidate each open clue holds once Run returned true.
  std::vector<int> Chosen;

  static constexpr int MaxDims = Alphabet;
  using Vector = std::array<double, MaxDims>;
  using Matrix = std::array<double, MaxDims * MaxDims>;
  // The mean and covariance of the letters a clue takes under the tilt.
  struct Moments {
    Vector Mean{};
    Matrix Cov{};
  };

  const CandidateIndex& Index;
  SearchSetup Setup;
  int Clues = 0;
  int Dims = 0;                            // the pool's letters, in order
  std::array<int, Alphabet> DimOf{};       // a letter's place among them
  std::vector<int> SparseBegin;            // per candidate: its (place, count) pairs
  std::vector<std::pair<uint8_t, uint8_t>> Sparse;
  std::vector<std::vector<int>> Words;     // per clue: the words worth drawing
  std::vector<std::vector<int>> Lists;     // per clue: those that still fit, in a draw
  std::vector<int> StemUse;                // answers holding each stem
  Vector StartTilt{};
  uint64_t Random;

  uint64_t Next();
  double Logit(int cand, const Vector& tilt) const;
  Vector Target(const LetterCounts& left) const;
  bool Weigh(const std::vector<int>& words, const Vector& tilt, Moments& out, bool cov) const;
  bool Draw();
};
