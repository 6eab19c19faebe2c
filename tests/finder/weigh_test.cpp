// The move scan's sums: the vector path must give exactly the plain sums,
// since the search's choices (and so a seed's fill) rest on them.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "finder/weigh.h"

namespace {

LetterBytes Random26(std::mt19937& random, int most) {
  LetterBytes b{};
  for (int l = 0; l < Alphabet; ++l) b[l] = static_cast<uint8_t>(random() % (most + 1));
  return b;
}

TEST(WeighCandidates, TheVectorSumsAreThePlainSums) {
  std::mt19937 random(7);
  std::vector<LetterBytes> tails;
  for (int n = 0; n < 500; ++n) tails.push_back(Random26(random, n % 2 ? 3 : 30));
  // The extremes: an empty tail, a tail of 30 of one letter, 30 of each.
  tails.push_back(LetterBytes{});
  LetterBytes one{}, full{};
  one[25] = 30;
  for (int l = 0; l < Alphabet; ++l) full[l] = 30;
  tails.push_back(one);
  tails.push_back(full);
  const int count = static_cast<int>(tails.size());

  LetterBytes none{}, most{};
  for (int l = 0; l < Alphabet; ++l) most[l] = 255;
  const std::vector<std::pair<LetterBytes, LetterBytes>> settings = {
      {none, most}, {most, most}, {Random26(random, 40), Random26(random, 30)}, {Random26(random, 2), most}};
  for (const auto& [have, weight] : settings) {
    std::vector<int32_t> fast(count), plain(count);
    WeighCandidates(tails.data(), 0, count, have, weight, fast.data());
    WeighCandidatesPlain(tails.data(), 0, count, have, weight, plain.data());
    EXPECT_EQ(fast, plain);
    // A run from the middle lands at the start of `out`.
    WeighCandidates(tails.data(), 100, 103, have, weight, fast.data());
    EXPECT_EQ(std::vector<int32_t>(fast.begin(), fast.begin() + 3),
              std::vector<int32_t>(plain.begin() + 100, plain.begin() + 103));
  }
  // By hand: have 1 A, weight 2; the tail AAB gives 2*(2 - 2) + 2*1 = 2.
  LetterBytes have{}, weight{}, aab{};
  have[0] = 1;
  weight[0] = weight[1] = 2;
  aab[0] = 2;
  aab[1] = 1;
  int32_t sum = 0;
  WeighCandidates(&aab, 0, 1, have, weight, &sum);
  EXPECT_EQ(sum, 2);
}

}  // namespace
