// Puzzle files: reading, writing, creating, checking and renaming them.
//
// A record is always read into a scratch buffer first and only copied into
// the caller's record once it has been read whole and found trustworthy.
// A save writes a complete new file beside the old one and then puts it in
// the old one's place, so a failed save never leaves a half-written puzzle.
#include "puzzle/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/dos.h"

namespace {

// Reads exactly `size` bytes from the start of an open file.
bool ReadWhole(int fd, uint8_t* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, buffer + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

bool WriteWhole(int fd, const uint8_t* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t put = write(fd, buffer + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// Opens the file a DOS name means and reads its first record into `scratch`,
// decoded. True only when a whole record was read and its size fields are
// ones the program can use as loop bounds.
bool ReadCheckedRecord(const std::string& name, int openFlags, PuzzleRecord& scratch) {
  const std::string path = ResolveDosName(name);
  // Opening for writing too fails on a read-only file, whoever asks.
  if ((openFlags & O_ACCMODE) != O_RDONLY && ReadOnlyAttribute(path)) return false;
  const int fd = open(path.c_str(), openFlags | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  uint8_t bytes[RecordSize];
  const bool whole = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ReadWhole(fd, bytes, RecordSize);
  close(fd);
  if (!whole) return false;
  DecodeRecord(bytes, scratch);
  return RecordSizeValid(scratch);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Creates a new, empty file in `folder` under a name that no puzzle search
// lists. Returns its descriptor and sets `path`, or -1.
int CreateScratchFile(const std::string& folder, std::string& path) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = folder + "/.quillvane-save-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool IsNameCharacter(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("@!#$%&'()+-[\\]^_").find(c) != std::string_view::npos;
}

}  // namespace

bool LoadPuzzle(PuzzleFile& file, const std::string& name, PuzzleRecord& record) {
  PuzzleRecord scratch;
  if (!ReadCheckedRecord(name, O_RDONLY, scratch)) return false;
  // Bound only once the record is in memory: a later save must never write
  // one puzzle's record into another puzzle's file.
  file.Name = name;
  file.Bound = true;
  record = scratch;
  return true;
}

bool WritePuzzle(const PuzzleFile& file, const PuzzleRecord& record) {
  if (!file.Bound || file.Name.empty()) return false;
  const std::string path = ResolveDosName(file.Name);
  // A puzzle file the user has made read-only is not rewritten.
  struct stat old {};
  const bool exists = stat(path.c_str(), &old) == 0;
  if (exists && (!S_ISREG(old.st_mode) || ReadOnlyAttribute(path))) return false;

  uint8_t bytes[RecordSize];
  EncodeRecord(record, bytes);

  const std::string folder = FolderOf(path);
  std::string scratchPath;
  const int fd = CreateScratchFile(folder, scratchPath);
  if (fd < 0) return false;
  bool written = WriteWhole(fd, bytes, RecordSize);
  if (written && exists) {
    // The new file takes the old one's owner (where the system allows it)
    // and its permissions.
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) written = false;
    if (written) written = fchmod(fd, old.st_mode & 07777) == 0;
  }
  if (written) written = fsync(fd) == 0;
  if (close(fd) != 0) written = false;
  if (written) written = rename(scratchPath.c_str(), path.c_str()) == 0;
  if (!written) {
    unlink(scratchPath.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool CreatePuzzle(PuzzleFile& file, const std::string& name) {
  const std::string path = ResolveDosName(name);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool closed = close(fd) == 0;
  file.Name = name;
  file.Bound = true;
  return closed;
}

bool ValidatePuzzle(const std::string& name) {
  PuzzleRecord scratch;
  return ReadCheckedRecord(name, O_RDONLY, scratch);
}

bool ReadPuzzleForPrinting(const std::string& name, PuzzleRecord& record) {
  PuzzleRecord scratch;
  if (!ReadCheckedRecord(name, O_RDWR, scratch)) return false;
  record = scratch;
  return true;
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
  if (base.empty() || base.size() > 8) return false;
  for (char c : base) {
    if (!IsNameCharacter(c)) return false;
  }
  return true;
}
