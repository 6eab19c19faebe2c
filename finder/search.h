// The search for a fill: a repair search over whole fills. Every open clue
// always holds a word; the letters the words use too often or too rarely
// against the pool (and two per stem shared) are the fill's error.
//
// Each move gives one clue the word that lowers the error most, every letter
// weighed by how long it has been off: at a low point the letters still off
// weigh more, so the search climbs out where they can be placed (W, H and F
// from "with", "what" and "of" in long words, for instance). Every few low
// points all weights ease back towards 1, so old dead ends stop steering the
// search. A word just given up stays out of its clue for a few moves.
//
// Whenever the error is small, clues are solved exactly for the letters left
// to them: every pair (the first clue's words that fit tried in turn, the
// second's found by a hash of its letters' counts) and some threes. The
// exact solves finish what single moves cannot.
//
// Common words alone are tried first; then rare ones join at a cost, and a
// fill with rare words offers each back to common ones. A search that stops
// improving is shaken: some clues take fresh words.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "finder/candidates.h"

struct SearchSetup {
  const CandidateIndex* Index = nullptr;
  std::vector<int> First;  // each open clue's first letter
  LetterCounts Pool{};     // the letters the open clues' tails share out
  std::vector<int> TakenStems;  // the stems of the answers the user built
  int MinTail = 2, MaxTail = 14;
  uint64_t Seed = 1;
};

struct Search {
  explicit Search(const SearchSetup& setup);

  // Runs up to `moves` moves; true once a fill is found.
  bool Run(long moves);
  // A fill found otherwise: every clue takes its word, and its rare answers
  // are offered to common ones as a fill of Run's are.
  void Adopt(const std::vector<int>& chosen);
  // The candidate each open clue holds: a fill once Run returned true.
  std::vector<int> Chosen;
  // The letters most often short or over in the search's low points, hardest
  // first.
  std::vector<int> HardLetters() const;

  const CandidateIndex& Index;
  SearchSetup Setup;
  int Clues = 0;
  LetterCounts Left{};        // the pool less every clue's tail; may go below 0
  std::vector<int> StemUse;   // answers holding each stem
  int Conflicts = 0;          // answers sharing a stem with another
  int Error = 0;              // letters off plus two per shared stem
  int BestError = 1 << 30;
  double AverageTail = 0;
  long Moves = 0, LastBest = 0, LastPairs = -1;
  long LowPoints = 0;  // moves that found nothing better
  uint64_t Random;
  std::vector<std::vector<int32_t>> TabuUntil;  // per clue, per candidate of its letter
  std::array<double, Alphabet> Missed{};
  std::array<int, Alphabet> Weight{};  // each letter's weight in the error moves see
  bool Rare = false;                   // rare words may be taken too
  std::array<int, 32> LengthCost{};    // by tail length: the cost of straying from the average
  std::vector<int> Cost;               // each candidate's: a rare word's and its length's
  std::vector<int32_t> Sums;  // the move scan's sums for one clue's words

  uint64_t Next();
  void Take(int clue, int cand);
  void Drop(int clue);
  int ErrorNow() const;
  std::array<uint8_t, 32> Have() const;
  void Start();
  void Shake(int count);
  void Move();
  bool SolveSmall(int most);
  void Polish(int tries);
  bool Resolve(const std::vector<int>& clues);
};
