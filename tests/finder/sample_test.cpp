// Fills drawn from the tilted model: sound on the hardest quotations, and
// never two answers of one stem, a built answer's included.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "finder/builtin/word_list.h"
#include "finder/candidates.h"
#include "finder/finder.h"
#include "finder/sample.h"
#include "tests/finder/fill_checker.h"
#include "tests/finder/quotations.h"

namespace {

// What a request hands the sampler: the candidates and the open clues, the
// pool the quotation's letters less the acrostic's.
struct Drawing {
  CandidateIndex Index;
  SearchSetup Setup;

  Drawing(const WordList& words, const std::string& quotation, const std::string& acrostic) {
    LetterCounts pool{};
    for (char c : LettersOf(quotation)) ++pool[c - 'A'];
    uint32_t firsts = 0;
    for (char c : LettersOf(acrostic)) {
      --pool[c - 'A'];
      firsts |= 1u << (c - 'A');
      Setup.First.push_back(c - 'A');
    }
    Index = BuildCandidates(words, 3, 15, firsts, pool);
    Setup.Index = &Index;
    Setup.Pool = pool;
  }

  std::vector<std::string> Answers(const WordList& words, const Sampler& sampler) const {
    std::vector<std::string> answers;
    for (int cand : sampler.Chosen) answers.push_back(words.Words[Index.All[cand].Word].Text);
    return answers;
  }
};

TEST(Sampler, DrawsOnlySoundFillsOfTheHardestQuotations) {
  const WordList& words = BuiltInWords();
  for (const testquotes::Quote& c : {testquotes::Alice, testquotes::Austen}) {
    Drawing drawing(words, c.text, c.acrostic);
    for (uint64_t seed : {1, 2}) {
      drawing.Setup.Seed = seed;
      Sampler sampler(drawing.Setup);
      ASSERT_TRUE(sampler.Run(20000)) << c.acrostic << " " << seed;
      const std::vector<std::string> answers = drawing.Answers(words, sampler);
      EXPECT_EQ(fillcheck::Problems(c.text, c.acrostic, {}, words, answers), "") << c.acrostic << " " << seed;
      std::set<std::string> stems;
      for (const std::string& a : answers) EXPECT_TRUE(stems.insert(Stem(a)).second) << a;
    }
  }
}

// Two fills use these letters exactly: TOAD CATS DOGS SUNS and TOGS CATS
// DOAD SUNS. With TOADS built by the user, TOAD's stem is taken and only
// the second may be drawn; without it, both are.
TEST(Sampler, KeepsOutTheStemsTheUserBuilt) {
  WordList words;
  AddWords(words, "toad\ntogs\ndogs\ndoad\ncats\nsuns\n", DefaultUserScore, true);
  const std::string acrostic = "TCDS", quotation = "TOADCATSDOGSSUNS";
  std::set<std::vector<std::string>> free, kept;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Drawing drawing(words, quotation, acrostic);
    drawing.Setup.Seed = seed;
    Sampler sampler(drawing.Setup);
    ASSERT_TRUE(sampler.Run(100)) << seed;
    free.insert(drawing.Answers(words, sampler));

    drawing.Setup.TakenStems = {StemNumber(drawing.Index, "TOADS")};
    Sampler taken(drawing.Setup);
    ASSERT_TRUE(taken.Run(100)) << seed;
    kept.insert(drawing.Answers(words, taken));
  }
  const std::vector<std::string> second = {"TOGS", "CATS", "DOAD", "SUNS"};
  EXPECT_EQ(kept, std::set<std::vector<std::string>>{second});
  EXPECT_EQ(free.size(), 2u);
}

// Random small puzzles: a fill of random words among random decoys, from a
// few letters so that words share them heavily. Whatever is drawn is a sound
// fill, and most puzzles are filled.
TEST(Sampler, DrawsSoundFillsOfRandomSmallPuzzles) {
  std::mt19937 random(11);
  const std::string letters = "ABCDEIKNORST";
  const auto word = [&] {
    std::string w;
    for (size_t n = 3 + random() % 6; n > 0; --n) w += letters[random() % letters.size()];
    return w;
  };
  int filled = 0;
  const int puzzles = 60;
  for (int p = 0; p < puzzles; ++p) {
    std::string list, quotation, acrostic;
    for (int n = 1 + static_cast<int>(random() % 12); n > 0; --n) {
      const std::string w = word();
      list += w + "\n";
      quotation += w;
      acrostic += w[0];
    }
    for (int n = static_cast<int>(random() % 200); n > 0; --n) list += word() + "\n";
    WordList words;
    AddWords(words, list, DefaultUserScore, false);
    Drawing drawing(words, quotation, acrostic);
    drawing.Setup.Seed = static_cast<uint64_t>(p) + 1;
    Sampler sampler(drawing.Setup);
    if (!sampler.Run(200)) continue;
    ++filled;
    const std::vector<std::string> answers = drawing.Answers(words, sampler);
    std::set<std::string> stems;
    bool distinct = true;
    for (const std::string& a : answers) distinct = stems.insert(Stem(a)).second && distinct;
    // A random fill may repeat a stem; the sampler's never does, so such a
    // puzzle may rightly go unfilled, and a filled one has distinct stems.
    EXPECT_TRUE(distinct) << quotation;
    EXPECT_EQ(fillcheck::Problems(quotation, acrostic, {}, words, answers), "") << quotation << " / " << acrostic;
  }
  EXPECT_GE(filled, puzzles * 3 / 4);
}

}  // namespace
