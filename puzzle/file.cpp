// Puzzle files: opening, reading, locking, creating, checking and renaming
// them. Saving is in file_save.cpp.
//
// A record is always read into a scratch buffer first and only copied into
// the caller's record once it has been read whole and found trustworthy.
#include "puzzle/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "puzzle/file_io.h"

namespace {

// Opens a puzzle file for reading and writing, as the program always does
// (or for reading only, `access` O_RDONLY), and reads its first record into
// `scratch`. On Ok `fd` is the open file.
PuzzleAccess OpenAndRead(const std::string& path, int& fd, PuzzleRecord& scratch, int access = O_RDWR) {
  fd = -1;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return PuzzleAccess::CannotOpen;
  // Opening for writing fails on a read-only file, whoever asks.
  if (access != O_RDONLY && ReadOnlyAttribute(path)) return PuzzleAccess::CannotOpen;
  // Without blocking: the name may have become a FIFO since the stat.
  const int opened = open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (opened < 0) return PuzzleAccess::CannotOpen;
  uint8_t bytes[RecordSize];
  PuzzleAccess result = PuzzleAccess::Ok;
  if (fstat(opened, &info) != 0 || !S_ISREG(info.st_mode))
    result = PuzzleAccess::CannotOpen;
  else if (info.st_size < RecordSize)
    result = PuzzleAccess::NotAPuzzle;
  else if (!ReadWholeAt(opened, bytes, RecordSize, 0))
    result = PuzzleAccess::CannotOpen;
  if (result == PuzzleAccess::Ok) {
    DecodeRecord(bytes, scratch);
    if (!RecordSizeValid(scratch)) result = PuzzleAccess::NotAPuzzle;
  }
  if (result != PuzzleAccess::Ok) {
    close(opened);
    return result;
  }
  fd = opened;
  return PuzzleAccess::Ok;
}

enum class Locking { Locked, Ours, InUse, Replaced };

// Locks an open puzzle file. The file the program already holds needs no
// second lock (a second lock of it would fail against our own).
Locking LockOpened(int fd, const std::string& path, const PuzzleFile& current) {
  if (SameFile(fd, current.Handle.Fd)) return Locking::Ours;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Locking::InUse;
    // A file system without locks: the file is used unlocked.
  }
  // Another run's save may have put a new file in its place between our
  // open and our lock; that one is the puzzle now.
  return SameFile(fd, path) ? Locking::Locked : Locking::Replaced;
}

// Opens, reads and locks. On Ok `fd` is the file, locked (or the current
// file's twin when `ours` is set).
PuzzleAccess OpenLocked(const std::string& name, const PuzzleFile& current, int& fd, bool& ours,
                        PuzzleRecord& scratch) {
  const std::string path = ResolveDosName(name);
  for (int attempt = 0; attempt < 10; ++attempt) {
    const PuzzleAccess access = OpenAndRead(path, fd, scratch);
    if (access != PuzzleAccess::Ok) return access;
    const Locking lock = LockOpened(fd, path, current);
    if (lock == Locking::Locked || lock == Locking::Ours) {
      ours = lock == Locking::Ours;
      return PuzzleAccess::Ok;
    }
    close(fd);
    fd = -1;
    if (lock == Locking::InUse) return PuzzleAccess::InUse;
  }
  return PuzzleAccess::InUse;
}

}  // namespace

FileHandle::FileHandle(FileHandle&& other) noexcept : Fd(other.Fd) { other.Fd = -1; }

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    Reset(other.Fd);
    other.Fd = -1;
  }
  return *this;
}

FileHandle::~FileHandle() { Reset(); }

void FileHandle::Reset(int fd) {
  if (Fd >= 0 && Fd != fd) close(Fd);
  Fd = fd;
}

PuzzleAccess ValidatePuzzle(const std::string& name, const PuzzleFile& current) {
  PuzzleRecord scratch;
  int fd = -1;
  bool ours = false;
  const PuzzleAccess access = OpenLocked(name, current, fd, ours, scratch);
  if (fd >= 0) close(fd);  // a lock of its own goes with it
  return access;
}

PuzzleAccess LoadPuzzle(PuzzleFile& file, const std::string& name, PuzzleRecord& record) {
  PuzzleRecord scratch;
  int fd = -1;
  bool ours = false;
  const PuzzleAccess access = OpenLocked(name, file, fd, ours, scratch);
  if (access != PuzzleAccess::Ok) return access;
  if (ours) {
    close(fd);  // the file already held keeps the lock
  } else {
    file.Handle.Reset(fd);
  }
  file.Name = name;
  file.Bound = true;
  record = scratch;
  return PuzzleAccess::Ok;
}

void ReleasePuzzle(PuzzleFile& file) { file.Handle.Reset(); }

bool CreatePuzzle(PuzzleFile& file, const std::string& name) {
  const std::string path = ResolveDosName(name);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) return false;
  struct stat info {};
  // Emptied only once it is ours: a puzzle another run holds is left alone.
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  const Locking lock = regular ? LockOpened(fd, path, file) : Locking::InUse;
  if ((lock != Locking::Locked && lock != Locking::Ours) || ftruncate(fd, 0) != 0) {
    close(fd);
    return false;
  }
  file.Handle.Reset(fd);
  file.Name = name;
  file.Bound = true;
  return true;
}

bool ReadPuzzleForPrinting(const std::string& name, PuzzleRecord& record) {
  PuzzleRecord scratch;
  int fd = -1;
  if (OpenAndRead(ResolveDosName(name), fd, scratch) != PuzzleAccess::Ok) return false;
  close(fd);
  record = scratch;
  return true;
}

PuzzleAccess ReadPuzzleFile(const std::string& path, PuzzleRecord& record) {
  PuzzleRecord scratch;
  int fd = -1;
  const PuzzleAccess access = OpenAndRead(path, fd, scratch, O_RDONLY);
  if (access != PuzzleAccess::Ok) return access;
  close(fd);
  record = scratch;
  return PuzzleAccess::Ok;
}

std::string DisplayName(const std::string& name) {
  return name.size() <= 4 ? std::string() : name.substr(0, name.size() - 4);
}

std::string RenamedName(const std::string& name, const std::string& extension) {
  return (DisplayName(name) + extension).substr(0, 12);
}

bool RenamePuzzle(const std::string& name, const std::string& extension, std::string& newName) {
  const std::string target = RenamedName(name, extension);
  if (!RenameFile(ResolveDosName(name), target)) return false;
  newName = target;
  return true;
}

bool ValidBaseName(const std::string& base) {
  if (base.find('.') != std::string::npos) return false;
  for (char c : base)
    if (c >= 'a' && c <= 'z') return false;
  return FitsEightThree(base);
}
