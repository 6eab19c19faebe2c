// JPZ acrostic written for the Crossword Nexus solver, XWord and kotwords:
// the quotation grid in the top rows exactly as the puzzle has it (its
// squares numbered, the clue letter in the top-right corner), a row of void
// cells, then one row per answer: its label in a clue cell and one cell per
// letter carrying the number of the quotation square it shares, which is how
// the readers link the two. Each answer is a <word> of its cells, and a
// [QUOTE] word lists the quotation's squares.
#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

#include "interchange/formats.h"

namespace {

// Id of the quotation word, kept clear of the answer words, which take ids 1, 2 and so on in clue
// order. The clue list points at words by these ids.
constexpr int QuoteWord = 1000;

// Appends a <cell> at 1-based x, y for the caller to type. Callers append every position of every
// row exactly once, row by row.
pugi::xml_node Cell(pugi::xml_node grid, int x, int y) {
  pugi::xml_node cell = grid.append_child("cell");
  cell.append_attribute("x") = x;
  cell.append_attribute("y") = y;
  return cell;
}

// Adds one <cells> child naming a single cell. A word is built as one such child per letter rather
// than as an x-y range.
void WordCell(pugi::xml_node word, int x, int y) {
  pugi::xml_node cells = word.append_child("cells");
  cells.append_attribute("x") = x;
  cells.append_attribute("y") = y;
}

}  // namespace

