// Puzzle files on disk: loading, checking, saving, creating and renaming.
#include "puzzle/file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> RecordBytes(int16_t columns, int16_t rows, uint32_t seed = 1) {
  std::vector<uint8_t> bytes(RecordSize);
  std::mt19937 random(seed);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  bytes[0] = static_cast<uint8_t>(columns & 0xFF);
  bytes[1] = static_cast<uint8_t>((columns >> 8) & 0xFF);
  bytes[2] = static_cast<uint8_t>(rows & 0xFF);
  bytes[3] = static_cast<uint8_t>((rows >> 8) & 0xFF);
  return bytes;
}

void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file variable bound to a name without loading it.
PuzzleFile BoundTo(const std::string& name) {
  PuzzleFile file;
  file.Name = name;
  file.Bound = true;
  return file;
}

std::vector<uint8_t> Encoded(const PuzzleRecord& record) {
  std::vector<uint8_t> bytes(RecordSize);
  EncodeRecord(record, bytes.data());
  return bytes;
}

// Every test runs in a fresh empty folder, which is the current folder.
class PuzzleFileTest : public testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    char pattern[] = "/tmp/quill-puzzle-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Root passes every permission check, so those cases cannot fail for it.
  static bool PermissionsApply() { return geteuid() != 0; }

  fs::path old_, dir_;
};

TEST_F(PuzzleFileTest, ValidationAcceptsOnlyUsableSizes) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool valid;
  };
  const auto expected = [](bool valid) { return valid ? PuzzleAccess::Ok : PuzzleAccess::NotAPuzzle; };
  std::vector<uint8_t> longer = RecordBytes(20, 9);
  longer.resize(RecordSize + 100, 0xEE);
  std::vector<uint8_t> shortFile = RecordBytes(20, 9);
  shortFile.pop_back();
  const Case cases[] = {
      {"rows 7", RecordBytes(20, 7), false},
      {"rows 8", RecordBytes(20, 8), true},
      {"rows 12", RecordBytes(20, 12), true},
      {"rows 13", RecordBytes(20, 13), false},
      {"rows 0x0108: low byte 8, whole value 264", RecordBytes(20, 0x0108), false},
      {"rows -248: low byte 8", RecordBytes(20, static_cast<int16_t>(0xFF08)), false},
      {"columns 0", RecordBytes(0, 10), false},
      {"columns 1", RecordBytes(1, 10), true},
      {"columns 31", RecordBytes(31, 10), true},
      {"columns 32", RecordBytes(32, 10), false},
      {"one byte short", shortFile, false},
      {"empty", {}, false},
      {"bytes behind the record", longer, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("CASE.QLV", c.bytes);
    EXPECT_EQ(ValidatePuzzle("CASE.QLV"), expected(c.valid));
    PuzzleRecord record;
    PuzzleFile file;
    EXPECT_EQ(LoadPuzzle(file, "CASE.QLV", record), expected(c.valid));
  }
  // Files that cannot be opened are no verdict on their contents.
  EXPECT_EQ(ValidatePuzzle("MISSING.QLV"), PuzzleAccess::CannotOpen);
  fs::create_directory("FOLDER.QLV");
  EXPECT_EQ(ValidatePuzzle("FOLDER.QLV"), PuzzleAccess::CannotOpen);
  WriteBytes("LOCKED.QLV", RecordBytes(20, 9));
  fs::permissions("LOCKED.QLV", fs::perms::owner_read);
  EXPECT_EQ(ValidatePuzzle("LOCKED.QLV"), PuzzleAccess::CannotOpen);
}

TEST_F(PuzzleFileTest, LoadReadsTheWholeRecordAndBindsTheName) {
  const std::vector<uint8_t> bytes = RecordBytes(14, 10, 7);
  WriteBytes("GOOD.QLV", bytes);
  PuzzleRecord record;
  PuzzleFile file;
  ASSERT_EQ(LoadPuzzle(file, "GOOD.QLV", record), PuzzleAccess::Ok);
  EXPECT_TRUE(file.Bound);
  EXPECT_EQ(file.Name, "GOOD.QLV");
  EXPECT_EQ(Encoded(record), bytes);
}

TEST_F(PuzzleFileTest, NamesMatchWithoutRegardToCase) {
  WriteBytes("lower.qlv", RecordBytes(12, 8, 3));
  PuzzleRecord record;
  PuzzleFile file;
  ASSERT_EQ(LoadPuzzle(file, "LOWER.QLV", record), PuzzleAccess::Ok);
  record.PlayerGrid[1][1] = 'E';
  ASSERT_TRUE(WritePuzzle(file, record));
  // The save goes to the file on disk, not to a second file beside it.
  EXPECT_EQ(Entries(), std::vector<std::string>{"lower.qlv"});
  EXPECT_EQ(ReadBytes("lower.qlv"), Encoded(record));
}

