// ipuz acrostic read as GNOME Crosswords, Forkyz and kotwords write it. The
// clues' `cells` may count from 0 or from 1: the reading that keeps every
// clue on letter squares of the grid and spells each given answer wins.
#include <nlohmann/json.hpp>

#include "interchange/formats.h"
#include "interchange/text.h"

using Json = nlohmann::json;

namespace {

// A cell's value as text: a string, a number, or the "value"/"cell" of an
// object; empty for null.
std::string CellText(const Json& cell, const char* key) {
  // Integers become decimal text, so a label written as 12 reads as "12". An object is unwrapped
  // by `key` recursively. Anything else, such as null, a boolean, a fraction or an array, gives
  // empty text.
  if (cell.is_string()) return cell.get<std::string>();
  if (cell.is_number_integer()) return std::to_string(cell.get<long long>());
  if (cell.is_object() && cell.contains(key)) return CellText(cell[key], key);
  return {};
}

// Returns the entry at row y, column x. It returns null when the grid is not an array of arrays or
// the index runs past a short row or column. Callers treat null as no data, so a ragged or missing
// `puzzle` or `saved` grid is tolerated.
const Json* At(const Json& grid, int y, int x) {
  if (!grid.is_array() || y >= static_cast<int>(grid.size()) || !grid[static_cast<size_t>(y)].is_array()) return nullptr;
  const Json& row = grid[static_cast<size_t>(y)];
  if (x >= static_cast<int>(row.size())) return nullptr;
  return &row[static_cast<size_t>(x)];
}

// One clue as the file gives it. Cells keep the raw [x, y] pairs, not yet shifted by the counting
// base, because the base is known only after every clue has been tried under both readings.
struct FileClue {
  std::string Label, Text, Answer;
  std::vector<std::pair<long long, long long>> Cells;
};

// Names a clue in messages by its label, or by its 1-based place in the list when it has none;
// index 2 gives "clue 3".
std::string Name(const FileClue& clue, size_t index) {
  return "clue " + (clue.Label.empty() ? std::to_string(index + 1) : clue.Label);
}

// Whether the clues fit the grid with cells counted from `base`; the first
// misfit otherwise.
bool CluesFit(const std::vector<FileClue>& clues, int base, int width, int height, const std::string& grid,
              std::string& misfit) {
  for (size_t c = 0; c < clues.size(); ++c) {
    std::string spelled;
    for (size_t k = 0; k < clues[c].Cells.size(); ++k) {
      // Each cell is shifted by base before the bounds check. With base 1, the cell [1, 1] is the
      // top-left square and [0, 0] lies outside.
      const long long x = clues[c].Cells[k].first - base, y = clues[c].Cells[k].second - base;
      const std::string cell = "[" + std::to_string(clues[c].Cells[k].first) + ", " +
                               std::to_string(clues[c].Cells[k].second) + "]";
      if (x < 0 || y < 0 || x >= width || y >= height) {
        misfit = Name(clues[c], c) + " cell " + cell + " lies outside the grid";
        return false;
      }
      // Grid holds one character per square in reading order, so square (x, y) sits at y * width +
      // x. Only 'A' to 'Z' are letter squares.
      const char square = grid[static_cast<size_t>(y * width + x)];
      if (square < 'A' || square > 'Z') {
        misfit = Name(clues[c], c) + " cell " + cell + " is no letter square";
        return false;
      }
      spelled += square;
    }
    std::string answer, offending;
    // A clue without an answer is only checked for lying on letter squares. A given answer is
    // folded to A to Z first, so a lower-case or accented answer still matches the grid letters.
    // An answer that cannot be folded fails the fit.
    if (!clues[c].Answer.empty() && (!FoldWord(clues[c].Answer, answer, offending) || answer != spelled)) {
      misfit = Name(clues[c], c) + " spells " + spelled + ", not its answer " + clues[c].Answer;
      return false;
    }
  }
  return true;
}

// Accepts a [label, text] pair, a bare text, or an object with label (falling back to number),
// clue, answer and cells. Only the object form carries cells, so pair and text clues place no
// squares.
bool ReadClue(const Json& item, FileClue& clue, std::string& error) {
  if (item.is_array() && item.size() == 2) {
    clue.Label = CellText(item[0], "");
    clue.Text = CellText(item[1], "");
    return true;
  }
  if (item.is_string()) {
    clue.Text = item.get<std::string>();
    return true;
  }
  if (!item.is_object()) {
    error = "a clue is neither an object, a pair nor a text";
    return false;
  }
  clue.Label = CellText(item.value("label", Json()), "");
  if (clue.Label.empty()) clue.Label = CellText(item.value("number", Json()), "");
  clue.Text = CellText(item.value("clue", Json()), "");
  clue.Answer = CellText(item.value("answer", Json()), "");
  // A missing "cells" member defaults to an empty list and gives a clue with no squares. A "cells"
  // value that is present but not a list is an error.
  const Json cells = item.value("cells", Json::array());
  if (!cells.is_array()) {
    error = "the cells of clue " + clue.Label + " are no list";
    return false;
  }
  for (const Json& cell : cells) {
    // Members beyond the first two of a cell are ignored. Coordinates that are not whole numbers
    // reject the file rather than being rounded.
    if (!cell.is_array() || cell.size() < 2 || !cell[0].is_number_integer() || !cell[1].is_number_integer()) {
      error = "a cell of clue " + clue.Label + " is not a pair of whole numbers";
      return false;
    }
    clue.Cells.emplace_back(cell[0].get<long long>(), cell[1].get<long long>());
  }
  return true;
}

// The list of clues: "Clues" (or the one list there is).
const Json* ClueList(const Json& clues) {
  // Prefers a key "Clues" or one starting with "Clues:". Failing that, an object holding exactly
  // one member is taken, whatever its name. Anything else yields null.
  if (!clues.is_object()) return nullptr;
  for (auto it = clues.begin(); it != clues.end(); ++it) {
    const std::string& key = it.key();
    if (key == "Clues" || key.starts_with("Clues:")) return &it.value();
  }
  return clues.size() == 1 ? &clues.begin().value() : nullptr;
}

}  // namespace

