// Converting a puzzle between files, the format chosen by each name's
// extension (.QLV, .ipuz, .jpz, .apz, in any case).
#pragma once

#include <string>

#include "puzzle/record.h"

enum class PuzzleFormat { Unknown, Qlv, Ipuz, Jpz, Apz };
PuzzleFormat FormatOfName(const std::string& path);

// Reads a puzzle file of any format into a record that keeps every
// invariant of the puzzle file.
bool ReadAnyPuzzle(const std::string& path, PuzzleRecord& record, std::string& error);
// The file's bytes for a record in a format that can be written (.QLV,
// .ipuz, .jpz), titled `title`.
bool PuzzleFileBytes(const PuzzleRecord& record, PuzzleFormat format, const std::string& title, std::string& bytes,
                     std::string& error);
// Reads `in` and writes `out` whole through a scratch file; an existing `out`
// is replaced only when `replace` is set.
bool ConvertPuzzle(const std::string& in, const std::string& out, bool replace, std::string& error);
