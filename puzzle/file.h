// Puzzle files: one record each, named BASENAME.QLV in the current folder.
//
// Every read treats the file as untrusted: a file that is short, unreadable
// or whose Rows or Columns are out of range is refused and the record in
// memory is left exactly as it was.
//
// An open puzzle is held open for reading and writing, with an advisory lock
// (flock) on it, so that two runs of the program never overwrite each other's
// work. The lock goes with the file through every save.
#pragma once

#include <string>

#include "puzzle/record.h"

// An open file that closes itself, so that a puzzle's lock is never left
// behind by a forgotten descriptor. It moves; it is not copied.
struct FileHandle {
  int Fd = -1;
  FileHandle() = default;
  explicit FileHandle(int fd) : Fd(fd) {}
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  ~FileHandle();
  // Closes the file held and takes `fd` (-1: none).
  void Reset(int fd = -1);
};

// The program's one puzzle file variable: the name it is bound to and the
// open, locked file.
struct PuzzleFile {
  std::string Name;
  bool Bound = false;
  FileHandle Handle;  // the open file holding the lock
};

// What opening a puzzle file found.
enum class PuzzleAccess {
  Ok,
  CannotOpen,  // missing, unreadable, or not writable (the read-only attribute)
  NotAPuzzle,  // opened, but short or holding a record the program cannot trust
  InUse,       // another run of the program holds it
};

// Opens the named file for reading and writing, reads its record into a
// scratch record and sees whether it could be locked, then lets it go. The
// file `current` holds counts as free.
PuzzleAccess ValidatePuzzle(const std::string& name, const PuzzleFile& current = PuzzleFile{});
// Binds the file to the name, reads its record into `record` and keeps the
// file open and locked. Anything but Ok leaves the record and the binding as
// they were, so a later save never writes one puzzle's record into another
// puzzle's file.
PuzzleAccess LoadPuzzle(PuzzleFile& file, const std::string& name, PuzzleRecord& record);
// Writes the record to the bound file, whole, replacing the old record and
// keeping the bytes behind it. The old file stays intact until the new one is
// complete; a symbolic link stays a link and a file with several names keeps
// them all.
bool WritePuzzle(PuzzleFile& file, const PuzzleRecord& record);
// Binds the file to a new name, creates (or empties) it and locks it.
bool CreatePuzzle(PuzzleFile& file, const std::string& name);
// Closes the file and lets its lock go; the binding stays.
void ReleasePuzzle(PuzzleFile& file);
// Reads one record for the printer utilities; false when the file cannot be
// opened for reading and writing, is short, or holds an untrustworthy record.
bool ReadPuzzleForPrinting(const std::string& name, PuzzleRecord& record);

// Reads the record of a puzzle file at a path (no DOS name rules), opening
// it for reading only: Ok, CannotOpen or NotAPuzzle. The record is left as it
// was unless the whole record was read and can be trusted.
PuzzleAccess ReadPuzzleFile(const std::string& path, PuzzleRecord& record);

// Writes a whole file at a path the way a puzzle is saved: the bytes go to a
// scratch file beside it, synced, which then takes the name, so that a
// failure never leaves a partial file. An existing file (the one a symbolic
// link leads to) is replaced only when `replace` is true and keeps its
// permissions. On failure `error` says why (the file exists, or the system's
// reason) and no scratch file is left.
bool WriteFileWhole(const std::string& path, const std::string& bytes, bool replace, std::string& error);

// Removes the scratch files that interrupted saves left in a folder: those
// no running process holds.
void RemoveStaleScratchFiles(const std::string& folder);

// The display name: the file name without its last four characters.
std::string DisplayName(const std::string& name);
// The name for a rename: the display name and the new extension, cut to 12.
std::string RenamedName(const std::string& name, const std::string& extension);
// Renames a puzzle file to the new extension; never replaces an existing file.
// On success newName holds the new name.
bool RenamePuzzle(const std::string& name, const std::string& extension, std::string& newName);

// True when a base name is 1 to 8 upper-case characters of the name set.
bool ValidBaseName(const std::string& base);