std::string WriteJpz(const InterchangeAcrostic& acrostic) {
  const std::vector<std::string> labels = SquareLabels(acrostic);
  const std::string letters = QuotationLetters(acrostic);
  size_t longest = 0;
  for (const InterchangeClue& clue : acrostic.Clues) longest = std::max(longest, clue.Squares.size());
  // The width must hold the quotation and also each answer row, which is one label cell plus one
  // cell per letter. A 20-column quotation with a longest answer of 23 letters gives width 24.
  const int width = std::max(acrostic.Columns, static_cast<int>(longest) + 1);
  // Row Rows + 1 is the void separator, so answers start two rows below the quotation's last row.
  // The height counts the quotation, that row and one row per clue, so the last answer row is
  // exactly `height`.
  const int answersTop = acrostic.Rows + 2;
  const int height = acrostic.Rows + 1 + static_cast<int>(acrostic.Clues.size());

  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  // These settings configure a solver's colours, completion message and buttons. The puzzle itself
  // is the rectangular-puzzle below.
  pugi::xml_node applet = doc.append_child("crossword-compiler-applet");
  applet.append_attribute("xmlns") = "http://crossword.info/xml/crossword-compiler-applet";
  pugi::xml_node settings = applet.append_child("applet-settings");
  settings.append_attribute("cursor-color") = "#00B100";
  settings.append_attribute("selected-cells-color") = "#80FF80";
  pugi::xml_node completion = settings.append_child("completion");
  completion.append_attribute("only-if-correct") = "true";
  completion.text() = "HOORAY!";
  pugi::xml_node actions = settings.append_child("actions");
  actions.append_attribute("buttons-layout") = "left";
  for (const auto& [name, label] : {std::pair{"reveal-word", "Reveal Word"}, {"reveal-letter", "Reveal"},
                                    {"check", "Check"}, {"solution", "Solution"}, {"pencil", "Pencil"}})
    actions.append_child(name).append_attribute("label") = label;

  pugi::xml_node puzzle = applet.append_child("rectangular-puzzle");
  puzzle.append_attribute("xmlns") = "http://crossword.info/xml/rectangular-puzzle";
  puzzle.append_attribute("alphabet") = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  pugi::xml_node metadata = puzzle.append_child("metadata");
  metadata.append_child("title").text() = acrostic.Title.c_str();
  pugi::xml_node body = puzzle.append_child("acrostic");
  pugi::xml_node grid = body.append_child("grid");
  grid.append_attribute("width") = width;
  grid.append_attribute("height") = height;
  pugi::xml_node look = grid.append_child("grid-look");
  look.append_attribute("numbering-scheme") = "normal";

  std::vector<std::pair<int, int>> quote;  // the quotation's letter squares, x and y from 1
  for (int y = 1; y <= acrostic.Rows; ++y) {
    // Quotation rows are padded to the full width with void cells, so columns past the quotation's
    // own width hold no square.
    for (int x = 1; x <= width; ++x) {
      pugi::xml_node cell = Cell(grid, x, y);
      const char square = x <= acrostic.Columns ? acrostic.Grid[static_cast<size_t>((y - 1) * acrostic.Columns + x - 1)] : '.';
      if (square == '.') {
        cell.append_attribute("type") = "void";
      } else if (square < 'A' || square > 'Z') {
        cell.append_attribute("type") = "block";
      } else {
        const size_t index = quote.size();
        quote.emplace_back(x, y);
        cell.append_attribute("solution") = std::string(1, square).c_str();
        // The number is the square's 1-based place among the letter squares, the same numbering
        // clues use in Squares. Readers map answer cells back to quotation squares through it.
        cell.append_attribute("number") = static_cast<int>(index) + 1;
        if (!labels[index].empty()) cell.append_attribute("top-right-number") = labels[index].c_str();
        if (index < acrostic.Player.size() && acrostic.Player[index] != ' ')
          cell.append_attribute("solve-state") = std::string(1, acrostic.Player[index]).c_str();
      }
    }
  }
  // A row of void cells ends the quotation for a reader that scans down until a row holds no
  // square.
  for (int x = 1; x <= width; ++x) Cell(grid, x, acrostic.Rows + 1).append_attribute("type") = "void";
  for (size_t c = 0; c < acrostic.Clues.size(); ++c) {
    const InterchangeClue& clue = acrostic.Clues[c];
    const int y = answersTop + static_cast<int>(c);
    // Column 1 of each answer row carries the clue label as a clue cell. Letters start at column
    // 2, so letter k (counted from 0) sits at x = k + 2.
    pugi::xml_node label = Cell(grid, 1, y);
    label.append_attribute("type") = "clue";
    label.append_attribute("solution") = clue.Label.c_str();
    for (int x = 2; x <= width; ++x) {
      pugi::xml_node cell = Cell(grid, x, y);
      const size_t k = static_cast<size_t>(x - 2);
      if (k >= clue.Squares.size()) {
        cell.append_attribute("type") = "void";
        continue;
      }
      // Each answer cell copies the letter and number of the quotation square it shares, so each
      // used number appears once in the quotation and again in an answer row. The player's letter
      // for that square is repeated too.
      const size_t index = static_cast<size_t>(clue.Squares[k] - 1);
      cell.append_attribute("solution") = std::string(1, letters[index]).c_str();
      cell.append_attribute("number") = clue.Squares[k];
      if (index < acrostic.Player.size() && acrostic.Player[index] != ' ')
        cell.append_attribute("solve-state") = std::string(1, acrostic.Player[index]).c_str();
    }
  }

  // Word ids follow clue order as c + 1, the same value the clues below use to point at their
  // words.
  for (size_t c = 0; c < acrostic.Clues.size(); ++c) {
    pugi::xml_node word = body.append_child("word");
    word.append_attribute("id") = static_cast<int>(c) + 1;
    for (size_t k = 0; k < acrostic.Clues[c].Squares.size(); ++k)
      WordCell(word, static_cast<int>(k) + 2, answersTop + static_cast<int>(c));
  }
  // The quotation word lists the letter squares in reading order from `quote`, which gives a
  // solver a path through the quotation.
  pugi::xml_node quoteWord = body.append_child("word");
  quoteWord.append_attribute("id") = QuoteWord;
  for (const auto& [x, y] : quote) WordCell(quoteWord, x, y);

  pugi::xml_node clues = body.append_child("clues");
  clues.append_attribute("ordering") = "normal";
  clues.append_child("title").append_child("b").text() = "Clues";
  for (size_t c = 0; c < acrostic.Clues.size(); ++c) {
    pugi::xml_node clue = clues.append_child("clue");
    clue.append_attribute("word") = static_cast<int>(c) + 1;
    clue.append_attribute("number") = acrostic.Clues[c].Label.c_str();
    clue.text() = acrostic.Clues[c].Text.c_str();
  }
  // The closing clue has an empty number and the text [QUOTE]. ReadJpz skips it because
  // IsQuotationClue matches that text.
  pugi::xml_node quoteClue = clues.append_child("clue");
  quoteClue.append_attribute("word") = QuoteWord;
  quoteClue.append_attribute("number") = "";
  quoteClue.text() = "[QUOTE]";

  std::ostringstream out;
  // Saved as UTF-8 with one space per indent level into a string stream, whose text is returned.
  doc.save(out, " ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}
