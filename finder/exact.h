// A few clues solved exactly: words that use exactly the letters left to
// them, depth first, the last clue's word found by its letters' counts. The
// repair search and the drawn fills both finish with it.
#pragma once

#include <cstdint>
#include <vector>

#include "finder/candidates.h"

struct ExactSolve {
  const CandidateIndex* Index = nullptr;
  const std::vector<int>* First = nullptr;  // each clue's first letter
  int MinTail = 2, MaxTail = 14;
  bool Rare = true;                // the last clue may take a rare word
  uint64_t* Random = nullptr;      // when set, each list is tried from a place drawn at random
};

// The clues order[depth..] take words from lists[depth..] (the last clue from
// all its words) that use exactly `left`, none of a stem `stemUse` counts.
// On success `left` is all 0, `stemUse` counts the words and `chosen` holds
// them; otherwise `left` and `stemUse` are as they were.
bool SolveExactly(const ExactSolve& solve, const std::vector<int>& order, const std::vector<std::vector<int>>& lists,
                  size_t depth, LetterCounts& left, std::vector<int>& stemUse, std::vector<int>& chosen);