bool ReadIpuz(const std::string& text, InterchangeAcrostic& acrostic, std::string& error) {
  std::string body = text;
  // Some writers wrap the object as ipuz( ... ).
  if (body.starts_with("ipuz(")) {
    // Keeps the text between "ipuz(" and the last ')'. With no ')', it keeps the rest of the text,
    // and parsing then decides whether that is readable.
    const size_t close = body.find_last_of(')');
    body = body.substr(5, close == std::string::npos || close < 5 ? std::string::npos : close - 5);
  }
  // Parsing without exceptions yields a discarded value on bad JSON, which becomes the message
  // below.
  const Json file = Json::parse(body, nullptr, false);
  if (file.is_discarded() || !file.is_object()) {
    error = "the file is not JSON";
    return false;
  }
  bool isAcrostic = false;
  // Kind is a list of URIs. Any entry starting with the acrostic URI counts, so suffixed forms
  // such as "#1" are accepted.
  for (const Json& kind : file.value("kind", Json::array()))
    if (kind.is_string() && kind.get<std::string>().starts_with("http://ipuz.org/acrostic")) isAcrostic = true;
  if (!isAcrostic) {
    error = "the file is no acrostic (its kind is not http://ipuz.org/acrostic)";
    return false;
  }
  const Json dimensions = file.value("dimensions", Json());
  if (!dimensions.is_object() || !dimensions.value("width", Json()).is_number_integer() ||
      !dimensions.value("height", Json()).is_number_integer()) {
    error = "the file gives no dimensions";
    return false;
  }
  const long long width = dimensions["width"].get<long long>(), height = dimensions["height"].get<long long>();
  if (width < 1 || height < 1) {
    error = "the grid has no squares";
    return false;
  }
  // The sizes are clamped to 1000 before narrowing to int, so an enormous dimension reaches
  // GridFits as 1000 rather than as a wrapped value.
  if (!GridFits(static_cast<int>(std::min(width, 1000LL)), static_cast<int>(std::min(height, 1000LL)), error))
    return false;
  // The block and empty markers default to "#" and "0" when absent. A solution cell equal to
  // either becomes a non-letter square.
  const std::string block = CellText(file.value("block", Json("#")), "");
  const std::string empty = CellText(file.value("empty", Json("0")), "");
  const Json& puzzle = file.contains("puzzle") ? file["puzzle"] : Json();
  const Json& solution = file.contains("solution") ? file["solution"] : Json();
  const Json& saved = file.contains("saved") ? file["saved"] : Json();
  // Only the solution is required. A missing puzzle or saved grid just makes At return null.
  if (!solution.is_array()) {
    error = "the file holds no solution";
    return false;
  }

  acrostic = InterchangeAcrostic{};
  acrostic.Title = RecordText(CellText(file.value("title", Json()), ""));
  acrostic.Columns = static_cast<int>(width);
  acrostic.Rows = static_cast<int>(height);
  for (int y = 0; y < acrostic.Rows; ++y) {
    for (int x = 0; x < acrostic.Columns; ++x) {
      const Json* shape = At(puzzle, y, x);
      const Json* answer = At(solution, y, x);
      const std::string value = answer == nullptr ? "" : CellText(*answer, "value");
      // A null in `puzzle` marks an omitted square and becomes '.'. An empty, block or
      // empty-marker solution, or a puzzle cell whose "cell" is the block marker, becomes '#'.
      // Neither adds to Player, so Player keeps one character per letter square.
      if ((shape != nullptr && shape->is_null()) || value.empty() || value == block || value == empty ||
          (shape != nullptr && CellText(*shape, "cell") == block)) {
        acrostic.Grid += (shape != nullptr && shape->is_null()) ? '.' : '#';
        continue;
      }
      std::string letter, offending;
      // Folding lets "a" or an accented letter stand for its capital. A value of several letters
      // fails here.
      if (!FoldWord(value, letter, offending) || letter.size() != 1) {
        error = "the solution at [" + std::to_string(x) + ", " + std::to_string(y) + "] is \"" + value +
                "\", not one letter A to Z";
        return false;
      }
      acrostic.Grid += letter;
      const Json* guess = At(saved, y, x);
      std::string played;
      // A missing, unfoldable or multi-letter saved entry counts as unplayed and is stored as a
      // space.
      if (guess == nullptr || !FoldWord(CellText(*guess, "value"), played, offending) || played.size() != 1)
        played = " ";
      acrostic.Player += played;
    }
  }

  const Json clueLists = file.value("clues", Json());
  const Json* list = ClueList(clueLists);
  if (list == nullptr || !list->is_array()) {
    error = "the file has no list of clues named Clues";
    return false;
  }
  std::vector<FileClue> clues;
  for (const Json& item : *list) {
    FileClue clue;
    if (!ReadClue(item, clue, error)) return false;
    // Quotation clues are dropped before fitting, so a [QUOTE] list over the whole grid is neither
    // checked as an answer nor turned into one.
    if (IsQuotationClue(clue.Label) || IsQuotationClue(clue.Text)) continue;
    clues.push_back(clue);
  }
  // Every clue is tried under both bases, and a base is used only if all clues fit it. A clue cell
  // [0, 2] can only be 0-based, since counted from 1 it would give x = -1.
  std::string misfit0, misfit1;
  const bool fits0 = CluesFit(clues, 0, acrostic.Columns, acrostic.Rows, acrostic.Grid, misfit0);
  const bool fits1 = CluesFit(clues, 1, acrostic.Columns, acrostic.Rows, acrostic.Grid, misfit1);
  if (!fits0 && !fits1) {
    error = "the clues' cells fit the grid neither counted from 0 (" + misfit0 + ") nor from 1 (" + misfit1 + ")";
    return false;
  }
  const int base = fits0 ? 0 : 1;  // both fit: 0, as libipuz and this program write
  // Square numbers: the letter squares in reading order.
  std::vector<int> number(acrostic.Grid.size(), 0);
  // n counts letter squares only, so the first letter square gets 1 even after blocks. Blocks and
  // voids keep 0.
  for (size_t i = 0, n = 0; i < acrostic.Grid.size(); ++i)
    if (acrostic.Grid[i] >= 'A' && acrostic.Grid[i] <= 'Z') number[i] = static_cast<int>(++n);
  for (const FileClue& clue : clues) {
    InterchangeClue entry{clue.Label, clue.Text, {}};
    // CluesFit has already shown that each cell, with this base, lies on a letter square, so each
    // lookup yields a number of at least 1.
    for (const auto& [x, y] : clue.Cells)
      entry.Squares.push_back(number[static_cast<size_t>((y - base) * acrostic.Columns + (x - base))]);
    acrostic.Clues.push_back(entry);
  }
  return true;
}
