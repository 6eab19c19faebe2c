// Puzzle files: one record each, named BASENAME.QLV in the current folder.
//
// Every read treats the file as untrusted: a file that is short, unreadable
// or whose Rows or Columns are out of range is refused and the record in
// memory is left exactly as it was.
#pragma once

#include <string>

#include "puzzle/record.h"

// The program's one puzzle file variable: the name it is bound to.
struct PuzzleFile {
  std::string Name;
  bool Bound = false;
};

// Binds the file to the name and reads its record into `record`. A file that
// cannot be read whole or holds an untrustworthy record leaves both the record
// and the binding as they were, so a later save never writes one puzzle's
// record into another puzzle's file.
bool LoadPuzzle(PuzzleFile& file, const std::string& name, PuzzleRecord& record);
// Writes the record to the bound file, whole, replacing the old record. The
// old file stays intact until the new one is complete.
bool WritePuzzle(const PuzzleFile& file, const PuzzleRecord& record);
// Binds the file to a new name and creates (or empties) it.
bool CreatePuzzle(PuzzleFile& file, const std::string& name);
// Reads the named file into a scratch record: true when it can be read whole
// and its record is one the program can trust.
bool ValidatePuzzle(const std::string& name);
// Reads one record for the printer utilities; false when the file cannot be
// opened for reading and writing, is short, or holds an untrustworthy record.
bool ReadPuzzleForPrinting(const std::string& name, PuzzleRecord& record);

// The display name: the file name without its last four characters.
std::string DisplayName(const std::string& name);
// The name for a rename: the display name and the new extension, cut to 12.
std::string RenamedName(const std::string& name, const std::string& extension);
// Renames a puzzle file to the new extension; never replaces an existing file.
// On success newName holds the new name.
bool RenamePuzzle(const std::string& name, const std::string& extension, std::string& newName);

// True when a base name is 1 to 8 characters of the puzzle name set.
bool ValidBaseName(const std::string& base);
