// The record's invariants, checked over the whole record.
#include "puzzle/invariants.h"

namespace {

constexpr size_t MaxReported = 8;

bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::vector<std::string> RecordInvariantProblems(const PuzzleRecord& record) {
  std::vector<std::string> problems;
  auto report = [&](const std::string& problem) {
    if (problems.size() < MaxReported) problems.push_back(problem);
  };
  if (!RecordSizeValid(record)) {
    report("size " + std::to_string(record.Columns) + " x " + std::to_string(record.Rows) + " out of range");
    return problems;  // nothing else can be read safely
  }
  for (int n = 1; n <= AnswerMapEntries; ++n) {
    const int reference = record.AnswerMap[n];
    if (reference == 0) continue;
    int col = 0, row = 0;
    if (!LetterSquareInGrid(record, reference, col, row))
      report("AnswerMap " + std::to_string(n) + " = " + std::to_string(reference) + " names no letter square");
    else if (record.CellLinks[col][row] != n)
      report("AnswerMap " + std::to_string(n) + " = " + std::to_string(reference) + " but CellLinks there is " +
             std::to_string(record.CellLinks[col][row]));
  }
  for (int col = 1; col <= record.Columns; ++col)
    for (int row = 1; row <= record.Rows; ++row)
      if (record.SolutionGrid[col][row] == BlackSquare && IsLetter(record.PlayerGrid[col][row]))
        report("black square " + std::to_string(col) + "," + std::to_string(row) + " holds the letter " +
               std::string(1, static_cast<char>(record.PlayerGrid[col][row])));
  return problems;
}
