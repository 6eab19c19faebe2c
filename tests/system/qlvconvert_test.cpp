// qlvconvert from the outside: a JPZ acrostic imported, opened and solved
// in QUILLVANE to HOORAY!; exit statuses, the usage, --force, and nothing
// left behind by a refusal.
#include <gtest/gtest.h>

#include "puzzle/check.h"
#include "tests/system/harness.h"
#include "tests/system/solver_checks.h"
#include "tests/system/solver_fixture.h"

using namespace harness;
using namespace solverchecks;
using namespace solverfixture;

namespace {

// The Hamlet grid as a JPZ acrostic: the 10 x 8 quotation on top, a void
// row, then each answer's row (squares dealt in turn to five clues).
std::string HamletJpz() {
  // The quotation squares are numbered 1, 2, 3… in reading order, skipping blocks. Each letter is
  // also written a second time into an answer row below the grid under the same number, which is
  // what ties an answer square to its quotation square.
  const PuzzleRecord p = Hamlet();
  std::string cells, words, clues;
  // Indexed by clue, 1 to 5; slot 0 stays empty.
  std::vector<std::string> answerCells(6);
  int number = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 10; ++c) {
      const std::string at = "x=\"" + std::to_string(c) + "\" y=\"" + std::to_string(r) + "\"";
      if (p.SolutionGrid[c][r] == BlackSquare) {
        cells += "<cell " + at + " type=\"block\"/>\n";
        continue;
      }
      // Letters are dealt round-robin, so the number before increment picks clue and place. For
      // example, 0 gives clue 1, place 1; 4 gives clue 5, place 1; 5 gives clue 1, place 2.
      const int clue = number % 5 + 1, position = number / 5 + 1;
      const std::string letter(1, static_cast<char>(p.SolutionGrid[c][r]));
      ++number;
      cells += "<cell " + at + " solution=\"" + letter + "\" number=\"" + std::to_string(number) + "\"/>\n";
      // Answer squares start at x = 2, and clue k's row is y = 9 + k, so rows 10 to 14 hold the
      // answers and row 9 stays void.
      const std::string answerAt = "x=\"" + std::to_string(position + 1) + "\" y=\"" + std::to_string(9 + clue) + "\"";
      cells += "<cell " + answerAt + " solution=\"" + letter + "\" number=\"" + std::to_string(number) + "\"/>\n";
      // Cells are added as places grow, so each word lists its squares in answer order.
      answerCells[static_cast<size_t>(clue)] += "<cells " + answerAt + "/>";
    }
  for (int clue = 1; clue <= 5; ++clue) {
    words += "<word id=\"" + std::to_string(clue) + "\">" + answerCells[static_cast<size_t>(clue)] + "</word>\n";
    // Clues are lettered A to E and point at the word with the same id.
    clues += "<clue word=\"" + std::to_string(clue) + "\" number=\"" + std::string(1, static_cast<char>('A' + clue - 1)) +
             "\">Clue number " + std::string(1, static_cast<char>('A' + clue - 1)) + "</clue>\n";
  }
  // Height 14 is the 8 quotation rows, the void row 9 and the 5 answer rows.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<crossword-compiler xmlns=\"http://crossword.info/xml/crossword-compiler\">\n"
         "<rectangular-puzzle xmlns=\"http://crossword.info/xml/rectangular-puzzle\">\n"
         "<metadata><title>Hamlet</title></metadata><acrostic><grid width=\"10\" height=\"14\">\n" +
         cells + "</grid>\n" + words + "<clues><title>Clues</title>\n" + clues +
         "</clues></acrostic></rectangular-puzzle></crossword-compiler>\n";
}

// Sorted so the names come back in a fixed order whatever order the directory yields.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// A name within 8.3 must convert with an empty standard error. The input and the captured output
// are then removed before QUILLVANE starts, leaving the converted puzzle for the chooser's first
// row.
TEST(Qlvconvert, AnImportedJpzIsSolvedToHooray) {
  ScratchDir dir("convert_solve");
  WriteFile(dir.File("hamlet.jpz"), HamletJpz());
  const RunResult converted = RunProgram(dir.path, "qlvconvert", {"hamlet.jpz", "HAMLET.QLV"}, {});
  ASSERT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(converted.err, "") << "an 8.3 name needs no word";
  std::filesystem::remove(dir.File("hamlet.jpz"));
  std::filesystem::remove(dir.File("stdout.txt"));

  const Mode m = Vga;
  const Placement g = Place(m, 10, 8);
  std::string s = ClickNew(m) + ClickChooserRow(m, 1);
  // Each click on a word's first square is followed by its letters. The gaps between start
  // columns, such as TO at column 1 and BE at column 4, step over the squares between the words.
  s += ClickSquare(m, g, 1, 1) + "type TO\n" + ClickSquare(m, g, 4, 1) + "type BE\n";
  s += ClickSquare(m, g, 7, 1) + "type OR\n" + ClickSquare(m, g, 1, 2) + "type NOT\n";
  s += ClickSquare(m, g, 5, 2) + "type TO\n" + ClickSquare(m, g, 8, 2) + "type BE\n";
  s += ClickSquare(m, g, 1, 3) + "type THAT\n" + ClickSquare(m, g, 6, 3) + "type IS\n";
  s += ClickSquare(m, g, 9, 3) + "type THE\n" + ClickSquare(m, g, 3, 4) + "type QUESTION\n";
  s += "wait 20\nshot solved.png\n" + ClickQuit(m);
  const RunResult r = RunQuillvane(dir.path, s, {});
  ASSERT_EQ(r.status, 0) << r.err;

  // The solved puzzle is saved under the .QL! extension.
  ASSERT_TRUE(std::filesystem::exists(dir.File("HAMLET.QL!"))) << "found solved and renamed";
  PuzzleRecord solved = ReadPuzzleFile(dir.File("HAMLET.QL!"));
  // A byte-for-byte match means the import reproduced the whole record, not just the letters.
  EXPECT_TRUE(SameBytes(Bytes(solved), Bytes(Solved(Hamlet())))) << "the imported puzzle is the Hamlet puzzle, solved";
  const std::vector<Tone> tones = ReadTones(dir.File("tones.log"));
  ASSERT_GE(tones.size(), FanfareTones().size());
  // The fanfare must be the last tones logged.
  EXPECT_EQ(std::vector<Tone>(tones.end() - static_cast<long>(FanfareTones().size()), tones.end()), FanfareTones());
}

