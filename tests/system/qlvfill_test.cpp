// qlvfill from the outside: the answers on standard output, the reason for no
// fill on standard error, the usage for bad arguments, and a puzzle file's
// open answers filled and saved.
#include <gtest/gtest.h>

#include <sstream>

#include "puzzle/answer_fill.h"
#include "puzzle/check.h"
#include "tests/support/puzzle_files.h"
#include "tests/system/harness.h"

namespace {

// getline drops each newline, and a final newline adds no empty last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const char* const Quote =
    "No man, for any considerable period, can wear one face to himself and another to the multitude, without "
    "finally getting bewildered as to which may be the true.";

// The answers come one per acrostic letter, so there are 22 for HAWTHORNESCARLETLETTER. Answer k
// must begin with letter k.
TEST(Qlvfill, PrintsOneAnswerALineInClueOrderAndExitsWithTheOutcome) {
  harness::ScratchDir dir("qlvfill_out");
  const auto filled = harness::RunProgram(dir.path, "qlvfill",
                                          {"--quote", Quote, "--acrostic", "Hawthorne, Scarlet Letter", "--time", "30"}, {});
  ASSERT_EQ(filled.status, 0) << filled.err;
  const auto answers = Lines(filled.out);
  ASSERT_EQ(answers.size(), 22u);
  std::string letters;
  for (size_t k = 0; k < answers.size(); ++k) {
    EXPECT_EQ(answers[k][0], std::string("HAWTHORNESCARLETLETTER")[k]);
    letters += answers[k];
  }
  std::string quote;
  for (const char* c = Quote; *c; ++c)
    if (std::isalpha(static_cast<unsigned char>(*c))) quote += static_cast<char>(std::toupper(*c));
  // Sorting both strings compares them as multisets. Together the answers use every letter of the
  // quotation exactly once.
  std::sort(letters.begin(), letters.end());
  std::sort(quote.begin(), quote.end());
  EXPECT_EQ(letters, quote);

  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {{"--quote", "cat act", "--acrostic", "CZ"}, 1, "THE QUOTATION LACKS: Z"},
      {{"--quote", "cat act xxxxxxxx", "--acrostic", "CA"}, 1, "NO WORD USES: X"},
      {{"--quote", "cat"}, 2, "usage: qlvfill"},
      {{"--quote", "cat", "--acrostic", "C", "--min", "9", "--max", "3"}, 2, "usage: qlvfill"},
      {{"--quote", "cat", "--acrostic", "C", "--time", "soon"}, 2, "usage: qlvfill"},
  };
  for (const Case& c : cases) {
    const auto r = harness::RunProgram(dir.path, "qlvfill", c.args, {});
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // A failed run prints no answers.
    EXPECT_EQ(r.out, "");
  }
}

TEST(Qlvfill, FillsAPuzzleFilesOpenAnswersAndKeepsTheBuiltOnes) {
  harness::ScratchDir dir("qlvfill_file");
  PuzzleRecord p;
  const auto refs = testpuzzles::LayQuotation(p, 10, 8, "CAT DOG   TOAD  TACT");
  // Answer 2 gets three links, answers 1, 3 and 4 get one. Those three are the open answers the
  // fill completes.
  testpuzzles::LinkLetter(p, 1, 1, refs[0]);
  testpuzzles::LinkLetter(p, 1, 2, refs[3]);
  testpuzzles::LinkLetter(p, 2, 2, refs[4]);
  testpuzzles::LinkLetter(p, 3, 2, refs[5]);
  testpuzzles::LinkLetter(p, 1, 3, refs[2]);
  testpuzzles::LinkLetter(p, 1, 4, refs[6]);
  testpuzzles::WritePuzzleFile(dir.File("PETS.QLV"), p);
  // The word list holds no DOG, yet DOG is printed, so the fully linked answer 2 is kept as built.
  harness::WriteFile(dir.File("words.txt"), "#replace\ncat\ntoad\ntact\nact\n");
  const auto r = harness::RunProgram(dir.path, "qlvfill", {"PETS.QLV"},
                                     {{"QUILLVANE_WORDS", dir.File("words.txt").string()}});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "CAT\nDOG\nTOAD\nTACT\n");
  const PuzzleRecord saved = testpuzzles::ReadPuzzleFile(dir.File("PETS.QLV"));
  EXPECT_EQ(AnswerWord(saved, 3), "TOAD");
  EXPECT_EQ(AnswerWord(saved, 4), "TACT");
  // The link made before the fill survives the save.
  EXPECT_EQ(saved.AnswerMap[AnswerIndex(2, 2)], refs[4]);

  // Nothing fits: the file is left as it was.
  const std::string before = harness::ReadFile(dir.File("PETS.QLV"));
  // With only cat listed, answers 3 and 4 cannot be filled, because no listed word starts with T.
  harness::WriteFile(dir.File("words.txt"), "#replace\ncat\n");
  PuzzleRecord open = p;
  testpuzzles::WritePuzzleFile(dir.File("OPEN.QLV"), open);
  const std::string openBefore = harness::ReadFile(dir.File("OPEN.QLV"));
  const auto none = harness::RunProgram(dir.path, "qlvfill", {"OPEN.QLV"},
                                        {{"QUILLVANE_WORDS", dir.File("words.txt").string()}});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("NO WORD STARTS WITH: T"), std::string::npos) << none.err;
  // The failed fill leaves OPEN.QLV unchanged byte for byte.
  EXPECT_EQ(harness::ReadFile(dir.File("OPEN.QLV")), openBefore);
}

}  // namespace
