// The move scan's inner sum: for each word of a run of candidates, how a
// clue's letters would stand if it took the word. Each letter weighs
// weight[l] * (t - 2 * min(have[l], t)) for the word's t copies of it: the
// copies the letters left can give lower the error, the others raise it.
#pragma once

#include <array>
#include <cstdint>

#include "finder/candidates.h"

// The sum for the tails [begin, end) of `tails` into out[0 .. end - begin).
// Weights and counts above 255 are the caller's to keep out (a tail holds 30
// letters at most).
void WeighCandidates(const LetterBytes* tails, int begin, int end, const LetterBytes& have, const LetterBytes& weight,
                     int32_t* out);

// The same sums without the processor's vector extensions, to check them by.
void WeighCandidatesPlain(const LetterBytes* tails, int begin, int end, const LetterBytes& have,
                          const LetterBytes& weight, int32_t* out);
