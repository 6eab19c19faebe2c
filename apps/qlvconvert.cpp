// qlvconvert: a puzzle from one file format into another, each chosen by the
// file's extension.
//   qlvconvert [--force] IN OUT
//     IN  .QLV, .ipuz, .jpz or .apz;  OUT  .QLV, .ipuz or .jpz
//     exit 0 done, 1 refused or failed (why on standard error), 2 bad
//     arguments (with the usage).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "interchange/convert.h"
#include "platform/dos/dos.h"

namespace {

const char* const Usage =
    "usage: qlvconvert [--force] IN OUT\n"
    "  converts a puzzle between the formats its files' extensions name:\n"
    "  IN  NAME.QLV, NAME.ipuz, NAME.jpz or NAME.apz\n"
    "  OUT NAME.QLV, NAME.ipuz or NAME.jpz (an existing OUT is replaced only with --force)\n";

int BadArguments(const std::string& why) {
  std::fprintf(stderr, "qlvconvert: %s\n%s", why.c_str(), Usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool force = false;
  std::vector<std::string> names;
  bool options = true;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (options && (arg == "--help" || arg == "-h")) {
      std::fputs(Usage, stdout);
      return 0;
    }
    if (options && arg == "--force") {
      force = true;
    } else if (options && arg == "--") {
      options = false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return BadArguments("unknown option " + arg);
    } else {
      names.push_back(arg);
    }
  }
  if (names.size() != 2) return BadArguments(names.size() < 2 ? "IN and OUT are needed" : "too many names");
  const PuzzleFormat in = FormatOfName(names[0]), out = FormatOfName(names[1]);
  if (in == PuzzleFormat::Unknown) return BadArguments(names[0] + ": not .QLV, .ipuz, .jpz or .apz");
  if (out == PuzzleFormat::Unknown || out == PuzzleFormat::Apz)
    return BadArguments(names[1] + ": not .QLV, .ipuz or .jpz" +
                        std::string(out == PuzzleFormat::Apz ? " (APZ files are read, not written)" : ""));
  std::string error;
  if (!ConvertPuzzle(names[0], names[1], force, error)) {
    std::fprintf(stderr, "qlvconvert: %s\n", error.c_str());
    return 1;
  }
  // QUILLVANE lists only 8.3 names: a longer one is written, and the user
  // told how to see it there.
  const std::string written = std::filesystem::path(names[1]).filename().string();
  if (out == PuzzleFormat::Qlv && !FitsEightThree(written))
    std::fprintf(stderr,
                 "qlvconvert: %s is written, but QUILLVANE lists only names of up to 8 letters or digits "
                 "(such as HAMLET.QLV): rename it to open it there\n",
                 written.c_str());
  return 0;
}
