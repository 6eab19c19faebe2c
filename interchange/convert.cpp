/*
 * Converts puzzle files between formats picked by their extension. QLV records are read and
 * written directly, and IPUZ, JPZ and APZ text is read through the interchange acrostic. Only IPUZ
 * and JPZ are written from that acrostic. Reading goes from path to format to record:
 * ReadAnyPuzzle first, then RecordFromAcrostic for text formats. Writing goes from record to bytes
 * in PuzzleFileBytes, then to WriteFileWhole. ConvertPuzzle chains the two, prefixes each error
 * with the file it concerns, and refuses to replace a QLV output that is open in the program.
 */
#include "interchange/convert.h"

#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "interchange/formats.h"
#include "puzzle/file.h"
#include "puzzle/file_io.h"

namespace {

// 16 MiB; larger files are refused before being read.
constexpr long long MaxFileSize = 16 << 20;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ReadText(const std::string& path, std::string& text, std::string& error) {
  struct stat info {};
  // A missing path and one that is not a regular file, such as a folder, get the same message.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "cannot read it (no such file)";
    return false;
  }
  if (info.st_size > MaxFileSize) {
    error = "it is " + std::to_string(info.st_size) + " bytes long, larger than any puzzle";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // A failed stream counts as an error only if it did not reach the end of the file.
  if (!in && !in.eof()) {
    error = "cannot read it";
    return false;
  }
  text = buffer.str();
  return true;
}

// The title a file's name gives: its name without the folder and extension.
std::string TitleOf(const std::string& path) {
  const std::string base = BaseOf(path);
  const size_t dot = base.find_last_of('.');
  // A name with no dot, or only a leading one such as ".hidden", is kept whole.
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

}  // namespace

PuzzleFormat FormatOfName(const std::string& path) {
  const std::string base = BaseOf(path);
  const size_t dot = base.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return PuzzleFormat::Unknown;
  // The extension is compared case-insensitively, so "X.IPUZ" is read as IPUZ.
  const std::string extension = Lower(base.substr(dot + 1));
  if (extension == "qlv") return PuzzleFormat::Qlv;
  if (extension == "ipuz") return PuzzleFormat::Ipuz;
  if (extension == "jpz") return PuzzleFormat::Jpz;
  if (extension == "apz") return PuzzleFormat::Apz;
  return PuzzleFormat::Unknown;
}

bool ReadAnyPuzzle(const std::string& path, PuzzleRecord& record, std::string& error) {
  const PuzzleFormat format = FormatOfName(path);
  if (format == PuzzleFormat::Qlv) {
    switch (ReadPuzzleFile(path, record)) {
      case PuzzleAccess::Ok: break;
      case PuzzleAccess::NotAPuzzle: error = "it is no puzzle file (short, or its grid size is out of range)"; return false;
      default: error = "cannot read it"; return false;
    }
    InterchangeAcrostic check;
    // A QLV record also goes through AcrosticFromRecord as a check, so a damaged record fails with
    // that function's message. The acrostic itself is thrown away.
    return AcrosticFromRecord(record, TitleOf(path), check, error);
  }
  std::string text;
  if (!ReadText(path, text, error)) return false;
  InterchangeAcrostic acrostic;
  // An unknown format sets the error inside a comma expression, which yields false.
  const bool read = format == PuzzleFormat::Ipuz  ? ReadIpuz(text, acrostic, error)
                    : format == PuzzleFormat::Jpz ? ReadJpz(text, acrostic, error)
                    : format == PuzzleFormat::Apz ? ReadApz(text, acrostic, error)
                                                  : (error = "its extension names no format", false);
  return read && RecordFromAcrostic(acrostic, record, error);
}

bool PuzzleFileBytes(const PuzzleRecord& record, PuzzleFormat format, const std::string& title, std::string& bytes,
                     std::string& error) {
  // QLV bytes are the encoded record, exactly RecordSize long; no invariant check is made on this
  // path.
  if (format == PuzzleFormat::Qlv) {
    uint8_t encoded[RecordSize];
    EncodeRecord(record, encoded);
    bytes.assign(reinterpret_cast<const char*>(encoded), RecordSize);
    return true;
  }
  if (format != PuzzleFormat::Ipuz && format != PuzzleFormat::Jpz) {
    error = format == PuzzleFormat::Apz ? "APZ files are read, not written" : "its extension names no format";
    return false;
  }
  InterchangeAcrostic acrostic;
  if (!AcrosticFromRecord(record, title, acrostic, error)) return false;
  bytes = format == PuzzleFormat::Ipuz ? WriteIpuz(acrostic) : WriteJpz(acrostic);
  return true;
}

bool ConvertPuzzle(const std::string& in, const std::string& out, bool replace, std::string& error) {
  PuzzleRecord record;
  std::string reason;
  if (!ReadAnyPuzzle(in, record, reason)) {
    error = in + ": " + reason;
    return false;
  }
  const PuzzleFormat format = FormatOfName(out);
  std::string bytes;
  if (!PuzzleFileBytes(record, format, TitleOf(in), bytes, reason)) {
    error = out + ": " + reason;
    return false;
  }
  // The in-use check applies only when replacing a QLV output. It runs after the bytes are built,
  // so errors about the input and format come first.
  if (format == PuzzleFormat::Qlv && replace && ValidatePuzzle(out) == PuzzleAccess::InUse) {
    error = out + ": it is open in QUILLVANE";
    return false;
  }
  if (!WriteFileWhole(out, bytes, replace, reason)) {
    error = out + ": " + reason;
    return false;
  }
  return true;
}
