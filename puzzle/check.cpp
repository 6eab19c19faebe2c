// Consistency checks of a finished puzzle record.
#include "puzzle/check.h"

namespace {

bool IsLetter(uint8_t c) { return c >= 'A' && c <= 'Z'; }

std::string Square(int column, int row) {
  return "square (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// An answer index that can name a letter: position 1..31, clue 1..31.
bool UsableIndex(int index) {
  const int position = index / 100;
  const int clue = index % 100;
  return index > 0 && position >= 1 && position <= MaxAnswerLength && clue >= 1 && clue <= MaxClues;
}

void CheckSquares(const PuzzleRecord& record, std::vector<std::string>& problems) {
  for (int column = 1; column <= MaxColumns; ++column) {
    for (int row = 1; row <= MaxRows; ++row) {
      const uint8_t solution = record.SolutionGrid[column][row];
      const uint8_t player = record.PlayerGrid[column][row];
      const int link = record.CellLinks[column][row];
      const bool inside = column <= record.Columns && row <= record.Rows;
      if (!inside) {
        if (solution != 0 || player != 0 || link != 0) problems.push_back(Square(column, row) + " outside the grid is not empty");
        continue;
      }
      if (solution == BlackSquare) {
        if (link != BlackLink) problems.push_back("black " + Square(column, row) + " has link " + std::to_string(link));
        if (player != 0) problems.push_back("black " + Square(column, row) + " holds a player's letter");
        continue;
      }
      if (!IsLetter(solution)) {
        problems.push_back(Square(column, row) + " holds neither a letter nor a black square");
        continue;
      }
      if (player != 0 && !IsLetter(player)) problems.push_back(Square(column, row) + " holds a bad player's letter");
      if (link == 0) {
        problems.push_back("letter " + Square(column, row) + " is used by no answer");
      } else if (!UsableIndex(link) || record.AnswerMap[link] != CellRef(column, row)) {
        problems.push_back(Square(column, row) + " links to answer index " + std::to_string(link) +
                           ", which does not point back to it");
      }
    }
  }
}

void CheckAnswers(const PuzzleRecord& record, std::vector<std::string>& problems) {
  const int clues = ClueCount(record);
  if (clues == 0) problems.push_back("the puzzle has no clues");
  for (int n = 1; n <= AnswerMapEntries; ++n) {
    const int reference = record.AnswerMap[n];
    if (reference == 0) continue;
    const std::string entry = "answer index " + std::to_string(n);
    if (!UsableIndex(n)) {
      problems.push_back(entry + " can name no letter but is set");
      continue;
    }
    const int position = n / 100;
    const int clue = n % 100;
    if (clue > clues) problems.push_back(entry + " belongs to no clue");
    if (position > AnswerLength(record, clue)) problems.push_back(entry + " lies behind the end of its answer");
    int column = 0, row = 0;
    if (!CellInGrid(record, reference, column, row)) {
      problems.push_back(entry + " points outside the grid");
    } else if (!IsLetter(record.SolutionGrid[column][row]) || record.CellLinks[column][row] != n) {
      problems.push_back(entry + " points to " + Square(column, row) + ", which does not link back");
    }
  }
  for (int clue = 1; clue <= clues; ++clue) {
    const int length = record.ClueTexts[clue].Length;
    if (length == 0 || length > ClueTextCapacity) {
      problems.push_back(std::string("clue ") + ClueLabel(clue) + " has a text length of " + std::to_string(length));
    }
  }
}

}  // namespace

std::vector<std::string> FinishedPuzzleProblems(const PuzzleRecord& record) {
  std::vector<std::string> problems;
  if (!RecordSizeValid(record)) {
    problems.push_back("the grid size " + std::to_string(record.Columns) + " x " + std::to_string(record.Rows) +
                       " is out of range");
    return problems;
  }
  CheckSquares(record, problems);
  CheckAnswers(record, problems);
  return problems;
}

std::string AnswerWord(const PuzzleRecord& record, int clue) {
  std::string word;
  const int length = AnswerLength(record, clue);
  for (int position = 1; position <= length; ++position) {
    int column = 0, row = 0;
    const bool inside = CellInGrid(record, record.AnswerMap[AnswerIndex(position, clue)], column, row);
    word += inside ? static_cast<char>(record.SolutionGrid[column][row]) : '?';
  }
  return word;
}

std::string AcrosticLetters(const PuzzleRecord& record) {
  std::string letters;
  const int clues = ClueCount(record);
  for (int clue = 1; clue <= clues; ++clue) letters += AnswerWord(record, clue).substr(0, 1);
  return letters;
}
