// JPZ acrostic read as the Crossword Nexus solver, XWord and kotwords write
// it. The quotation is the top of the grid, down to the first row of void
// cells; its letter squares carry their square numbers. An answer is a
// <word>; each of its cells carries the number of the quotation square whose
// letter it shares (a word may also list the quotation squares themselves).
#include <map>

#include "interchange/formats.h"
#include "interchange/text.h"
#include "interchange/xml.h"

namespace {

constexpr int MaxSide = 1000;  // larger grids are no acrostic anyone made

struct FileCell {
  char Kind = '.';  // '.' void or missing, '#' block or punctuation, 'L' letter
  char Letter = 0;
  std::string Number, Played;
};

// The text of an element and everything inside it (a clue may hold <i>).
std::string AllText(pugi::xml_node node) {
  // Walked in document order without recursion: a damaged file may nest
  // elements as deep as it is long.
  std::string text;
  pugi::xml_node n = node.first_child();
  while (n && n != node) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
    if (n.type() == pugi::node_element && n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != node && !n.next_sibling()) n = n.parent();
    if (n != node) n = n.next_sibling();
  }
  return text;
}

pugi::xml_node Named(pugi::xml_node root, const char* name) {
  return root.find_node([name](pugi::xml_node node) { return std::string_view(node.name()) == name; });
}

// A word's cells in order; "x"/"y" ranges such as 3-7 on the word itself or
// on its <cells>.
bool WordCells(pugi::xml_node word, std::vector<std::pair<int, int>>& cells) {
  auto add = [&cells](const char* xs, const char* ys) {
    auto range = [](std::string_view text, int& from, int& to) {
      const size_t dash = text.find('-');
      return WholeNumber(text.substr(0, dash), from) &&
             WholeNumber(dash == std::string_view::npos ? text : text.substr(dash + 1), to);
    };
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    if (!range(xs, x1, x2) || !range(ys, y1, y2)) return false;
    if (std::abs(x2 - x1) > MaxSide || std::abs(y2 - y1) > MaxSide) return false;
    for (int x = x1;; x += x2 >= x1 ? 1 : -1) {
      for (int y = y1;; y += y2 >= y1 ? 1 : -1) {
        cells.emplace_back(x, y);
        if (y == y2) break;
      }
      if (x == x2) break;
    }
    return true;
  };
  if (*word.attribute("x").value() != 0 && !add(word.attribute("x").value(), word.attribute("y").value()))
    return false;
  for (pugi::xml_node cell : word.children("cells"))
    if (!add(cell.attribute("x").value(), cell.attribute("y").value())) return false;
  return true;
}

}  // namespace

