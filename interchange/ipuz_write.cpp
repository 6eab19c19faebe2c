// ipuz acrostic written for GNOME Crosswords (libipuz) and Forkyz: cells
// counted from 0, the square numbers in `puzzle` with the clue letter as the
// top-right mark, and a [QUOTE] clue over every letter square so that a
// crossword player can step through the quotation.
#include <nlohmann/json.hpp>

#include "interchange/formats.h"

using Json = nlohmann::ordered_json;

// Walks the grid once in reading order. It numbers the letter squares 1, 2 and so on, and records
// each one's 0-based position in `where`. That lets clues, which name squares by number, be turned
// back into [x, y] cells.
std::string WriteIpuz(const InterchangeAcrostic& acrostic) {
  const std::vector<std::string> labels = SquareLabels(acrostic);
  const std::string letters = QuotationLetters(acrostic);
  Json puzzle = Json::array(), solution = Json::array(), saved = Json::array();
  Json quote = Json::array();
  std::vector<std::pair<int, int>> where;  // square n - 1: its x and y
  bool played = false;
  for (int y = 0; y < acrostic.Rows; ++y) {
    Json puzzleRow = Json::array(), solutionRow = Json::array(), savedRow = Json::array();
    for (int x = 0; x < acrostic.Columns; ++x) {
      const char square = acrostic.Grid[static_cast<size_t>(y * acrostic.Columns + x)];
      if (square < 'A' || square > 'Z') {
        puzzleRow.push_back("#");
        solutionRow.push_back("#");
        savedRow.push_back("#");
        continue;
      }
      const size_t index = where.size();
      where.emplace_back(x, y);
      const int number = static_cast<int>(index) + 1;
      // A square without a clue letter is written as its bare number. A labelled one becomes an
      // object carrying the label as the top-right mark.
      if (labels[index].empty())
        puzzleRow.push_back(number);
      else
        puzzleRow.push_back({{"cell", number}, {"style", {{"mark", {{"TR", labels[index]}}}}}});
      solutionRow.push_back(std::string(1, square));
      // Player is indexed by square. A Player string that is too short counts as unplayed, and a
      // space is written as an empty string.
      const char player = index < acrostic.Player.size() ? acrostic.Player[index] : ' ';
      played = played || player != ' ';
      savedRow.push_back(player == ' ' ? "" : std::string(1, player));
      quote.push_back({x, y});
    }
    puzzle.push_back(puzzleRow);
    solution.push_back(solutionRow);
    saved.push_back(savedRow);
  }
  Json clues = Json::array();
  for (size_t c = 0; c < acrostic.Clues.size(); ++c) {
    const InterchangeClue& clue = acrostic.Clues[c];
    Json cells = Json::array();
    for (const int square : clue.Squares) {
      // square - 1 indexes `where`, so every clue square must lie between 1 and the number of
      // letter squares.
      const auto [x, y] = where[static_cast<size_t>(square - 1)];
      cells.push_back({x, y});
    }
    clues.push_back({{"number", static_cast<int>(c) + 1},
                     {"label", clue.Label},
                     {"clue", clue.Text},
                     {"answer", AnswerLetters(acrostic, clue)},
                     {"cells", cells}});
  }
  clues.push_back({{"label", "[QUOTE]"}, {"clue", "[QUOTE]"}, {"answer", letters}, {"cells", quote}});

  Json file;
  file["version"] = "http://ipuz.org/v2";
  file["kind"] = {"http://ipuz.org/acrostic#1"};
  file["origin"] = "QUILLVANE";
  file["title"] = acrostic.Title;
  file["block"] = "#";
  file["empty"] = "0";
  file["dimensions"] = {{"width", acrostic.Columns}, {"height", acrostic.Rows}};
  file["puzzle"] = puzzle;
  file["solution"] = solution;
  // The saved grid appears only when some square was played, so an unplayed puzzle has none.
  if (played) file["saved"] = saved;
  file["clues"] = {{"Clues", clues}};
  // ordered_json keeps keys in insertion order, so version and kind lead the file. dump(1) indents
  // by one space.
  return file.dump(1) + "\n";
}
