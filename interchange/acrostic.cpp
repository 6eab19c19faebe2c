// The acrostic taken from a record and a record built from an acrostic.
#include "interchange/acrostic.h"

#include <map>

#include "interchange/text.h"
#include "puzzle/invariants.h"
#include "puzzle/layout.h"

namespace {

// Only uppercase ASCII counts as a letter here, so lowercase characters are treated as non-letters
// everywhere in this file.
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// For example, Count(1, "answer", "answers") gives "1 answer" and Count(3, ...) gives "3 answers".
std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The grid or the quotation laid into a cleared record.
bool LayGrid(const InterchangeAcrostic& acrostic, PuzzleRecord& record, std::string& error) {
  // GridFits checks only the upper bounds, so a file without a grid (0 by 0) passes.
  if (!GridFits(acrostic.Columns, acrostic.Rows, error)) return false;
  ClearRecord(record);
  // The grid is used only when its text holds exactly Columns*Rows characters; a 12 by 9 grid
  // needs 108.
  const bool hasGrid = acrostic.Columns > 0 && acrostic.Rows > 0 &&
                       acrostic.Grid.size() == static_cast<size_t>(acrostic.Columns * acrostic.Rows);
  // The grid is kept as it is only with at least 10 columns and 8 rows and no '.'. Any character
  // other than 'A'..'Z', such as '#', becomes a black square with BlackLink.
  if (hasGrid && acrostic.Columns >= 10 && acrostic.Rows >= 8 && acrostic.Grid.find('.') == std::string::npos) {
    // A puzzle's shape: kept square for square.
    record.Columns = static_cast<int16_t>(acrostic.Columns);
    record.Rows = static_cast<int16_t>(acrostic.Rows);
    for (int row = 1; row <= acrostic.Rows; ++row) {
      for (int col = 1; col <= acrostic.Columns; ++col) {
        // Grid is row-major from 0, while the record is indexed [col][row] from 1. For col 3, row
        // 2 of a 12-wide grid, the index is (2-1)*12+3-1 = 14.
        const char square = acrostic.Grid[static_cast<size_t>((row - 1) * acrostic.Columns + col - 1)];
        const bool letter = IsLetter(square);
        record.SolutionGrid[col][row] = letter ? static_cast<uint8_t>(square) : BlackSquare;
        record.CellLinks[col][row] = letter ? 0 : BlackLink;
      }
    }
    return true;
  }
  // Otherwise the quotation is laid out as the constructor lays out a typed
  // one: one square a letter, one black square a gap.
  std::string text = acrostic.Quotation;
  // A usable grid that fails the shape test still supplies the quotation: '.' is dropped,
  // non-letters become blanks, and leading and trailing blanks are trimmed. For example, ".AB#C."
  // gives "AB C".
  if (hasGrid) {
    text.clear();
    for (const char square : acrostic.Grid)
      if (square != '.') text += IsLetter(square) ? square : ' ';
    const size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  // An empty or all-blank quotation is refused before anything is laid out.
  if (text.empty()) {
    error = "the quotation has no letters";
    return false;
  }
  if (text.size() > static_cast<size_t>(MaxQuotation)) {
    error = "the quotation takes " + std::to_string(text.size()) + " squares; the largest grid has " +
            std::to_string(MaxQuotation);
    return false;
  }
  // typed is 1-based: typed[0] stays zero and typed[1..n] hold the characters, with the blanks for
  // gaps included.
  uint8_t typed[MaxQuotation + 1] = {};
  const int n = static_cast<int>(text.size());
  for (int k = 1; k <= n; ++k) typed[k] = static_cast<uint8_t>(text[static_cast<size_t>(k - 1)]);
  // The grid size is chosen from n, which counts the gaps as well as the letters.
  LayQuotation(record, typed, n, ChooseGridSize(n));
  return true;
}

// The answers checked against what a record can hold.
bool CheckClues(const InterchangeAcrostic& acrostic, size_t letters, std::string& error) {
  if (acrostic.Clues.size() > static_cast<size_t>(MaxClues)) {
    error = Count(acrostic.Clues.size(), "answer", "answers") + "; a puzzle has at most " +
            std::to_string(MaxClues);
    return false;
  }
  // labels maps each non-empty label to the first clue using it, for the duplicate message. users
  // maps each square to the clue that took it first.
  std::map<std::string, size_t> labels;
  std::map<int, size_t> users;
  for (size_t c = 0; c < acrostic.Clues.size(); ++c) {
    const InterchangeClue& clue = acrostic.Clues[c];
    // Clues without a label are named by their 1-based position in messages.
    const std::string name = "clue " + (clue.Label.empty() ? std::to_string(c + 1) : clue.Label);
    // Empty labels are never checked for duplicates.
    if (!clue.Label.empty() && !labels.emplace(clue.Label, c).second) {
      error = "the clue " + clue.Label + " is used twice (clues " + std::to_string(labels[clue.Label] + 1) +
              " and " + std::to_string(c + 1) + ")";
      return false;
    }
    if (clue.Squares.empty()) {
      error = name + " has no squares";
      return false;
    }
    if (clue.Squares.size() > static_cast<size_t>(MaxAnswerLength)) {
      error = "the answer to " + name + " has " + std::to_string(clue.Squares.size()) +
              " letters; an answer has at most " + std::to_string(MaxAnswerLength);
      return false;
    }
    for (size_t k = 0; k < clue.Squares.size(); ++k) {
      const int square = clue.Squares[k];
      // Square numbers count from 1 over the quotation's letters; with 5 letters, both 0 and 6 are
      // refused.
      if (square < 1 || static_cast<size_t>(square) > letters) {
        error = "letter " + std::to_string(k + 1) + " of " + name + " names square " + std::to_string(square) +
                ", but the quotation has " + Count(letters, "letter", "letters");
        return false;
      }
      // A square may serve only one answer letter, so a square repeated within one clue is refused
      // too.
      const auto [user, fresh] = users.emplace(square, c);
      if (!fresh) {
        const InterchangeClue& other = acrostic.Clues[user->second];
        error = "square " + std::to_string(square) + " is used by two answers (" +
                (other.Label.empty() ? std::to_string(user->second + 1) : other.Label) + " and " +
                (clue.Label.empty() ? std::to_string(c + 1) : clue.Label) + ")";
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool GridFits(int columns, int rows, std::string& error) {
  if (columns > MaxColumns) {
    error = "the grid is " + std::to_string(columns) + " squares wide; a puzzle's grid has at most " +
            std::to_string(MaxColumns) + " columns";
    return false;
  }
  if (rows > MaxRows) {
    error = "the grid is " + std::to_string(rows) + " squares tall; a puzzle's grid has at most " +
            std::to_string(MaxRows) + " rows";
    return false;
  }
  return true;
}

std::vector<std::string> SquareLabels(const InterchangeAcrostic& acrostic) {
  // Out-of-range squares are skipped. When two clues name one square, the later clue's label wins.
  std::vector<std::string> labels(QuotationLetters(acrostic).size());
  for (const InterchangeClue& clue : acrostic.Clues)
    for (const int square : clue.Squares)
      if (square >= 1 && static_cast<size_t>(square) <= labels.size()) labels[static_cast<size_t>(square - 1)] = clue.Label;
  return labels;
}

std::string AnswerLetters(const InterchangeAcrostic& acrostic, const InterchangeClue& clue) {
  // Squares outside the quotation are skipped, so the answer can be shorter than the clue's list
  // of squares.
  const std::string letters = QuotationLetters(acrostic);
  std::string answer;
  for (const int square : clue.Squares)
    if (square >= 1 && static_cast<size_t>(square) <= letters.size()) answer += letters[static_cast<size_t>(square - 1)];
  return answer;
}

std::string QuotationLetters(const InterchangeAcrostic& acrostic) {
  std::string letters;
  // With a grid (Columns > 0) the letters come from Grid, otherwise from Quotation. Non-letters
  // are dropped, so square n is the n-th letter.
  for (const char c : acrostic.Columns > 0 ? acrostic.Grid : acrostic.Quotation)
    if (IsLetter(c)) letters += c;
  return letters;
}

bool AcrosticFromRecord(const PuzzleRecord& record, const std::string& title, InterchangeAcrostic& acrostic,
                        std::string& error) {
  // The invariant check comes first, so a damaged record never reaches the reading below.
  const std::vector<std::string> problems = RecordInvariantProblems(record);
  if (!problems.empty()) {
    error = "the puzzle file is damaged: " + problems.front();
    return false;
  }
  acrostic = InterchangeAcrostic{};
  acrostic.Title = title;
  acrostic.Columns = record.Columns;
  acrostic.Rows = record.Rows;
  for (int row = 1; row <= record.Rows; ++row) {
    for (int col = 1; col <= record.Columns; ++col) {
      const uint8_t square = record.SolutionGrid[col][row];
      // Every square that is not black must hold 'A'..'Z'.
      if (square != BlackSquare && !IsLetter(static_cast<char>(square))) {
        error = "the puzzle file is damaged: square " + std::to_string(col) + "," + std::to_string(row) +
                " holds no letter";
        return false;
      }
      acrostic.Grid += square == BlackSquare ? '#' : static_cast<char>(square);
      if (square != BlackSquare) {
        // Player gets one character per letter square; any non-letter played value becomes a
        // blank.
        const char played = static_cast<char>(record.PlayerGrid[col][row]);
        acrostic.Player += IsLetter(played) ? played : ' ';
      }
    }
  }
  // Each answer square is given the number that NumberSquares assigns it, so the squares follow
  // the record's own numbering.
  const SquareNumbering numbering = NumberSquares(record);
  const int clues = ClueCount(record);
  for (int clue = 1; clue <= clues; ++clue) {
    InterchangeClue entry;
    entry.Label = std::string(1, ClueLabel(clue));
    entry.Text = TextFromRecord(ClueText(record, clue));
    const int length = AnswerLength(record, clue);
    for (int position = 1; position <= length; ++position) {
      int col = 0, row = 0;
      // col and row start at 0 and are filled with the grid position of the answer letter.
      LetterSquareInGrid(record, AnswerEntry(record, AnswerIndex(position, clue)), col, row);
      entry.Squares.push_back(numbering.Number[col][row]);
    }
    acrostic.Clues.push_back(entry);
  }
  return true;
}

bool RecordFromAcrostic(const InterchangeAcrostic& acrostic, PuzzleRecord& record, std::string& error) {
  // Clues are checked against the acrostic's letter count before the record is touched.
  if (!CheckClues(acrostic, QuotationLetters(acrostic).size(), error)) return false;
  if (!LayGrid(acrostic, record, error)) return false;
  // Square n: the n-th letter square in reading order.
  std::vector<std::pair<int, int>> squares;
  for (int row = 1; row <= record.Rows; ++row)
    for (int col = 1; col <= record.Columns; ++col)
      if (record.SolutionGrid[col][row] != BlackSquare) squares.emplace_back(col, row);
  // Clues are numbered 1.. in the given order; the acrostic's labels are not written into the
  // record.
  for (size_t c = 0; c < acrostic.Clues.size(); ++c) {
    const InterchangeClue& clue = acrostic.Clues[c];
    const int number = static_cast<int>(c) + 1;
    for (size_t k = 0; k < clue.Squares.size(); ++k) {
      // Square 1 is the first letter square of the top row in reading order.
      const auto [col, row] = squares[static_cast<size_t>(clue.Squares[k] - 1)];
      // Any result other than Pick::Taken refuses the whole acrostic. The letter index is passed
      // counting from 0.
      if (PickSquare(record, col, row, static_cast<int>(k), number) != Pick::Taken) {
        error = "square " + std::to_string(clue.Squares[k]) + " cannot take letter " + std::to_string(k + 1) +
                " of clue " + clue.Label;
        return false;
      }
    }
    SetClueText(record, number, RecordText(clue.Text));
  }
  // Player letters fill squares only up to the shorter of the two lists. A non-letter leaves the
  // square as LayGrid left it.
  for (size_t k = 0; k < squares.size() && k < acrostic.Player.size(); ++k)
    if (IsLetter(acrostic.Player[k])) record.PlayerGrid[squares[k].first][squares[k].second] =
        static_cast<uint8_t>(acrostic.Player[k]);
  // The finished record must still pass the invariants, or nothing is returned as a success.
  const std::vector<std::string> problems = RecordInvariantProblems(record);
  if (!problems.empty()) {
    error = "the puzzle would break its record: " + problems.front();
    return false;
  }
  return true;
}
