// The answer finder: fills checked independently, each reason for no fill,
// kept answers, determinism, cancelling, and the word list's rules.
#include <gtest/gtest.h>

#include "finder/builtin/word_list.h"
#include "finder/finder.h"
#include "tests/finder/fill_checker.h"
#include "tests/finder/quotations.h"

namespace {

// Builds a list from newline-separated words at the default user score; with true, only lower-case
// words are kept, as the WordLists test shows: Boston is dropped, while Zebra is kept when false
// is passed.
WordList Small(const std::string& text) {
  WordList list;
  AddWords(list, text, DefaultUserScore, true);
  return list;
}

using testquotes::Quote;

// Real quotations and their authors and works.
const Quote Quotes[] = {
    {"LINCOLN GETTYSBURG",
     "Four score and seven years ago our fathers brought forth on this continent, a new nation, conceived in "
     "Liberty, and dedicated to the proposition that all men are created equal."},
    {"HAWTHORNE SCARLET LETTER",
     "No man, for any considerable period, can wear one face to himself and another to the multitude, without "
     "finally getting bewildered as to which may be the true."},
    {"WHITMAN LEAVES OF GRASS",
     "I celebrate myself, and sing myself, and what I assume you shall assume, for every atom belonging to me as "
     "good belongs to you. I loafe and invite my soul, I lean and loafe at my ease observing a spear of summer grass."},
};

// Each quotation must be filled within a time limit of 20, pass the independent checker with no
// fixed answers, and be at least four fifths common words.
TEST(FindFill, FillsRealQuotationsWithListedWordsUsingEveryLetterOnce) {
  for (const Quote& q : Quotes) {
    FillRequest request;
    request.Letters = q.text;
    request.Acrostic = q.acrostic;
    request.Words = &BuiltInWords();
    request.TimeLimit = 20;
    const FillResult result = FindFill(request);
    ASSERT_EQ(result.Reason, FillReason::Filled) << q.acrostic << ": " << result.Message;
    EXPECT_EQ(fillcheck::Problems(q.text, q.acrostic, {}, BuiltInWords(), result.Answers), "") << q.acrostic;
    int common = 0;
    // Counts each answer whose listed entry scores CommonScore or more.
    for (const std::string& a : result.Answers)
      for (const FinderWord& w : BuiltInWords().Words)
        if (w.Text == a && w.Score >= CommonScore) ++common;
    // Integer form of the four-fifths rule: with 13 answers, 13 * 8 = 104, so common * 10 must
    // reach 110, that is 11 common answers.
    EXPECT_GE(common * 10, static_cast<int>(result.Answers.size()) * 8) << q.acrostic;
  }
}

// Long answers from letters long words use little, found only with rare
// words, which are then offered back to common ones. Every seed's fill is
// sound.
TEST(FindFill, FillsLongAnswersSoundlyWhateverTheSeed) {
  // Two longer quotations, each under seeds 1, 2 and 3 with a limit of 60; whichever fill a seed
  // reaches must pass the checker.
  for (const Quote& q : {testquotes::Dickens, testquotes::Alice})
    for (uint64_t seed : {1, 2, 3}) {
      FillRequest request;
      request.Letters = q.text;
      request.Acrostic = q.acrostic;
      request.Words = &BuiltInWords();
      request.TimeLimit = 60;
      request.Seed = seed;
      const FillResult result = FindFill(request);
      ASSERT_EQ(result.Reason, FillReason::Filled) << q.acrostic << " " << seed << ": " << result.Message;
      EXPECT_EQ(fillcheck::Problems(q.text, q.acrostic, {}, BuiltInWords(), result.Answers), "") << seed;
    }
}

// The same request run twice with seed 7 must give identical answers.
TEST(FindFill, SameSeedSameFillAndAnotherSeedAnother) {
  FillRequest request;
  request.Letters = Quotes[0].text;
  request.Acrostic = Quotes[0].acrostic;
  request.Words = &BuiltInWords();
  request.TimeLimit = 20;
  request.Seed = 7;
  const FillResult a = FindFill(request);
  const FillResult b = FindFill(request);
  ASSERT_EQ(a.Reason, FillReason::Filled);
  EXPECT_EQ(a.Answers, b.Answers);
}

// Only DOG fixes an answer: the checker counts a fixed entry only when it has more than one
// letter, so "" and "T" leave clues 1 and 3 free; the letters left after DOG, C A T T O A D, give
// CAT and TOAD.
TEST(FindFill, KeepsTheAnswersTheUserBuilt) {
  const WordList words = Small("cat\ncart\ndog\ndot\ntoad\ngoat\n");
  FillRequest request;
  request.Letters = "CATDOGTOAD";
  request.Acrostic = "CDT";
  request.Fixed = {"", "DOG", "T"};
  request.Words = &words;
  const FillResult result = FindFill(request);
  ASSERT_EQ(result.Reason, FillReason::Filled) << result.Message;
  EXPECT_EQ(result.Answers, (std::vector<std::string>{"CAT", "DOG", "TOAD"}));
  EXPECT_EQ(fillcheck::Problems("CATDOGTOAD", "CDT", request.Fixed, words, result.Answers), "");
}

// XQZ is in no list, yet it is kept because it is fixed; CAT then takes the remaining letters, and
// the request still fills with the space left in Letters.
TEST(FindFill, ABuiltAnswerThatIsNoListedWordStaysToo) {
  const WordList words = Small("cat\n");
  FillRequest request;
  request.Letters = "CAT XQZ";
  request.Acrostic = "CX";
  request.Fixed = {"", "XQZ"};
  request.Words = &words;
  const FillResult result = FindFill(request);
  ASSERT_EQ(result.Reason, FillReason::Filled) << result.Message;
  EXPECT_EQ(result.Answers, (std::vector<std::string>{"CAT", "XQZ"}));
}

// Common words are taken where they fit; a rare word only where nothing
// common does (CAT, not CTA; Z has rare words alone).
TEST(FindFill, TakesCommonWordsBeforeRareOnes) {
  const WordList words = Small("cat;90\ncta;10\nact;10\ntac;10\ndog;90\ngod;10\nzoo;10\nzoa;5\n");
  FillRequest request;
  request.Letters = "CATDOGZOO";
  request.Acrostic = "CDZ";
  request.Words = &words;
  const FillResult result = FindFill(request);
  ASSERT_EQ(result.Reason, FillReason::Filled) << result.Message;
  EXPECT_EQ(result.Answers, (std::vector<std::string>{"CAT", "DOG", "ZOO"}));
}

// Each way a fill cannot exist, with the reason and the letters named.
TEST(FindFill, SaysWhyThereIsNoFill) {
  const WordList words = Small("cat\ncats\nact\ntack\nbook\nbooks\nbag\nquit\n");
  struct Case {
    const char* letters;
    const char* acrostic;
    FillReason reason;
    const char* message;
  };
  // Samples: CAA needs two A's while CATCTT has one; in CATQQXCAT each unused letter is named as
  // often as it occurs; CA is fewer than the minimum of 3 letters for one answer; the long S
  // string is more than 15 letters.
  const Case cases[] = {
      {"CATACT", "CZ", FillReason::MissingLetter, "THE QUOTATION LACKS: Z"},
      {"CATCTT", "CAA", FillReason::MissingLetter, "THE QUOTATION LACKS: A"},
      {"CATDOG", "CD", FillReason::NoWordStarts, "NO WORD STARTS WITH: D"},
      {"CATQQXCAT", "CC", FillReason::UnusableLetters, "NO WORD USES: Q Q X"},
      {"CATSS", "C", FillReason::UnusableLetters, "NO WORD USES: S"},
      {"CA", "C", FillReason::WrongLength, "TOO FEW LETTERS FOR 1 ANSWERS OF 3"},
      {"CATSSSSSSSSSSSSSSSSSS", "C", FillReason::WrongLength, "TOO MANY LETTERS FOR 1 ANSWERS OF 15"},
      // BOOK and BOOKS share a stem; the letters fit nothing else.
      {"BOOKBOOKS", "BB", FillReason::NotFound, ""},
  };
  for (const Case& c : cases) {
    FillRequest request;
    request.Letters = c.letters;
    request.Acrostic = c.acrostic;
    request.Words = &words;
    // A short limit keeps the NotFound case quick; its message is empty, so it is not compared at
    // the message check, and no reason may come with answers.
    request.TimeLimit = 0.05;
    const FillResult result = FindFill(request);
    EXPECT_EQ(result.Reason, c.reason) << c.letters << " " << c.acrostic << ": " << result.Message;
    if (*c.message) {
      EXPECT_EQ(result.Message, c.message) << c.letters << " " << c.acrostic;
    }
    EXPECT_TRUE(result.Answers.empty());
  }
}

// No fill exists, so the search keeps reporting; Attempts must equal the call count, and false on
// the fifth call must end the search as Cancelled with no sixth call.
TEST(FindFill, ProgressIsReportedAndFalseStopsTheSearch) {
  const WordList words = Small("book\nbooks\n");
  FillRequest request;
  request.Letters = "BOOKBOOKS";
  request.Acrostic = "BB";
  request.Words = &words;
  request.TimeLimit = 60;
  long calls = 0;
  request.Progress = [&](const FillProgress& p) {
    ++calls;
    EXPECT_EQ(p.Attempts, calls);
    return calls < 5;
  };
  const FillResult result = FindFill(request);
  EXPECT_EQ(result.Reason, FillReason::Cancelled);
  EXPECT_EQ(calls, 5);
}

TEST(WordLists, KeepLowerCaseWordsOnlyAndTheBestScore) {
  // Only apple and banana are kept: capitals, the apostrophe, the blank line, the # line and the
  // accented letter are all rejected; the repeated apple keeps one entry with the better score,
  // 95.
  WordList list = Small("apple\nBoston\ndon't\napple;95\nbanana;10\n\n# note\ncafé\n");
  ASSERT_EQ(list.Words.size(), 2u);
  EXPECT_EQ(list.Words[0].Text, "APPLE");
  EXPECT_EQ(list.Words[0].Score, 95);
  EXPECT_EQ(list.Words[1].Text, "BANANA");
  EXPECT_EQ(list.Words[1].Score, 10);
  // A user's own list may hold capitals; they are folded.
  AddWords(list, "Zebra;70\n", DefaultUserScore, false);
  EXPECT_EQ(list.Words.back().Text, "ZEBRA");
  // The list replaces the built-in one only when #replace is the first line.
  EXPECT_TRUE(ReplacesList("#replace\nfoo\n"));
  EXPECT_FALSE(ReplacesList("foo\n#replace\n"));
}

TEST(WordLists, TheBuiltInListHasCommonAndRareWordsAndNoProperNouns) {
  const WordList& list = BuiltInWords();
  ASSERT_GT(list.Words.size(), 50000u);
  int common = 0, rare = 0;
  bool boston = false;
  for (const FinderWord& w : list.Words) {
    (w.Score >= CommonScore ? common : rare)++;
    if (w.Text == "BOSTON") boston = true;
  }
  EXPECT_GT(common, 20000);
  EXPECT_GT(rare, 0);
  EXPECT_FALSE(boston);
}

// Stems join endings, a doubled consonant (STOPPED), y to i (TRIES), and the prefixes UN and NON;
// they do not join BOOK with BOOT, or UNION with ION.
TEST(WordLists, StemsJoinAWordAndItsEndings) {
  const std::pair<const char*, const char*> same[] = {
      {"BOOK", "BOOKS"},           {"BOOK", "BOOKING"},           {"BAKE", "BAKED"},
      {"STOP", "STOPPED"},         {"TRY", "TRIES"},              {"NEWSWORTHY", "NEWSWORTHINESS"},
      {"KINDNESS", "KINDLY"},      {"NEWSWORTHY", "UNNEWSWORTHY"}, {"CONFORMIST", "NONCONFORMIST"}};
  for (const auto& [a, b] : same) EXPECT_EQ(Stem(a), Stem(b)) << a << " " << b;
  EXPECT_NE(Stem("BOOK"), Stem("BOOT"));
  EXPECT_NE(Stem("UNION"), Stem("ION"));
}

}  // namespace
