// Saving a puzzle file without ever tearing it.
//
// The new file is written unnamed (O_TMPFILE) beside the real file, with the
// old file's bytes behind the record carried across, synced, locked, given a
// scratch name and renamed over the old one, so that the lock goes with the
// puzzle. A file with several names (hard links) is rewritten in place
// instead, so that every name keeps seeing the puzzle.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/dos/dos.h"
#include "puzzle/file.h"
#include "puzzle/file_io.h"

namespace {

constexpr std::string_view ScratchPrefix = ".quillvane-save-";

std::string ScratchPath(const std::string& folder) {
  static unsigned counter = 0;
  return folder + "/" + std::string(ScratchPrefix) + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// The file a save must replace: the name's own file, or the file its
// symbolic links lead to. False for a link that leads nowhere.
bool SaveTarget(const std::string& path, std::string& target) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    target = path;
    return true;
  }
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return false;
  target = real;
  std::free(real);
  return true;
}

// Copies the old file's bytes behind the first record into the new file.
bool CopyTail(const std::string& oldPath, int to) {
  const int from = open(oldPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (from < 0) return errno == ENOENT;
  bool copied = true;
  uint8_t buffer[65536];
  for (off_t offset = RecordSize;;) {
    const ssize_t got = pread(from, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) copied = false;
    if (got <= 0) break;
    if (!WriteWholeAt(to, buffer, static_cast<size_t>(got), offset)) {
      copied = false;
      break;
    }
    offset += got;
  }
  close(from);
  return copied;
}

// Fills a new file: the bytes, the old file's tail behind the first record
// when `tail` is set, the old file's owner (where the system allows it) and
// permissions, synced to the disk.
bool FillNewFile(int fd, const uint8_t* bytes, size_t size, const std::string& target, const struct stat* old,
                 bool tail) {
  if (!WriteWholeAt(fd, bytes, size, 0)) return false;
  if (old != nullptr) {
    if (tail && !CopyTail(target, fd)) return false;
    if (fchown(fd, old->st_uid, old->st_gid) != 0 && errno != EPERM) return false;
    if (fchmod(fd, old->st_mode & 07777) != 0) return false;
  }
  return fsync(fd) == 0;
}

// Gives an unnamed file a scratch name in its folder.
bool NameUnnamed(int fd, const std::string& folder, std::string& scratchPath) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    scratchPath = ScratchPath(folder);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, scratchPath.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// The new file, complete, synced and locked, under a scratch name beside the
// target. Unnamed until it is complete where the system allows it; otherwise
// named from the start. Returns its descriptor, or -1.
int WriteScratch(const std::string& folder, const uint8_t* bytes, size_t size, const std::string& target,
                 const struct stat* old, bool tail, std::string& scratchPath) {
  int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd >= 0) {
    flock(fd, LOCK_EX | LOCK_NB);  // a new file: nobody else can hold it
    if (FillNewFile(fd, bytes, size, target, old, tail) && NameUnnamed(fd, folder, scratchPath)) return fd;
    close(fd);
    // A system that cannot name an unnamed file: write a named one.
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    scratchPath = ScratchPath(folder);
    fd = open(scratchPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) break;
  }
  if (fd < 0) return -1;
  flock(fd, LOCK_EX | LOCK_NB);
  if (FillNewFile(fd, bytes, size, target, old, tail)) return fd;
  close(fd);
  unlink(scratchPath.c_str());
  return -1;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// A file with several names: the record is written over the old one in place.
bool WriteInPlace(PuzzleFile& file, const std::string& target, const uint8_t* bytes) {
  const bool held = SameFile(file.Handle.Fd, target);
  const int fd = held ? file.Handle.Fd : open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool written = WriteWholeAt(fd, bytes, RecordSize, 0) && fsync(fd) == 0;
  if (!held) close(fd);
  return written;
}

bool ProcessAlive(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

bool WritePuzzle(PuzzleFile& file, const PuzzleRecord& record) {
  if (!file.Bound || file.Name.empty()) return false;
  std::string target;
  if (!SaveTarget(ResolveDosName(file.Name), target)) return false;
  // A puzzle file the user has made read-only is not rewritten.
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && (!S_ISREG(old.st_mode) || ReadOnlyAttribute(target))) return false;

  uint8_t bytes[RecordSize];
  EncodeRecord(record, bytes);
  if (exists && old.st_nlink > 1) return WriteInPlace(file, target, bytes);

  const std::string folder = FolderOf(target);
  RemoveStaleScratchFiles(folder);
  std::string scratchPath;
  const int fd = WriteScratch(folder, bytes, RecordSize, target, exists ? &old : nullptr, true, scratchPath);
  if (fd < 0) return false;
  if (rename(scratchPath.c_str(), target.c_str()) != 0) {
    unlink(scratchPath.c_str());
    close(fd);
    return false;
  }
  SyncFolder(folder);
  // The new file is the puzzle now, and its lock the puzzle's lock.
  file.Handle.Reset(fd);
  return true;
}

bool WriteFileWhole(const std::string& path, const std::string& bytes, bool replace, std::string& error) {
  std::string target;
  if (!SaveTarget(path, target)) {
    error = "it is a symbolic link that leads nowhere";
    return false;
  }
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && !replace) {
    error = "it exists (--force replaces it)";
    return false;
  }
  if (exists && !S_ISREG(old.st_mode)) {
    error = "it is not an ordinary file";
    return false;
  }
  const std::string folder = FolderOf(target);
  RemoveStaleScratchFiles(folder);
  std::string scratchPath;
  errno = 0;
  const int fd = WriteScratch(folder, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), target,
                             exists ? &old : nullptr, false, scratchPath);
  if (fd < 0) {
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  // Without `replace` the scratch file takes the name only if nothing else
  // took it meanwhile: a link fails on an existing name, a rename would not.
  const bool placed = replace ? rename(scratchPath.c_str(), target.c_str()) == 0
                              : link(scratchPath.c_str(), target.c_str()) == 0;
  const int placeError = errno;
  if (!placed || !replace) unlink(scratchPath.c_str());
  close(fd);
  if (!placed) {
    error = placeError == EEXIST ? "it exists (--force replaces it)" : std::strerror(placeError);
    return false;
  }
  SyncFolder(folder);
  return true;
}

void RemoveStaleScratchFiles(const std::string& folder) {
  const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  DIR* dir = fdopendir(dirFd);
  if (dir == nullptr) {
    close(dirFd);
    return;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(ScratchPrefix)) continue;
    // The writer's process number follows the prefix; a writer that still
    // runs may be about to rename its file.
    const std::string rest(name.substr(ScratchPrefix.size()));
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    if (end == rest.c_str() || *end != '-' || pid <= 0 || pid > INT_MAX) continue;
    if (ProcessAlive(static_cast<pid_t>(pid))) continue;
    const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info {};
    // A scratch file whose lock can be taken belongs to nobody.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
      unlinkat(dirFd, entry->d_name, 0);
    close(fd);
  }
  closedir(dir);
}
