// Puzzle files on disk: loading, checking, saving, creating and renaming.
#include "puzzle/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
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

std::vector<uint8_t> Joined(std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

bool IsScratchName(const std::string& name) { return name.starts_with(".quillvane-save-"); }

// A forked process, killed (if still running) and reaped when it goes out of
// scope, so that a failed assertion never leaves it behind.
class Child {
 public:
  // Runs `body` in a new process, which ends with the body's result.
  template <typename Body>
  explicit Child(Body body) : pid_(fork()) {
    if (pid_ == 0) _exit(body());
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t Pid() const { return pid_; }
  // Waits for the process to end and returns its wait status.
  int Wait() {
    while (!reaped_ && waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    return status_;
  }

 private:
  pid_t pid_;
  bool reaped_ = false;
  int status_ = 0;
};

// A pipe for handing one byte from one process to another.
struct Pipe {
  int Ends[2] = {-1, -1};
  Pipe() { EXPECT_EQ(pipe2(Ends, O_CLOEXEC), 0); }
  ~Pipe() {
    CloseReading();
    CloseWriting();
  }
  void CloseReading() { CloseEnd(0); }
  void CloseWriting() { CloseEnd(1); }
  bool Send(char c) { return write(Ends[1], &c, 1) == 1; }
  // The byte sent, or 0 once the writing end is closed with nothing sent.
  char Receive() {
    char c = 0;
    return read(Ends[0], &c, 1) == 1 ? c : 0;
  }

 private:
  void CloseEnd(int end) {
    if (Ends[end] >= 0) close(Ends[end]);
    Ends[end] = -1;
  }
};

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

TEST_F(PuzzleFileTest, APuzzleHeldByOneFileIsInUseForEveryOther) {
  const std::vector<uint8_t> heldBytes = RecordBytes(14, 10, 71);
  const std::vector<uint8_t> otherBytes = RecordBytes(12, 9, 72);
  WriteBytes("HELD.QLV", heldBytes);
  WriteBytes("OTHER.QLV", otherBytes);
  PuzzleFile holder;
  PuzzleRecord held;
  ASSERT_EQ(LoadPuzzle(holder, "HELD.QLV", held), PuzzleAccess::Ok);
  PuzzleFile other;
  PuzzleRecord otherRecord;
  ASSERT_EQ(LoadPuzzle(other, "OTHER.QLV", otherRecord), PuzzleAccess::Ok);

  // Refused while held, before and after the holder saves (the lock goes
  // with the new file), under either spelling of the name; the refused
  // load leaves the other file's record and binding alone.
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "after a save" : "before a save");
    if (saved) {
      held.PlayerGrid[3][4] = 'K';
      ASSERT_TRUE(WritePuzzle(holder, held));
    }
    for (const char* name : {"HELD.QLV", "held.qlv"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(ValidatePuzzle(name), PuzzleAccess::InUse);
      EXPECT_EQ(LoadPuzzle(other, name, otherRecord), PuzzleAccess::InUse);
      EXPECT_EQ(Encoded(otherRecord), otherBytes);
      EXPECT_EQ(other.Name, "OTHER.QLV");
      // The holder itself may check and reload its own puzzle.
      EXPECT_EQ(ValidatePuzzle(name, holder), PuzzleAccess::Ok);
    }
    EXPECT_EQ(LoadPuzzle(holder, "HELD.QLV", held), PuzzleAccess::Ok);
    // Only the holder's own file counts as free for it.
    EXPECT_EQ(ValidatePuzzle("HELD.QLV", other), PuzzleAccess::InUse);
  }

  ReleasePuzzle(holder);
  EXPECT_TRUE(holder.Bound);
  ASSERT_EQ(LoadPuzzle(other, "HELD.QLV", otherRecord), PuzzleAccess::Ok);
  EXPECT_EQ(Encoded(otherRecord), Encoded(held));
  // Loading another puzzle let the first one go.
  EXPECT_EQ(ValidatePuzzle("OTHER.QLV"), PuzzleAccess::Ok);

  {
    PuzzleFile scoped;
    PuzzleRecord record;
    ASSERT_EQ(LoadPuzzle(scoped, "OTHER.QLV", record), PuzzleAccess::Ok);
    PuzzleFile moved = std::move(scoped);
    EXPECT_EQ(ValidatePuzzle("OTHER.QLV"), PuzzleAccess::InUse);
  }
  EXPECT_EQ(ValidatePuzzle("OTHER.QLV"), PuzzleAccess::Ok);
}

TEST_F(PuzzleFileTest, APuzzleHeldByAnotherProcessIsInUseUntilItEnds) {
  const std::vector<uint8_t> bytes = RecordBytes(16, 11, 73);
  WriteBytes("SHARED.QLV", bytes);
  Pipe loaded, release;
  Child child([&] {
    loaded.CloseReading();
    release.CloseWriting();
    PuzzleFile file;
    PuzzleRecord record;
    const bool ok = LoadPuzzle(file, "SHARED.QLV", record) == PuzzleAccess::Ok;
    loaded.Send(ok ? 'L' : 'F');
    release.Receive();  // holds the puzzle until the parent lets go
    return ok ? 0 : 1;
  });
  ASSERT_GT(child.Pid(), 0);
  loaded.CloseWriting();
  release.CloseReading();
  ASSERT_EQ(loaded.Receive(), 'L');

  PuzzleFile file;
  PuzzleRecord record;
  EXPECT_EQ(ValidatePuzzle("SHARED.QLV"), PuzzleAccess::InUse);
  EXPECT_EQ(LoadPuzzle(file, "SHARED.QLV", record), PuzzleAccess::InUse);
  EXPECT_FALSE(file.Bound);
  EXPECT_EQ(Encoded(record), Encoded(PuzzleRecord{}));

  release.CloseWriting();
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(LoadPuzzle(file, "SHARED.QLV", record), PuzzleAccess::Ok);
  EXPECT_EQ(Encoded(record), bytes);
}

TEST_F(PuzzleFileTest, ASaveThroughASymbolicLinkRewritesTheFileItLeadsTo) {
  const std::vector<uint8_t> tail(300, 0x6B);
  for (const bool absolute : {false, true}) {
    SCOPED_TRACE(absolute ? "absolute link" : "relative link");
    fs::create_directory("sub");
    WriteBytes("sub/REAL.QLV", Joined(RecordBytes(18, 12, absolute ? 75 : 74), tail));
    const fs::path leadsTo = absolute ? dir_ / "sub/REAL.QLV" : fs::path("sub/REAL.QLV");
    fs::create_symlink(leadsTo, "LINK.QLV");

    PuzzleFile file;
    PuzzleRecord record;
    ASSERT_EQ(LoadPuzzle(file, "LINK.QLV", record), PuzzleAccess::Ok);
    record.PlayerGrid[18][12] = 'S';
    ASSERT_TRUE(WritePuzzle(file, record));

    ASSERT_TRUE(fs::is_symlink("LINK.QLV"));
    EXPECT_EQ(fs::read_symlink("LINK.QLV"), leadsTo);
    EXPECT_EQ(ReadBytes("sub/REAL.QLV"), Joined(Encoded(record), tail));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"LINK.QLV", "sub"}));
    std::vector<std::string> inSub;
    for (const auto& entry : fs::directory_iterator("sub")) inSub.push_back(entry.path().filename().string());
    EXPECT_EQ(inSub, std::vector<std::string>{"REAL.QLV"});
    // The saved file is still the one held.
    EXPECT_EQ(ValidatePuzzle("sub/REAL.QLV"), PuzzleAccess::InUse);

    ReleasePuzzle(file);
    fs::remove("LINK.QLV");
    fs::remove_all("sub");
  }
}