TEST_F(PuzzleFileTest, AFailedLoadLeavesRecordAndBindingAsTheyWere) {
  const std::vector<uint8_t> first = RecordBytes(10, 8, 11);
  WriteBytes("FIRST.QLV", first);
  PuzzleRecord record;
  PuzzleFile file;
  ASSERT_EQ(LoadPuzzle(file, "FIRST.QLV", record), PuzzleAccess::Ok);

  std::vector<uint8_t> shortFile = RecordBytes(10, 8, 12);
  shortFile.resize(5000);
  WriteBytes("SHORT.QLV", shortFile);
  WriteBytes("BADROWS.QLV", RecordBytes(10, 20, 13));
  WriteBytes("READONLY.QLV", RecordBytes(10, 8, 14));
  fs::permissions("READONLY.QLV", fs::perms::owner_read);
  for (const char* name : {"SHORT.QLV", "BADROWS.QLV", "MISSING.QLV", "READONLY.QLV"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(LoadPuzzle(file, name, record), PuzzleAccess::Ok);
    EXPECT_EQ(Encoded(record), first);
    EXPECT_EQ(file.Name, "FIRST.QLV");
  }
  // A save after the failed loads still goes to the first puzzle's file.
  EXPECT_EQ(ReadBytes("SHORT.QLV"), shortFile);
}

TEST_F(PuzzleFileTest, SaveWritesTheRecordAndKeepsTheBytesBehindIt) {
  std::vector<uint8_t> withTail = RecordBytes(25, 11, 21);
  withTail.resize(RecordSize + 37, 0x41);
  WriteBytes("SAVE.QLV", withTail);
  fs::permissions("SAVE.QLV", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Run by root on another user's puzzle, the save leaves that user its owner.
  const bool otherOwner = geteuid() == 0 && chown("SAVE.QLV", 65534, 65534) == 0;
  PuzzleRecord record;
  PuzzleFile file;
  ASSERT_EQ(LoadPuzzle(file, "SAVE.QLV", record), PuzzleAccess::Ok);
  record.PlayerGrid[25][11] = 'Q';
  SetClueText(record, 4, "Changed");
  ASSERT_TRUE(WritePuzzle(file, record));

  const std::vector<uint8_t> saved = ReadBytes("SAVE.QLV");
  ASSERT_EQ(saved.size(), withTail.size());
  EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + RecordSize), Encoded(record));
  // Unchanged bytes (the clue bytes behind each length among them) come back
  // as read, and so do the bytes behind the record.
  for (size_t offset = 7892 + 61 * 5; offset < saved.size(); ++offset) ASSERT_EQ(saved[offset], withTail[offset]);
  EXPECT_EQ(fs::status("SAVE.QLV").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(), std::vector<std::string>{"SAVE.QLV"});
  struct stat info {};
  ASSERT_EQ(stat("SAVE.QLV", &info), 0);
  if (otherOwner) {
    EXPECT_EQ(info.st_uid, 65534u);
  }
}

TEST_F(PuzzleFileTest, ASaveThatCannotBeWrittenWholeFailsAndKeepsTheOldFile) {
  const std::vector<uint8_t> old = RecordBytes(10, 9, 31);
  WriteBytes("FULL.QLV", old);
  PuzzleRecord record;
  PuzzleFile file;
  ASSERT_EQ(LoadPuzzle(file, "FULL.QLV", record), PuzzleAccess::Ok);
  record.PlayerGrid[2][2] = 'X';

  // A file size limit below one record stands in for a full disk.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WritePuzzle(file, record);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes("FULL.QLV"), old);
  EXPECT_EQ(Entries(), std::vector<std::string>{"FULL.QLV"});
}

TEST_F(PuzzleFileTest, SaveFailsWhereNothingMayBeWritten) {
  PuzzleRecord record;
  record.Columns = 10;
  record.Rows = 8;
  PuzzleFile unbound;
  EXPECT_FALSE(WritePuzzle(unbound, record));
  PuzzleFile noFolder = BoundTo("NOFOLDER/X.QLV");
  EXPECT_FALSE(WritePuzzle(noFolder, record));

  // A read-only file is never rewritten, whoever runs the program.
  const std::vector<uint8_t> old = RecordBytes(10, 9, 41);
  WriteBytes("LOCKED.QLV", old);
  fs::permissions("LOCKED.QLV", fs::perms::owner_read);
  PuzzleFile locked = BoundTo("LOCKED.QLV");
  EXPECT_FALSE(WritePuzzle(locked, record));
  EXPECT_EQ(ReadBytes("LOCKED.QLV"), old);
  EXPECT_EQ(Entries(), std::vector<std::string>{"LOCKED.QLV"});
  fs::permissions("LOCKED.QLV", fs::perms::owner_read | fs::perms::owner_write);

  if (!PermissionsApply()) GTEST_SKIP() << "folder permissions do not apply to root";
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(WritePuzzle(locked, record));
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(ReadBytes("LOCKED.QLV"), old);
}

