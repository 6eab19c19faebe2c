// The exports number the quotation's squares and letter them exactly as the
// printed numbered grid does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "interchange/formats.h"
#include "printutil/grid_page.h"
#include "puzzle/file.h"
#include "tests/printutil/page_fixture.h"
#include "tests/support/puzzle_files.h"

namespace {

struct Printed {
  // Indexed [column][row] from 1 as in the record; zero where the printed page showed no number or
  // letter.
  int number[MaxColumns + 1][MaxRows + 1] = {};
  char letter[MaxColumns + 1][MaxRows + 1] = {};
};

Printed PrintedGrid(const PuzzleRecord& p) {
  // Runs the grid page for page 1 under a printer profile and reads the numbers it left in
  // Printing.SquareNumbers while run is still alive; a letter is taken only for squares linked
  // above BlackLink.
  Printed printed;
  printfixture::PageRun run(Qlv2hpljProfile, p);
  GridPage(1);
  for (int c = 1; c <= p.Columns; ++c)
    for (int r = 1; r <= p.Rows; ++r) {
      printed.number[c][r] = Printing.SquareNumbers[c][r];
      if (p.CellLinks[c][r] > BlackLink) printed.letter[c][r] = GridClueLetter(p.CellLinks[c][r]);
    }
  return printed;
}

std::vector<PuzzleRecord> Puzzles() {
  // A built full puzzle and the sample file WILDE.QLV; a failed read is reported, but its record
  // is still tested.
  std::vector<PuzzleRecord> puzzles{testpuzzles::FullPuzzle()};
  PuzzleRecord wilde;
  EXPECT_EQ(ReadPuzzleFile(std::string(QUILL_SOURCE_DIR) + "/samples/WILDE.QLV", wilde), PuzzleAccess::Ok);
  puzzles.push_back(wilde);
  return puzzles;
}

TEST(ExportNumbering, IpuzSquaresAsThePrintedGrid) {
  for (const PuzzleRecord& p : Puzzles()) {
    const Printed printed = PrintedGrid(p);
    InterchangeAcrostic acrostic;
    std::string error;
    ASSERT_TRUE(AcrosticFromRecord(p, "T", acrostic, error)) << error;
    const nlohmann::json file = nlohmann::json::parse(WriteIpuz(acrostic));
    for (int c = 1; c <= p.Columns; ++c)
      for (int r = 1; r <= p.Rows; ++r) {
        // The IPUZ puzzle array is row-major and counts from 0, so square (c, r) is [r - 1][c -
        // 1].
        const nlohmann::json& cell = file["puzzle"][r - 1][c - 1];
        if (p.SolutionGrid[c][r] == BlackSquare) {
          EXPECT_EQ(cell, "#");
          continue;
        }
        // A letter square is either a bare number or an object whose cell field holds the number
        // and whose style mark TR holds the clue letter.
        const int number = cell.is_object() ? cell["cell"].get<int>() : cell.get<int>();
        EXPECT_EQ(number, printed.number[c][r]) << c << "," << r;
        if (printed.letter[c][r] != 0) {
          EXPECT_EQ(cell["style"]["mark"]["TR"], std::string(1, printed.letter[c][r])) << c << "," << r;
        }
      }
  }
}

TEST(ExportNumbering, JpzQuotationAndAnswerCellsAsThePrintedGrid) {
  for (const PuzzleRecord& p : Puzzles()) {
    const Printed printed = PrintedGrid(p);
    InterchangeAcrostic acrostic;
    std::string error;
    ASSERT_TRUE(AcrosticFromRecord(p, "T", acrostic, error)) << error;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(WriteJpz(acrostic).c_str()));
    const pugi::xml_node grid = doc.child("crossword-compiler-applet").child("rectangular-puzzle").child("acrostic").child("grid");
    std::map<std::pair<int, int>, pugi::xml_node> cells;
    for (pugi::xml_node cell : grid.children("cell"))
      cells[{cell.attribute("x").as_int(), cell.attribute("y").as_int()}] = cell;
    for (int c = 1; c <= p.Columns; ++c)
      for (int r = 1; r <= p.Rows; ++r) {
        // operator[] gives an empty node for a cell the file lacks; its attributes read as 0 and
        // "", so a missing cell fails the comparison.
        const pugi::xml_node cell = cells[{c, r}];
        if (p.SolutionGrid[c][r] == BlackSquare) {
          EXPECT_STREQ(cell.attribute("type").value(), "block");
          continue;
        }
        EXPECT_EQ(cell.attribute("number").as_int(), printed.number[c][r]) << c << "," << r;
        EXPECT_EQ(cell.attribute("top-right-number").value(),
                  printed.letter[c][r] ? std::string(1, printed.letter[c][r]) : std::string());
      }
    // Answer k's cells, in the row below the quotation and its spacer, carry
    // the printed number of the square each letter uses.
    for (int clue = 1; clue <= ClueCount(p); ++clue)
      for (int position = 1; position <= AnswerLength(p, clue); ++position) {
        // A reference packs column * 100 + row. Answer cells sit one column in, past the
        // clue-letter cell, at row Rows + 1 + clue: with 8 rows, clue 1's answer is in row 10.
        const int reference = AnswerEntry(p, AnswerIndex(position, clue));
        const pugi::xml_node cell = cells[{position + 1, p.Rows + 1 + clue}];
        EXPECT_EQ(cell.attribute("number").as_int(), printed.number[reference / 100][reference % 100]);
        EXPECT_EQ(cell.attribute("solution").value(), std::string(1, static_cast<char>(p.SolutionGrid[reference / 100][reference % 100])));
      }
  }
}

}  // namespace