TEST_F(PuzzleFileTest, ASaveKeepsEveryNameOfAFileWithSeveralNames) {
  const std::vector<uint8_t> tail(123, 0x2E);
  WriteBytes("A.QLV", Joined(RecordBytes(20, 8, 76), tail));
  fs::create_hard_link("A.QLV", "B.QLV");
  struct stat before {};
  ASSERT_EQ(stat("A.QLV", &before), 0);

  PuzzleFile file;
  PuzzleRecord record;
  ASSERT_EQ(LoadPuzzle(file, "A.QLV", record), PuzzleAccess::Ok);
  record.PlayerGrid[1][8] = 'H';
  SetClueText(record, 2, "Linked");
  ASSERT_TRUE(WritePuzzle(file, record));

  for (const char* name : {"A.QLV", "B.QLV"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadBytes(name), Joined(Encoded(record), tail));
    struct stat after {};
    ASSERT_EQ(stat(name, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(ValidatePuzzle(name), PuzzleAccess::InUse);
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.QLV", "B.QLV"}));
}

// The record a saving child writes in its save number `n`: the original with
// n near the record's start, before the clue texts and in its last byte, so
// that a record mixed from two saves shows.
PuzzleRecord SavedRecord(PuzzleRecord record, uint16_t n) {
  record.PlayerGrid[1][1] = static_cast<uint8_t>('A' + n % 26);
  record.AnswerMap[AnswerMapEntries] = static_cast<int16_t>(n);
  record.ClueTexts[MaxClues].Chars[ClueTextCapacity - 1] = static_cast<uint8_t>(n);
  return record;
}

TEST_F(PuzzleFileTest, SavesKilledPartWayLeaveOneWholeRecordAndNoLitter) {
  const std::vector<uint8_t> original = RecordBytes(22, 10, 77);
  std::vector<uint8_t> tail(70000);
  std::mt19937 random(78);
  for (uint8_t& b : tail) b = static_cast<uint8_t>(random());
  WriteBytes("KILL.QLV", Joined(original, tail));
  PuzzleRecord base;
  DecodeRecord(original.data(), base);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);

  size_t mostScratch = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    SCOPED_TRACE("kill " + std::to_string(attempt));
    Pipe loaded;
    Child child([&] {
      loaded.CloseReading();
      PuzzleFile file;
      PuzzleRecord record;
      const bool ok = LoadPuzzle(file, "KILL.QLV", record) == PuzzleAccess::Ok;
      loaded.Send(ok ? 'L' : 'F');
      if (!ok) return 1;
      for (uint16_t n = 1;; n = static_cast<uint16_t>(n % 30000 + 1))
        if (!WritePuzzle(file, SavedRecord(base, n))) return 2;
    });
    ASSERT_GT(child.Pid(), 0);
    loaded.CloseWriting();
    const char heard = loaded.Receive();
    usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    kill(child.Pid(), SIGKILL);
    const int status = child.Wait();
    ASSERT_EQ(heard, 'L');
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;

    const std::vector<uint8_t> now = ReadBytes("KILL.QLV");
    ASSERT_EQ(now.size(), original.size() + tail.size());
    const std::vector<uint8_t> record(now.begin(), now.begin() + RecordSize);
    PuzzleRecord decoded;
    DecodeRecord(record.data(), decoded);
    const auto saved = static_cast<uint16_t>(decoded.AnswerMap[AnswerMapEntries]);
    ASSERT_TRUE(record == original || record == Encoded(SavedRecord(base, saved)));
    ASSERT_TRUE(std::equal(tail.begin(), tail.end(), now.begin() + RecordSize));

    size_t scratch = 0;
    for (const std::string& name : Entries()) {
      if (IsScratchName(name))
        ++scratch;
      else
        EXPECT_EQ(name, "KILL.QLV");
    }
    mostScratch = std::max(mostScratch, scratch);
  }
  EXPECT_LE(mostScratch, 3u);
  RemoveStaleScratchFiles(".");
  EXPECT_EQ(Entries(), std::vector<std::string>{"KILL.QLV"});
  EXPECT_EQ(ValidatePuzzle("KILL.QLV"), PuzzleAccess::Ok);
}

TEST_F(PuzzleFileTest, StaleScratchFilesAreThoseOfEndedProcessesThatNobodyLocks) {
  Child ended([] { return 0; });
  ASSERT_GT(ended.Pid(), 0);
  ended.Wait();
  const std::string prefix = ".quillvane-save-";
  const std::string ownPid = std::to_string(getpid()), endedPid = std::to_string(ended.Pid());
  struct Case {
    std::string name;
    bool locked;
    bool removed;
  };
  const Case cases[] = {
      {prefix + ownPid + "-1", false, false},   // a running process may still rename it
      {prefix + endedPid + "-1", true, false},  // someone holds it
      {prefix + endedPid + "-2", false, true},
      {"KEEP.QLV", false, false},
  };
  std::vector<FileHandle> locks;
  for (const Case& c : cases) {
    WriteBytes(c.name, RecordBytes(10, 8));
    if (!c.locked) continue;
    locks.emplace_back(open(c.name.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(locks.back().Fd, LOCK_EX | LOCK_NB), 0);
  }

  RemoveStaleScratchFiles(".");
  for (const Case& c : cases) EXPECT_EQ(fs::exists(c.name), !c.removed) << c.name;
  // Once its lock is let go, the ended process's file goes too.
  locks.clear();
  RemoveStaleScratchFiles(".");
  for (const Case& c : cases) EXPECT_EQ(fs::exists(c.name), !c.removed && !c.locked) << c.name;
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
