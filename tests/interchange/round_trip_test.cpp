// Puzzle files through ipuz and JPZ and back: every field comes back.
#include <gtest/gtest.h>

#include "interchange/convert.h"
#include "puzzle/file.h"
#include "tests/interchange/convert_fixture.h"
#include "tests/support/puzzle_files.h"

namespace {

// Pairs a sample's name, used in the failure messages below, with its puzzle record.
struct Source {
  const char* name;
  PuzzleRecord record;
};

// Reads the three sample files from the source tree and adds the built full puzzle, four sources
// in all; EXPECT_EQ is used because gtest's ASSERT macros need a function returning void and this
// one returns the list.
std::vector<Source> Sources() {
  std::vector<Source> sources;
  for (const char* sample : {"AUSTEN", "TWAIN", "WILDE"}) {
    PuzzleRecord p;
    EXPECT_EQ(ReadPuzzleFile(std::string(QUILL_SOURCE_DIR) + "/samples/" + sample + ".QLV", p), PuzzleAccess::Ok);
    sources.push_back({sample, p});
  }
  sources.push_back({"FULL", testpuzzles::FullPuzzle()});
  return sources;
}

class RoundTrip : public ConvertFolder {};

// Each source is written as a QLV file, converted to the format and then back to BACK.QLV before
// being read in again, all under a trace naming source and extension.
TEST_F(RoundTrip, EveryFieldComesBackThroughEachFormat) {
  for (const Source& source : Sources()) {
    ASSERT_TRUE(RecordInvariantProblems(source.record).empty()) << source.name;
    // The mixed-case extensions check that the target format is picked from the extension without
    // regard to case.
    for (const char* extension : {"ipuz", "jpz", "IPUZ", "Jpz"}) {
      SCOPED_TRACE(std::string(source.name) + "." + extension);
      const std::string qlv = Write(std::string(source.name) + ".QLV", testpuzzles::Bytes(source.record));
      const std::string out = File(std::string("out.") + extension);
      std::string error;
      ASSERT_TRUE(ConvertPuzzle(qlv, out, true, error)) << error;
      const std::string back = File("BACK.QLV");
      ASSERT_TRUE(ConvertPuzzle(out, back, true, error)) << error;
      PuzzleRecord p;
      ASSERT_EQ(ReadPuzzleFile(back, p), PuzzleAccess::Ok);
      // SameFields compares the read-back record with the source, and the invariant check then
      // makes sure the round trip left nothing the record rules forbid.
      EXPECT_TRUE(SameFields(source.record, p));
      EXPECT_TRUE(RecordInvariantProblems(p).empty());
    }
  }
}

TEST_F(RoundTrip, TheFullPuzzleKeepsItsLongestAnswersAndAllItsClues) {
  const PuzzleRecord full = testpuzzles::FullPuzzle();
  // These preconditions pin the case under test: 31 clues and a first answer of 31 letters, so a
  // lost clue or a cut answer shows up in the ipuz text searched below.
  ASSERT_EQ(ClueCount(full), 31);
  ASSERT_EQ(AnswerLength(full, 1), 31);
  std::string error;
  const std::string qlv = Write("FULL.QLV", testpuzzles::Bytes(full));
  ASSERT_TRUE(ConvertPuzzle(qlv, File("full.ipuz"), false, error)) << error;
  const std::string ipuz = Read("full.ipuz");
  EXPECT_NE(ipuz.find("\"title\": \"FULL\""), std::string::npos) << "the title from the file's name";
  EXPECT_NE(ipuz.find("\"answer\": \"" + AnswerWord(full, 1) + "\""), std::string::npos);
  EXPECT_NE(ipuz.find("\"label\": \"e\""), std::string::npos) << "clue 31 labelled as the sheets label it";
  EXPECT_NE(ipuz.find("\"saved\""), std::string::npos) << "the player's letters";
}

}  // namespace
