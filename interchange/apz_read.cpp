// APZ read as kotwords reads it: <solution> the quotation, <gridkey> one line
// of square numbers (counted from 1 over the quotation's letters) per answer,
// <answers> and <clues> one line each. Without a grid key the answers' letters
// take the quotation's squares in order, each the first free square of its
// letter.
#include <sstream>

#include "interchange/formats.h"
#include "interchange/text.h"
#include "interchange/xml.h"

namespace {

// Splits the text at newlines and trims blanks, tabs and CR at both ends. Blank lines are dropped,
// so the counts of clues, keys and answers ignore them.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos) lines.push_back(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
  }
  return lines;
}

// Within MaxClues the label is ClueLabel's letter for position index+1. Beyond that it is "#" with
// the 1-based position.
std::string Label(size_t index) {
  return index < static_cast<size_t>(MaxClues) ? std::string(1, ClueLabel(static_cast<int>(index) + 1))
                                               : "#" + std::to_string(index + 1);
}

}  // namespace

bool ReadApz(const std::string& text, InterchangeAcrostic& acrostic, std::string& error) {
  pugi::xml_document doc;
  if (!ParseXml(text, doc, error)) return false;
  const pugi::xml_node puzzle = doc.child("puzzle");
  if (!puzzle || !puzzle.child("solution")) {
    error = "the file holds no <puzzle> with a <solution>";
    return false;
  }
  acrostic = InterchangeAcrostic{};
  // A missing metadata or title node gives an empty title, since pugixml returns "" for the value
  // of a missing node.
  acrostic.Title = puzzle.child("metadata").child("title").child_value();
  std::string offending;
  if (!QuotationSquares(puzzle.child("solution").child_value(), acrostic.Quotation, offending)) {
    error = "the quotation holds \"" + offending + "\", which is no letter A to Z";
    return false;
  }
  const std::string letters = QuotationLetters(acrostic);
  const std::vector<std::string> clues = Lines(puzzle.child("clues").child_value());
  const std::vector<std::string> keys = Lines(puzzle.child("gridkey").child_value());
  std::vector<std::string> answers;
  for (const std::string& line : Lines(puzzle.child("answers").child_value())) {
    std::string word, letter;
    // Letters are folded into A..Z, gap characters are skipped, and anything else refuses the
    // file.
    for (const char32_t c : DecodeUtf8(line)) {
      if (FoldedLetter(c) != 0) {
        word += FoldedLetter(c);
      } else if (!IsGap(c)) {
        error = "the answer " + line + " holds \"" + EncodeUtf8(c) + "\", which is no letter A to Z";
        return false;
      }
    }
    answers.push_back(word);
  }
  if (keys.empty() && answers.empty()) {
    error = "the file has neither a grid key nor answers";
    return false;
  }
  // When a grid key is present it fixes the number of answers, and the answers only cross-check
  // it.
  const size_t count = keys.empty() ? answers.size() : keys.size();
  // For example, 3 keys, 3 clues and 2 answers are refused, while 3 keys, 3 clues and no answers
  // are accepted.
  if (clues.size() != count || (!answers.empty() && answers.size() != count)) {
    error = "the file has " + std::to_string(clues.size()) + " clues for " + std::to_string(count) + " answers";
    return false;
  }
  // taken is shared across all answers, so each quotation square goes to a single answer letter.
  std::vector<bool> taken(letters.size(), false);
  for (size_t c = 0; c < count; ++c) {
    InterchangeClue clue{Label(c), clues[c], {}};
    if (!keys.empty()) {
      std::istringstream numbers(keys[c]);
      for (std::string item; numbers >> item;) {
        int square = 0;
        // Key numbers are not range-checked here; CheckClues in RecordFromAcrostic refuses
        // out-of-range squares.
        if (!WholeNumber(item, square)) {
          error = "the grid key of clue " + clue.Label + " holds \"" + item + "\", not a square number";
          return false;
        }
        clue.Squares.push_back(square);
      }
    } else {
      for (const char letter : answers[c]) {
        size_t k = 0;
        while (k < letters.size() && (taken[k] || letters[k] != letter)) ++k;
        if (k == letters.size()) {
          error = "the answer " + answers[c] + " needs a letter " + letter + " that the quotation has no more of";
          return false;
        }
        taken[k] = true;
        clue.Squares.push_back(static_cast<int>(k) + 1);
      }
    }
    // With both a key and answers, the key's squares must spell the answer. AnswerLetters skips
    // out-of-range squares, so such a key shows up here as a misspelling.
    if (!answers.empty() && !keys.empty()) {
      const std::string spelled = AnswerLetters(acrostic, clue);
      if (spelled != answers[c]) {
        error = "the grid key of clue " + clue.Label + " spells " + spelled + ", not its answer " + answers[c];
        return false;
      }
    }
    acrostic.Clues.push_back(clue);
  }
  return true;
}