TEST_F(PuzzleFileTest, PrintingNeedsAFileOpenForReadingAndWriting) {
  const std::vector<uint8_t> bytes = RecordBytes(31, 12, 51);
  WriteBytes("PRINT.QLV", bytes);
  PuzzleRecord record;
  ASSERT_TRUE(ReadPuzzleForPrinting("print.qlv", record));
  EXPECT_EQ(Encoded(record), bytes);

  PuzzleRecord untouched;
  EXPECT_FALSE(ReadPuzzleForPrinting("NONE.QLV", untouched));
  WriteBytes("ROWS.QLV", RecordBytes(31, 13));
  EXPECT_FALSE(ReadPuzzleForPrinting("ROWS.QLV", untouched));
  EXPECT_EQ(Encoded(untouched), Encoded(PuzzleRecord{}));

  fs::permissions("PRINT.QLV", fs::perms::owner_read);
  EXPECT_FALSE(ReadPuzzleForPrinting("PRINT.QLV", untouched));
}

TEST_F(PuzzleFileTest, CreateEmptiesTheFileAndBindsIt) {
  WriteBytes("old.qlv", RecordBytes(10, 8));
  PuzzleFile file;
  ASSERT_TRUE(CreatePuzzle(file, "OLD.QLV"));
  EXPECT_TRUE(file.Bound);
  EXPECT_EQ(file.Name, "OLD.QLV");
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.qlv"});
  EXPECT_TRUE(ReadBytes("old.qlv").empty());

  ASSERT_TRUE(CreatePuzzle(file, "NEW.QLV"));
  PuzzleRecord record;
  record.Columns = 12;
  record.Rows = 8;
  ClearRecord(record);
  ASSERT_TRUE(WritePuzzle(file, record));
  EXPECT_EQ(ValidatePuzzle("NEW.QLV", file), PuzzleAccess::Ok);
}

TEST_F(PuzzleFileTest, RenameNeverReplacesAnExistingFile) {
  const std::vector<uint8_t> puzzle = RecordBytes(10, 8, 61);
  const std::vector<uint8_t> solved = RecordBytes(10, 8, 62);
  WriteBytes("ABCDEFGH.QLV", puzzle);
  WriteBytes("ABCDEFGH.QL!", solved);
  std::string newName = "unchanged";
  EXPECT_FALSE(RenamePuzzle("ABCDEFGH.QLV", ".QL!", newName));
  EXPECT_EQ(newName, "unchanged");
  EXPECT_EQ(ReadBytes("ABCDEFGH.QLV"), puzzle);
  EXPECT_EQ(ReadBytes("ABCDEFGH.QL!"), solved);

  ASSERT_TRUE(RenamePuzzle("ABCDEFGH.QLV", ".BAD", newName));
  EXPECT_EQ(newName, "ABCDEFGH.BAD");
  EXPECT_EQ(ReadBytes("ABCDEFGH.BAD"), puzzle);
  EXPECT_FALSE(fs::exists("ABCDEFGH.QLV"));

  WriteBytes("x.qlv", puzzle);
  WriteBytes("x.bad", solved);
  EXPECT_FALSE(RenamePuzzle("X.QLV", ".BAD", newName));
  EXPECT_EQ(ReadBytes("x.bad"), solved);
  EXPECT_FALSE(RenamePuzzle("GONE.QLV", ".BAD", newName));
}

TEST(PuzzleNames, DisplayAndRenamedNames) {
  struct Case {
    const char* name;
    const char* extension;
    const char* display;
    const char* renamed;
  };
  const Case cases[] = {
      {"ABCDEFGH.QLV", ".BAD", "ABCDEFGH", "ABCDEFGH.BAD"},
      {"ABCDEFGH.QLV", ".QL!", "ABCDEFGH", "ABCDEFGH.QL!"},
      {"X.QLV", ".BAD", "X", "X.BAD"},
      {"MY_PUZ.QLV", ".QL!", "MY_PUZ", "MY_PUZ.QL!"},
      {"[CREATE].QLV", ".QLV", "[CREATE]", "[CREATE].QLV"},
      {"ABCDEFGHIJ.QLV", ".BAD", "ABCDEFGHIJ", "ABCDEFGHIJ.B"},
      {".QLV", ".BAD", "", ".BAD"},
      {"AB", ".BAD", "", ".BAD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayName(c.name), c.display) << c.name;
    EXPECT_EQ(RenamedName(c.name, c.extension), c.renamed) << c.name;
  }
}

TEST(PuzzleNames, BaseNamesFromTheNameSet) {
  const std::pair<const char*, bool> cases[] = {
      {"A", true},          {"UNTITLED", true},  {"MY_QUIZ", true}, {"0123456789", false},
      {"01234567", true},   {"@!#$%&'(", true},  {")+-[\\]^_", true}, {"", false},
      {"my_quiz", false},   {"A B", false},      {"A.B", false},    {"A/B", false},
      {"A*", false},        {"A?", false},       {"A~", false},     {"ABCDEFGHI", false},
  };
  for (auto [base, valid] : cases) EXPECT_EQ(ValidBaseName(base), valid) << base;
}

}  // namespace
