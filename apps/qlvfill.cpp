// qlvfill: the answer finder from the command line.
//   qlvfill --quote TEXT --acrostic LETTERS [--seed N] [--time S] [--min N] [--max N]
//     prints one answer a line in clue order; exit 0, 1 when there is no
//     fill (why on standard error), 2 for bad arguments.
//   qlvfill [options] PUZZLE.QLV
//     fills the puzzle's open answers and saves it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "finder/builtin/word_list.h"
#include "finder/finder.h"
#include "puzzle/answer_fill.h"
#include "puzzle/file.h"

namespace {

const char* const Usage =
    "usage: qlvfill --quote TEXT --acrostic LETTERS [--seed N] [--time SECONDS] [--min N] [--max N]\n"
    "       qlvfill [--seed N] [--time SECONDS] [--min N] [--max N] PUZZLE.QLV\n";

int BadArguments(const std::string& why) {
  std::fprintf(stderr, "qlvfill: %s\n%s", why.c_str(), Usage);
  return 2;
}

// Accepts the text only if strtod consumed some of it, nothing is left after the number, and it
// lies in [low, high] inclusive. For example, "12x" fails, and "3.5" passes for 2..31 but becomes
// 3 when the caller casts it to int.
bool Number(const char* text, double low, double high, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == 0 && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  std::string quote, acrostic, puzzle;
  bool haveQuote = false, haveAcrostic = false;
  FillRequest request;
  // The default limit of 10 seconds holds unless a valid --time replaces it.
  request.TimeLimit = 10;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--help" || arg == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    }
    // Every "--" argument takes the next argument as its value, even if that value starts with
    // "-". A single-dash argument other than -h is taken as the puzzle name below.
    if (arg.rfind("--", 0) == 0) {
      if (a + 1 >= argc) return BadArguments(arg + " needs a value");
      const char* value = argv[++a];
      double number = 0;
      if (arg == "--quote") {
        quote = value;
        haveQuote = true;
      } else if (arg == "--acrostic") {
        acrostic = value;
        haveAcrostic = true;
      } else if (arg == "--seed" && Number(value, 0, 1e18, number)) {
        // Values up to 1e18 fit in uint64_t, and any fraction is dropped.
        request.Seed = static_cast<uint64_t>(number);
      } else if (arg == "--time" && Number(value, 0.001, 86400, number)) {
        request.TimeLimit = number;
      } else if (arg == "--min" && Number(value, 2, 31, number)) {
        request.MinLength = static_cast<int>(number);
      } else if (arg == "--max" && Number(value, 2, 31, number)) {
        request.MaxLength = static_cast<int>(number);
      } else {
        return BadArguments("bad option or value: " + arg + " " + value);
      }
    } else if (puzzle.empty()) {
      puzzle = arg;
    } else {
      return BadArguments("one puzzle file at most");
    }
  }
  // This is checked only after all arguments are read, so --min and --max may come in either
  // order.
  if (request.MinLength > request.MaxLength) return BadArguments("--min is above --max");
  // Only two shapes pass: no puzzle with both --quote and --acrostic, or a puzzle with neither.
  // For example, --quote alone gives true == true on the left and is refused.
  if (puzzle.empty() == !(haveQuote && haveAcrostic) || (!puzzle.empty() && (haveQuote || haveAcrostic)))
    return BadArguments("give --quote and --acrostic, or a puzzle file");

  std::string warning;
  // A warning from loading the word list is printed but does not stop the run. words must outlive
  // request, which keeps only its address.
  const WordList words = UserWordList(warning);
  if (!warning.empty()) std::fprintf(stderr, "qlvfill: %s\n", warning.c_str());
  request.Words = &words;

  PuzzleFile file;
  PuzzleRecord record;
  if (!puzzle.empty()) {
    // file stays open in this scope so that WritePuzzle can later save into the same puzzle.
    const PuzzleAccess access = LoadPuzzle(file, puzzle, record);
    if (access != PuzzleAccess::Ok) {
      std::fprintf(stderr, "qlvfill: %s: %s\n", puzzle.c_str(),
                   access == PuzzleAccess::InUse       ? "in use by another program"
                   : access == PuzzleAccess::NotAPuzzle ? "not a puzzle file"
                                                        : "cannot be opened for reading and writing");
      return 1;
    }
    // Answers already in the puzzle go to the finder as Fixed, so the fill has to agree with them.
    const RecordLetters letters = LettersOfRecord(record);
    if (letters.Acrostic.empty()) {
      std::fprintf(stderr, "qlvfill: %s: the puzzle has no acrostic yet\n", puzzle.c_str());
      return 1;
    }
    request.Letters = letters.Letters;
    request.Acrostic = letters.Acrostic;
    request.Fixed = letters.Answers;
  } else {
    request.Letters = quote;
    request.Acrostic = acrostic;
    // Checked only in quote mode. An acrostic such as "1 2" has no letters and is refused here,
    // after the request is filled in.
    if (LettersOf(acrostic).empty()) return BadArguments("the acrostic has no letters");
  }

  const FillResult result = FindFill(request);
  if (result.Reason != FillReason::Filled) {
    std::fprintf(stderr, "qlvfill: no fill: %s (%ld attempts)\n", result.Message.c_str(), result.Attempts);
    return 1;
  }
  // In quote mode the answers only go to standard output, and nothing is written.
  if (puzzle.empty()) {
    for (const std::string& answer : result.Answers) std::printf("%s\n", answer.c_str());
    return 0;
  }
  std::string error;
  // Answers are placed in the record in memory first. If that fails, the file is never written.
  if (!PlaceAnswers(record, result.Answers, error)) {
    std::fprintf(stderr, "qlvfill: %s: %s\n", puzzle.c_str(), error.c_str());
    return 1;
  }
  if (!WritePuzzle(file, record)) {
    std::fprintf(stderr, "qlvfill: %s: could not be saved; the file is as it was\n", puzzle.c_str());
    return 1;
  }
  // Answers are printed only after the save succeeds, so standard output lists them only when the
  // file holds them.
  for (const std::string& answer : result.Answers) std::printf("%s\n", answer.c_str());
  return 0;
}
