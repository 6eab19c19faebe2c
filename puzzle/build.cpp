// Building a finished puzzle from its plain-text description.
#include "puzzle/build.h"

#include <algorithm>
#include <array>
#include <deque>
#include <sstream>

#include "puzzle/check.h"
#include "puzzle/file.h"

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char Upper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Appends quotation text: letters in upper case, one blank for each run of
// blanks and dashes, nothing for any other character.
void AppendQuotation(std::string& quotation, const std::string& text) {
  for (char c : text) {
    if (IsUpper(Upper(c))) {
      quotation += Upper(c);
    } else if ((c == ' ' || c == '\t' || c == '-') && !quotation.empty() && quotation.back() != ' ') {
      quotation += ' ';
    }
  }
}

std::string LettersOf(const std::string& text) {
  std::string letters;
  for (char c : text) {
    if (IsUpper(Upper(c))) letters += Upper(c);
  }
  return letters;
}

bool ParseClue(const std::string& value, AcrosticClue& clue, std::string& error) {
  const size_t bar = value.find('|');
  if (bar == std::string::npos) {
    error = "a clue is written as ANSWER | clue text";
    return false;
  }
  const std::string answer = Trim(value.substr(0, bar));
  clue.Text = Trim(value.substr(bar + 1));
  clue.Answer.clear();
  for (char c : answer) {
    if (!IsUpper(Upper(c))) {
      error = "the answer \"" + answer + "\" holds a character that is not a letter";
      return false;
    }
    clue.Answer += Upper(c);
  }
  return true;
}

std::array<int, 26> LetterCounts(const std::string& text) {
  std::array<int, 26> counts{};
  for (char c : text) {
    if (IsUpper(c)) ++counts[c - 'A'];
  }
  return counts;
}

// Why the answers do not use up the quotation's letters exactly, or "".
std::string LetterDifference(const std::string& quotation, const std::vector<AcrosticClue>& clues) {
  std::string answers;
  for (const AcrosticClue& clue : clues) answers += clue.Answer;
  const std::array<int, 26> have = LetterCounts(quotation);
  const std::array<int, 26> need = LetterCounts(answers);
  std::string spare, missing;
  for (int i = 0; i < 26; ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    if (have[i] > need[i]) spare += " " + std::to_string(have[i] - need[i]) + " " + letter;
    if (need[i] > have[i]) missing += " " + std::to_string(need[i] - have[i]) + " " + letter;
  }
  if (spare.empty() && missing.empty()) return {};
  std::string message = "the answers must use every letter of the quotation exactly once:";
  if (!spare.empty()) message += " the quotation has" + spare + " that no answer uses;";
  if (!missing.empty()) message += " the answers need" + missing + " more than the quotation has;";
  message.pop_back();
  return message;
}

bool CheckSource(const AcrosticSource& source, std::string& error) {
  if (!ValidBaseName(source.Name)) {
    error = "the name \"" + source.Name + "\" is not 1 to 8 characters of A-Z 0-9 @ ! # $ % & ' ( ) + - [ \\ ] ^ _";
    return false;
  }
  if (source.Quotation.empty()) {
    error = "there is no quotation";
    return false;
  }
  int columns = 0, rows = 0;
  if (!ChooseSampleGrid(static_cast<int>(source.Quotation.size()), columns, rows)) {
    error = "the quotation has " + std::to_string(source.Quotation.size()) +
            " characters with its blanks; the grid holds at most 372";
    return false;
  }
  if (source.Acrostic.empty()) {
    error = "there is no acrostic";
    return false;
  }
  if (source.Clues.size() > static_cast<size_t>(MaxClues)) {
    error = "there are " + std::to_string(source.Clues.size()) + " clues; a puzzle holds at most 31";
    return false;
  }
  if (source.Clues.size() != source.Acrostic.size()) {
    error = "the acrostic " + source.Acrostic + " has " + std::to_string(source.Acrostic.size()) +
            " letters but there are " + std::to_string(source.Clues.size()) + " clues";
    return false;
  }
  for (size_t k = 0; k < source.Clues.size(); ++k) {
    const AcrosticClue& clue = source.Clues[k];
    const std::string label = std::string("clue ") + ClueLabel(static_cast<int>(k) + 1) + ": ";
    if (clue.Answer.empty() || clue.Answer.size() > static_cast<size_t>(MaxAnswerLength)) {
      error = label + "an answer has 1 to 31 letters";
      return false;
    }
    if (clue.Answer[0] != source.Acrostic[k]) {
      error = label + "the answer " + clue.Answer + " should start with " + source.Acrostic[k] +
              " to spell the acrostic " + source.Acrostic;
      return false;
    }
    if (clue.Text.empty() || clue.Text.size() > static_cast<size_t>(ClueTextCapacity)) {
      error = label + "the clue text has " + std::to_string(clue.Text.size()) + " characters; it needs 1 to 60";
      return false;
    }
    for (char c : clue.Text) {
      if (c < ' ' || c > '~') {
        error = label + "the clue text may hold plain printable characters only";
        return false;
      }
    }
  }
  error = LetterDifference(source.Quotation, source.Clues);
  return error.empty();
}

}  // namespace

