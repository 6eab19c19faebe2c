// DOS file services: the directory search, rename, erase and running a child.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dos/dos.h"
#include "tests/platform/host_test_util.h"

namespace {

// Collects every name the search yields: FindFirst starts it, FindNext continues, and any non-zero
// result ends the loop, so a pattern with no match gives an empty list.
std::vector<std::string> Search(const std::string& pattern) {
  std::vector<std::string> names;
  SearchRec search;
  for (int result = FindFirst(pattern, Archive, search); result == 0; result = FindNext(search))
    names.push_back(search.Name);
  return names;
}

class DosFiles : public ::testing::Test {
 protected:
  ScratchFolder folder{true};
};

TEST_F(DosFiles, SearchListsOrdinary83FilesInNameOrderWithoutRegardToCase) {
  for (const char* name : {"b.qlv", "A.QLV", "c.Qlv", "longname1.qlv", ".hidden.qlv", "x.qlvx", "two.dots.qlv",
                           "sp ace.qlv", "README", "BGIVID.$$$", "d.QL!"})
    WriteText(name, "x");
  // A directory and a broken symbolic link named like puzzles must not be listed, while the link
  // to b.qlv is, as the expected lists show.
  std::filesystem::create_directory("dir.qlv");
  std::filesystem::create_symlink("b.qlv", "link.qlv");
  std::filesystem::create_symlink("nowhere", "broken.qlv");

  // Expected names come in name order without regard to case, so BGIVID sorts between b and c;
  // long names, dot files, names with two dots or a blank, and four-letter extensions are left
  // out.
  const struct {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"*.QLV", {"A.QLV", "b.qlv", "c.Qlv", "link.qlv"}},
      {"*.qlv", {"A.QLV", "b.qlv", "c.Qlv", "link.qlv"}},
      {"?.QLV", {"A.QLV", "b.qlv", "c.Qlv"}},
      {"*.QL!", {"d.QL!"}},
      {"*.$$$", {"BGIVID.$$$"}},
      {"README", {"README"}},
      {"*.*", {"A.QLV", "b.qlv", "BGIVID.$$$", "c.Qlv", "d.QL!", "link.qlv", "README"}},
      {"*.TXT", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Search(c.pattern), c.names) << c.pattern;
}

// Letters, digits and the sixteen signs count as name characters; blanks, dots, wildcards,
// separators, control characters, DEL and bytes from 0x80 up do not.
TEST(DosNames, TheNameSetHoldsLettersDigitsAndSixteenSigns) {
  const std::string inSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@!#$%&'()+-[\\]^_";
  for (char c : inSet) EXPECT_TRUE(NameCharacter(c)) << c;
  const std::string outside = std::string(" ~{}`.*?/\"<>|,;=:\t") + '\0' + "\x7F\x80\xE9\xFF";
  for (char c : outside) EXPECT_FALSE(NameCharacter(c)) << static_cast<int>(static_cast<unsigned char>(c));
}

// Every name is written to disk whether it fits or not, so the searches below also show that a
// name failing FitsEightThree never appears; a base of up to eight name characters with an
// optional extension of up to three fits, while a trailing dot or a second dot does not.
TEST_F(DosFiles, SearchListsExactlyTheNamesThatFitEightThree) {
  const std::pair<const char*, bool> names[] = {
      {"A+B.QLV", true},        {"[X].QLV", true},        {"A\\B.QLV", true},   {"]Z.QLV", true},
      {"^_@!#$%&.'()", true},   {"low-er.qlv", true},     {"Mixed+.Ql-", true}, {"NOEXT", true},
      {"ABCDEFGH.QLV", true},   {"ABCDEFGHI.QLV", false}, {"ABC.QLVX", false},  {"NOEXT.", false},
      {"A.B.QLV", false},       {"A B.QLV", false},       {"A~1.QLV", false},   {"{X}.QLV", false},
      {"A`B.QLV", false},       {"A=B.QLV", false},       {"A,B.QLV", false},   {"A;B.QLV", false},
      {"\xE9T\xE9.QLV", false},
  };
  for (auto [name, fits] : names) {
    EXPECT_EQ(FitsEightThree(name), fits) << name;
    WriteText(name, "x");
  }
  // An empty name and a name with an empty base never fit.
  EXPECT_FALSE(FitsEightThree(""));
  EXPECT_FALSE(FitsEightThree(".QLV"));

  const struct {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"*.*",
       {"A+B.QLV", "ABCDEFGH.QLV", "A\\B.QLV", "low-er.qlv", "Mixed+.Ql-", "NOEXT", "[X].QLV", "]Z.QLV",
        "^_@!#$%&.'()"}},
      {"*.QLV", {"A+B.QLV", "ABCDEFGH.QLV", "A\\B.QLV", "low-er.qlv", "[X].QLV", "]Z.QLV"}},
      {"*.ql-", {"Mixed+.Ql-"}},
      // The signs are plain characters of a pattern too.
      {"[x].qlv", {"[X].QLV"}},
      {"a\\b.QLV", {"A\\B.QLV"}},
      {"?+?.*", {"A+B.QLV"}},
      {"LOW-ER.QLV", {"low-er.qlv"}},
      {"A~1.QLV", {}},
      {"{X}.*", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Search(c.pattern), c.names) << c.pattern;
}

// 18 is the result once no more names match, both from FindNext after the last one and from
// FindFirst when nothing matches at all.
TEST_F(DosFiles, SearchGivesSizeAndAttributesAndEndsWith18) {
  WriteText("P.QLV", std::string(9783, 'x'));
  SearchRec search;
  ASSERT_EQ(FindFirst("*.QLV", Archive, search), 0);
  EXPECT_EQ(search.Name, "P.QLV");
  EXPECT_EQ(search.Size, 9783);
  EXPECT_EQ(search.Attr & Archive, Archive);
  EXPECT_EQ(FindNext(search), 18);
  EXPECT_EQ(FindFirst("*.XYZ", Archive, search), 18);
}

// A file made read-only with mode 0444 is reported with the ReadOnly attribute set.
TEST_F(DosFiles, AFileTheUserCannotWriteIsReadOnly) {
  WriteText("R.QLV", "x");
  chmod("R.QLV", 0444);
  SearchRec search;
  ASSERT_EQ(FindFirst("R.QLV", Archive, search), 0);
  EXPECT_EQ(search.Attr & ReadOnly, ReadOnly);
}

// The source name resolves without regard to case, but a target that exists in any spelling makes
// the rename fail and leaves both files as they were; renaming a missing file fails and creates
// nothing.
TEST_F(DosFiles, RenameNeverReplacesAFile) {
  WriteText("old.qlv", "old");
  WriteText("taken.ql!", "taken");
  EXPECT_FALSE(RenameFile("OLD.QLV", "TAKEN.QL!"));  // taken in another spelling
  EXPECT_FALSE(RenameFile("OLD.QLV", "taken.ql!"));
  EXPECT_EQ(ReadText("taken.ql!"), "taken");
  EXPECT_EQ(ReadText("old.qlv"), "old");

  EXPECT_TRUE(RenameFile("OLD.QLV", "NEW.QL!"));
  EXPECT_EQ(ReadText("NEW.QL!"), "old");
  EXPECT_FALSE(std::filesystem::exists("old.qlv"));
  EXPECT_FALSE(RenameFile("MISSING.QLV", "OTHER.QLV"));
  EXPECT_FALSE(std::filesystem::exists("OTHER.QLV"));
}

// ResolveDosName gives the spelling found on disk, or the name unchanged when no file matches;
// erasing twice fails the second time because the file is gone.
TEST_F(DosFiles, NamesResolveWithoutRegardToCase) {
  WriteText("Puzzle.qlv", "x");
  EXPECT_EQ(ResolveDosName("PUZZLE.QLV"), "Puzzle.qlv");
  EXPECT_EQ(ResolveDosName("Puzzle.qlv"), "Puzzle.qlv");
  EXPECT_EQ(ResolveDosName("OTHER.QLV"), "OTHER.QLV");
  EXPECT_TRUE(EraseFile("PUZZLE.QLV"));
  EXPECT_FALSE(std::filesystem::exists("Puzzle.qlv"));
  EXPECT_FALSE(EraseFile("PUZZLE.QLV"));
}

// The script is run directly and its exit status, 7, is the result; the line is split on runs of
// blanks and tabs only, so semicolons, $(...), quotes and * reach the program as literal words and
// no file gets created.
TEST_F(DosFiles, ExecRunsTheProgramItselfWithTheLineSplitOnBlanks) {
  // A shell would run the second command and expand $(...); nothing may.
  WriteText("args.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > out.txt\nexit 7\n");
  chmod("args.sh", 0755);
  EXPECT_EQ(Exec("ARGS.SH", "PUZ.QLV  /N;touch pwned $(touch pwned2) 'q'\t*"), 7);
  EXPECT_EQ(ReadText("out.txt"), "PUZ.QLV\n/N;touch\npwned\n$(touch\npwned2)\n'q'\n*\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

// A program not found in the folder gives -1, even a name such as true that a shell would find on
// the search path.
TEST_F(DosFiles, ExecOfAMissingProgramFails) {
  // Not looked up on the search path either.
  EXPECT_EQ(Exec("QLV2LPT1.EXE", "X.QLV"), -1);
  EXPECT_EQ(Exec("true", ""), -1);
}

// SetCommandLine takes argc and argv as main gets them; ParamCount leaves out the program name,
// ParamStr(0) gives it, and an index outside 0 to ParamCount gives an empty string.
TEST(DosCommandLine, ParametersCountFromOne) {
  char program[] = "QLV2HPLJ";
  char first[] = "PUZ.QLV";
  char second[] = "/N";
  char* argv[] = {program, first, second};
  SetCommandLine(3, argv);
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_EQ(ParamStr(0), "QLV2HPLJ");
  EXPECT_EQ(ParamStr(1), "PUZ.QLV");
  EXPECT_EQ(ParamStr(2), "/N");
  EXPECT_EQ(ParamStr(3), "");
  EXPECT_EQ(ParamStr(-1), "");
}

}  // namespace