TEST(Qlvconvert, ALongQlvNameIsWrittenWithAWordOnRenamingIt) {
  ScratchDir dir("convert_long_name");
  WriteFile(dir.File("A.QLV"), Bytes(Hamlet()));
  // One name has spaces, the other has 12 letters before the extension. Both are written and get
  // the warning, with status 0.
  for (const std::string name : {"Prince of Denmark.QLV", "HAMLETPRINCE.QLV"}) {
    const RunResult r = RunProgram(dir.path, "qlvconvert", {"A.QLV", name}, {});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(name + " is written, but QUILLVANE lists only names of up to 8 letters"), std::string::npos)
        << r.err;
    EXPECT_TRUE(SameBytes(ReadFile(dir.File(name)), Bytes(Hamlet()))) << name;
  }
}

TEST(Qlvconvert, BadArgumentsGiveTheUsageAndStatusTwo) {
  ScratchDir dir("convert_usage");
  WriteFile(dir.File("A.QLV"), Bytes(Hamlet()));
  // The cases are: no arguments, one, three, an output or input of an unknown kind, an .apz
  // output, and an unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"A.QLV"}, {"A.QLV", "b.ipuz", "c.jpz"}, {"A.QLV", "b.txt"}, {"A.txt", "b.ipuz"},
      {"A.QLV", "b.apz"}, {"--fast", "A.QLV", "b.ipuz"}};
  for (const auto& args : cases) {
    const RunResult r = RunProgram(dir.path, "qlvconvert", args, {});
    EXPECT_EQ(r.status, 2) << args.size();
    EXPECT_NE(r.err.find("usage: qlvconvert [--force] IN OUT"), std::string::npos) << r.err;
  }
  // Usage errors write nothing, even where b.ipuz is the named output.
  EXPECT_FALSE(std::filesystem::exists(dir.File("b.ipuz")));
}

TEST(Qlvconvert, AnExistingOutputIsReplacedOnlyWithForce) {
  ScratchDir dir("convert_force");
  WriteFile(dir.File("A.QLV"), Bytes(Hamlet()));
  WriteFile(dir.File("a.ipuz"), "mine");
  // Without --force the run fails with status 1 and leaves the existing file's bytes as they were.
  RunResult r = RunProgram(dir.path, "qlvconvert", {"A.QLV", "a.ipuz"}, {});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("a.ipuz: it exists (--force replaces it)"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir.File("a.ipuz")), "mine");
  r = RunProgram(dir.path, "qlvconvert", {"--force", "A.QLV", "a.ipuz"}, {});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(ReadFile(dir.File("a.ipuz")).find("http://ipuz.org/acrostic#1"), std::string::npos);
}

TEST(Qlvconvert, ARefusalLeavesNoFileBehind) {
  ScratchDir dir("convert_refused");
  WriteFile(dir.File("long.apz"), "<puzzle><solution>" + std::string(400, 'E') +
                                      "</solution><gridkey>1</gridkey><clues>x</clues></puzzle>");
  WriteFile(dir.File("short.QLV"), "not a record");
  // An empty reason is found at position 0 of any error text, so the unwritable nowhere/ folder is
  // checked by status alone.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"long.apz", "LONG.QLV"}, "long.apz: the quotation takes 400 squares; the largest grid has 372"},
      {{"short.QLV", "short.jpz"}, "short.QLV: it is no puzzle file"},
      {{"missing.jpz", "M.QLV"}, "missing.jpz: cannot read it"},
      {{"short.QLV", "nowhere/a.jpz"}, ""},
  };
  for (const auto& [args, reason] : cases) {
    const RunResult r = RunProgram(dir.path, "qlvconvert", args, {});
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
  }
  std::filesystem::create_directory(dir.File("locked"));
  // Read and search only, with no write permission for the owner.
  std::filesystem::permissions(dir.File("locked"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  WriteFile(dir.File("A.QLV"), Bytes(Hamlet()));
  const RunResult r = RunProgram(dir.path, "qlvconvert", {"A.QLV", "locked/a.jpz"}, {});
  // Write permission is restored straight after the run, before any check.
  std::filesystem::permissions(dir.File("locked"), std::filesystem::perms::owner_all);
  // Root is not stopped by the permission bits, so the status is checked only for other users.
  if (getuid() != 0) {
    EXPECT_EQ(r.status, 1) << "a folder that cannot be written";
  }
  // No name in the folder may keep the save prefix, so no half-written save survives a refusal.
  for (const std::string& name : FolderNames(dir.path)) EXPECT_EQ(name.find(".quillvane-save-"), std::string::npos) << name;
  EXPECT_FALSE(std::filesystem::exists(dir.File("LONG.QLV")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("short.jpz")));
}