bool ParseAcrosticSource(const std::string& text, AcrosticSource& source, std::string& error) {
  source = AcrosticSource{};
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      error = where + "expected name:, acrostic:, quotation: or clue:";
      return false;
    }
    const std::string key = Trim(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    if (key == "name") {
      source.Name = value;
    } else if (key == "acrostic") {
      source.Acrostic = LettersOf(value);
    } else if (key == "quotation") {
      if (!source.Quotation.empty() && source.Quotation.back() != ' ') source.Quotation += ' ';
      AppendQuotation(source.Quotation, value);
    } else if (key == "clue") {
      AcrosticClue clue;
      if (!ParseClue(value, clue, error)) {
        error = where + error;
        return false;
      }
      source.Clues.push_back(clue);
    } else {
      error = where + "unknown item \"" + key + "\"";
      return false;
    }
  }
  while (!source.Quotation.empty() && source.Quotation.back() == ' ') source.Quotation.pop_back();
  return true;
}

bool ChooseSampleGrid(int length, int& columns, int& rows) {
  if (length < 1) return false;
  for (int r = 8; r <= MaxRows; ++r) {
    const int c = std::max(10, (length + r - 1) / r);
    if (c <= MaxColumns) {
      columns = c;
      rows = r;
      return true;
    }
  }
  return false;
}

bool BuildAcrosticPuzzle(const AcrosticSource& source, PuzzleRecord& record, std::string& error) {
  if (!CheckSource(source, error)) return false;
  int columns = 0, rows = 0;
  ChooseSampleGrid(static_cast<int>(source.Quotation.size()), columns, rows);

  record = PuzzleRecord{};
  ClearRecord(record);
  record.Columns = static_cast<int16_t>(columns);
  record.Rows = static_cast<int16_t>(rows);

  // The quotation in reading order; the squares of each letter, first to last.
  std::array<std::deque<int>, 26> squares;
  size_t next = 0;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const char c = next < source.Quotation.size() ? source.Quotation[next++] : ' ';
      if (c == ' ') {
        record.SolutionGrid[column][row] = BlackSquare;
        record.CellLinks[column][row] = BlackLink;
      } else {
        record.SolutionGrid[column][row] = static_cast<uint8_t>(c);
        squares[c - 'A'].push_back(CellRef(column, row));
      }
    }
  }

  // Each answer letter takes the first square of its letter not yet taken.
  for (size_t k = 0; k < source.Clues.size(); ++k) {
    const int clue = static_cast<int>(k) + 1;
    const std::string& answer = source.Clues[k].Answer;
    for (size_t p = 0; p < answer.size(); ++p) {
      std::deque<int>& unused = squares[answer[p] - 'A'];
      const int reference = unused.front();  // there is one: the letter counts match
      unused.pop_front();
      const int index = AnswerIndex(static_cast<int>(p) + 1, clue);
      record.AnswerMap[index] = static_cast<int16_t>(reference);
      record.CellLinks[reference / 100][reference % 100] = static_cast<int16_t>(index);
    }
    SetClueText(record, clue, source.Clues[k].Text);
  }

  const std::vector<std::string> problems = FinishedPuzzleProblems(record);
  if (!problems.empty()) {
    error = "the built puzzle is not sound: " + problems.front();
    return false;
  }
  return true;
}
