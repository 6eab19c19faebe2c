// make_puzzle: builds a finished puzzle file from a plain-text description.
//
//   make_puzzle SOURCE.txt [FOLDER]
//
// writes NAME.QLV (NAME from the description) into FOLDER, or into the
// current folder. The description, one item a line (blank lines and lines
// starting with '#' are skipped):
//
//   name: WILDE                      base name, 1 to 8 of A-Z 0-9 @!#$%&'()+-[\]^_
//   acrostic: WILDE EARNEST          what the answers' first letters spell
//   quotation: The truth is rarely   the quotation; further lines are joined on
//   quotation: pure and never simple.
//   clue: WALRUS | Tusked sea mammal of the Arctic
//
// One clue line per letter of the acrostic, in order. Letters of the
// quotation are kept in upper case, blanks and dashes separate words, other
// characters are dropped. The quotation is laid into the grid row by row
// from the first square, a black square between words and black squares
// behind it; the grid has the fewest rows (8 to 12) at which the quotation
// fits in 10 to 31 columns. Every answer letter takes a square of the same
// letter, so the answers must use up the quotation's letters exactly.
//
// Anything that would make an unsound puzzle is refused with a message and
// exit status 1, and no file is written.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "puzzle/build.h"
#include "puzzle/check.h"
#include "puzzle/file.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_puzzle SOURCE.txt [FOLDER]\n");
    return 2;
  }
  const std::string sourceName = argv[1];
  std::ifstream in(sourceName, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make_puzzle: cannot read %s\n", sourceName.c_str());
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();

  AcrosticSource source;
  PuzzleRecord record;
  std::string error;
  if (!ParseAcrosticSource(text.str(), source, error) || !BuildAcrosticPuzzle(source, record, error)) {
    std::fprintf(stderr, "make_puzzle: %s: %s\n", sourceName.c_str(), error.c_str());
    return 1;
  }

  if (argc == 3 && chdir(argv[2]) != 0) {
    std::fprintf(stderr, "make_puzzle: cannot enter the folder %s\n", argv[2]);
    return 1;
  }
  const std::string fileName = source.Name + ".QLV";
  PuzzleFile file;
  const bool written = CreatePuzzle(file, fileName) && WritePuzzle(file, record);
  ReleasePuzzle(file);
  PuzzleRecord check;
  PuzzleFile reread;
  if (!written || LoadPuzzle(reread, fileName, check) != PuzzleAccess::Ok) {
    std::fprintf(stderr, "make_puzzle: cannot write %s\n", fileName.c_str());
    return 1;
  }
  std::printf("%s: %d x %d grid, %d clues, acrostic %s\n", fileName.c_str(), record.Columns, record.Rows,
              ClueCount(record), AcrosticLetters(record).c_str());
  return 0;
}
