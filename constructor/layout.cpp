// The constructor's completion check and answers spelled from the record.
// The grid size, the quotation's layout and the picks live in puzzle/layout.
#include <string>

#include "constructor/constructor.h"

bool ConstructionComplete(const PuzzleRecord& record) {
  for (int row = 1; row <= record.Rows && row <= MaxRows; ++row)
    for (int col = 1; col <= record.Columns && col <= MaxColumns; ++col)
      if (record.CellLinks[col][row] == 0) return false;
  return true;
}

std::string SpellAnswer(const PuzzleRecord& record, int clue) {
  std::string answer;
  const int length = PlayableAnswerLength(record, clue);
  for (int position = 1; position <= length; ++position)
    answer += static_cast<char>(SolutionLetterAt(record, AnswerEntry(record, AnswerIndex(position, clue))));
  return answer;
}