bool ReadJpz(const std::string& text, InterchangeAcrostic& acrostic, std::string& error) {
  pugi::xml_document doc;
  if (!ParseXml(text, doc, error)) return false;
  const pugi::xml_node puzzle = Named(doc, "rectangular-puzzle");
  if (!puzzle) {
    error = "the file holds no rectangular-puzzle";
    return false;
  }
  const pugi::xml_node body = puzzle.child("acrostic");
  if (!body) {
    error = "the file holds no acrostic (a crossword?)";
    return false;
  }
  const pugi::xml_node grid = body.child("grid");
  int width = 0, height = 0;
  if (!WholeNumber(grid.attribute("width").value(), width) || !WholeNumber(grid.attribute("height").value(), height) ||
      width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
    error = "the grid has no width and height it can have";
    return false;
  }
  std::vector<FileCell> cells(static_cast<size_t>(width * height));
  for (pugi::xml_node node : grid.children("cell")) {
    int x = 0, y = 0;
    if (!WholeNumber(node.attribute("x").value(), x) || !WholeNumber(node.attribute("y").value(), y) || x < 1 || y < 1 ||
        x > width || y > height) {
      error = "a cell lies outside the grid";
      return false;
    }
    FileCell& cell = cells[static_cast<size_t>((y - 1) * width + x - 1)];
    const std::string_view type = node.attribute("type").value();
    const std::string solution = node.attribute("solution").value();
    cell.Number = node.attribute("number").value();
    if (type == "void") {
      cell.Kind = '.';
    } else if (type == "block" || type == "clue" || solution.empty()) {
      cell.Kind = '#';
    } else {
      std::string letter, offending;
      if (!FoldWord(solution, letter, offending) || letter.size() != 1) {
        error = "the cell at " + std::to_string(x) + "," + std::to_string(y) + " holds \"" + solution +
                "\", not one letter A to Z";
        return false;
      }
      cell.Kind = 'L';
      cell.Letter = letter[0];
      std::string played;
      if (FoldWord(node.attribute("solve-state").value(), played, offending) && played.size() == 1)
        cell.Played = played;
    }
  }
  auto at = [&](int x, int y) -> const FileCell& { return cells[static_cast<size_t>((y - 1) * width + x - 1)]; };

  // The quotation: the rows above the first row without a square.
  int rows = 0;
  for (int y = 1; y <= height; ++y) {
    bool any = false;
    for (int x = 1; x <= width; ++x) any = any || at(x, y).Kind != '.';
    if (!any) break;
    rows = y;
  }
  int columns = 0;
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= width; ++x)
      if (at(x, y).Kind != '.') columns = std::max(columns, x);
  if (rows == 0) {
    error = "the grid holds no quotation";
    return false;
  }
  if (!GridFits(columns, rows, error)) return false;
  acrostic = InterchangeAcrostic{};
  acrostic.Title = AllText(puzzle.child("metadata").child("title"));
  acrostic.Columns = columns;
  acrostic.Rows = rows;
  std::map<std::string, int> squareOf;  // a square's number in the file: its number here
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= columns; ++x) {
      const FileCell& cell = at(x, y);
      acrostic.Grid += cell.Kind == 'L' ? cell.Letter : cell.Kind;
      if (cell.Kind != 'L') continue;
      acrostic.Player += cell.Played.empty() ? ' ' : cell.Played[0];
      if (cell.Number.empty() || !squareOf.emplace(cell.Number, static_cast<int>(squareOf.size()) + 1).second) {
        error = "the quotation square at " + std::to_string(x) + "," + std::to_string(y) +
                (cell.Number.empty() ? " has no number" : " has the number " + cell.Number + " of another square");
        return false;
      }
    }
  }
  const std::string letters = QuotationLetters(acrostic);

  std::map<std::string, pugi::xml_node> words;
  for (pugi::xml_node word : body.children("word")) words[word.attribute("id").value()] = word;
  for (pugi::xml_node list : body.children("clues")) {
    for (pugi::xml_node node : list.children("clue")) {
      InterchangeClue clue{node.attribute("number").value(), AllText(node), {}};
      if (IsQuotationClue(clue.Text)) continue;
      const std::string name = "clue " + clue.Label;
      const auto word = words.find(node.attribute("word").value());
      std::vector<std::pair<int, int>> places;
      if (word == words.end() || !WordCells(word->second, places)) {
        error = name + " has no word of cells";
        return false;
      }
      for (size_t k = 0; k < places.size(); ++k) {
        const auto [x, y] = places[k];
        if (x < 1 || y < 1 || x > width || y > height || at(x, y).Kind != 'L') {
          error = "letter " + std::to_string(k + 1) + " of " + name + " is no letter square";
          return false;
        }
        const auto square = squareOf.find(at(x, y).Number);
        if (square == squareOf.end()) {
          error = "letter " + std::to_string(k + 1) + " of " + name + " names no square of the quotation";
          return false;
        }
        if (letters[static_cast<size_t>(square->second - 1)] != at(x, y).Letter) {
          error = "letter " + std::to_string(k + 1) + " of " + name + " is " + at(x, y).Letter + ", but square " +
                  at(x, y).Number + " of the quotation holds " + letters[static_cast<size_t>(square->second - 1)];
          return false;
        }
        clue.Squares.push_back(square->second);
      }
      acrostic.Clues.push_back(clue);
    }
  }
  return true;
}
