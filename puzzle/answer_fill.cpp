// Reading a record's letters for the finder and laying its answers in.
#include "puzzle/answer_fill.h"

#include <algorithm>
#include <limits>

RecordLetters LettersOfRecord(const PuzzleRecord& record) {
  RecordLetters r;
  const int columns = record.Columns, rows = record.Rows;
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col <= columns; ++col) {
      const uint8_t c = record.SolutionGrid[col][row];
      if (c >= 'A' && c <= 'Z') r.Letters += static_cast<char>(c);
    }
  const int clues = ClueCount(record);
  for (int clue = 1; clue <= clues; ++clue) {
    std::string answer;
    const int n = AnswerLength(record, clue);
    for (int p = 1; p <= n; ++p) {
      int col = 0, row = 0;
      if (!LetterSquareInGrid(record, AnswerEntry(record, AnswerIndex(p, clue)), col, row)) break;
      answer += static_cast<char>(record.SolutionGrid[col][row]);
    }
    r.Acrostic += answer.empty() ? '?' : answer[0];
    r.Answers.push_back(answer);
  }
  return r;
}

bool PlaceAnswers(PuzzleRecord& record, const std::vector<std::string>& answers, std::string& error) {
  const int clues = ClueCount(record);
  if (static_cast<int>(answers.size()) != clues) {
    error = "the fill has " + std::to_string(answers.size()) + " answers for " + std::to_string(clues) + " clues";
    return false;
  }
  PuzzleRecord work = record;
  for (int clue = 1; clue <= clues; ++clue) {
    if (AnswerLength(work, clue) != 1) continue;
    const std::string& answer = answers[clue - 1];
    int col = 0, row = 0;
    if (!LetterSquareInGrid(work, AnswerEntry(work, AnswerIndex(1, clue)), col, row)) {
      error = std::string("clue ") + ClueLabel(clue) + " has no first square";
      return false;
    }
    if (answer.empty() || answer.size() > MaxAnswerLength || answer[0] != static_cast<char>(work.SolutionGrid[col][row])) {
      error = std::string("the answer for clue ") + ClueLabel(clue) + " does not fit its first letter";
      return false;
    }
    std::vector<std::pair<int, int>> taken = {{col, row}};
    for (size_t p = 1; p < answer.size(); ++p) {
      int bestCol = 0, bestRow = 0;
      long bestDistance = -1;
      for (int r = 1; r <= work.Rows; ++r)
        for (int c = 1; c <= work.Columns; ++c) {
          if (work.CellLinks[c][r] != 0 || work.SolutionGrid[c][r] != static_cast<uint8_t>(answer[p])) continue;
          long nearest = std::numeric_limits<long>::max();
          for (const auto& [tc, tr] : taken)
            nearest = std::min<long>(nearest, (tc - c) * (tc - c) + (tr - r) * (tr - r));
          if (nearest > bestDistance) {
            bestDistance = nearest;
            bestCol = c;
            bestRow = r;
          }
        }
      if (bestDistance < 0) {
        error = std::string("no free square holds the letter ") + answer[p] + " of clue " + ClueLabel(clue);
        return false;
      }
      const int index = AnswerIndex(static_cast<int>(p) + 1, clue);
      work.CellLinks[bestCol][bestRow] = static_cast<int16_t>(index);
      work.AnswerMap[index] = static_cast<int16_t>(CellRef(bestCol, bestRow));
      taken.push_back({bestCol, bestRow});
    }
  }
  record = work;
  return true;
}
