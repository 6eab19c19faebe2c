// The move scan's inner sum, with AVX2 where the processor has it: 32 letter
// counts a word in one register, the weighted sum in a few instructions.
#include "finder/weigh.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QUILL_WEIGH_AVX2 1
#endif

void WeighCandidatesPlain(const LetterBytes* tails, int begin, int end, const LetterBytes& have,
                          const LetterBytes& weight, int32_t* out) {
  for (int i = begin; i < end; ++i) {
    const LetterBytes& tail = tails[i];
    int32_t d = 0;
    for (int l = 0; l < 32; ++l) {
      const int16_t t = tail[l];
      const int16_t gain = static_cast<int16_t>(t - 2 * std::min<int16_t>(have[l], t));
      d += static_cast<int16_t>(weight[l]) * gain;
    }
    out[i - begin] = d;
  }
}

#ifdef QUILL_WEIGH_AVX2
namespace {

__attribute__((target("avx2"))) void WeighCandidatesAvx2(const LetterBytes* tails, int begin, int end,
                                                         const LetterBytes& have, const LetterBytes& weight,
                                                         int32_t* out) {
  const __m256i h = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(have.data()));
  const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight.data()));
  const __m256i ones = _mm256_set1_epi16(1);
  for (int i = begin; i < end; ++i) {
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tails[i].data()));
    const __m256i m = _mm256_min_epu8(h, t);
    // t - 2 min lies in -30..30, so it fits a signed byte; the products of
    // unsigned weights and signed gains are summed in pairs, then in fours.
    const __m256i gain = _mm256_sub_epi8(t, _mm256_add_epi8(m, m));
    const __m256i sums = _mm256_madd_epi16(_mm256_maddubs_epi16(w, gain), ones);
    __m128i x = _mm_add_epi32(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0x4E));
    x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0xB1));
    out[i - begin] = _mm_cvtsi128_si32(x);
  }
}

}  // namespace
#endif

void WeighCandidates(const LetterBytes* tails, int begin, int end, const LetterBytes& have, const LetterBytes& weight,
                     int32_t* out) {
#ifdef QUILL_WEIGH_AVX2
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    WeighCandidatesAvx2(tails, begin, end, have, weight, out);
    return;
  }
#endif
  WeighCandidatesPlain(tails, begin, end, have, weight, out);
}
