// A puzzle's letters as the answer finder takes them, and the squares a
// found fill's answers are given.
#pragma once

#include <string>
#include <vector>

#include "puzzle/record.h"

struct RecordLetters {
  std::string Letters;   // every letter square's letter
  std::string Acrostic;  // each clue's first letter
  // Each clue's answer as built; an answer of its first letter alone is open.
  std::vector<std::string> Answers;
};
RecordLetters LettersOfRecord(const PuzzleRecord& record);

// Gives every open answer (only its first letter in the record) the letters
// of `answers` after the first: each letter one free square of that letter,
// linked both ways, chosen far from the answer's squares so far so that an
// answer spreads over the grid. Answers already built are left alone. On
// failure nothing changes and `error` says why.
bool PlaceAnswers(PuzzleRecord& record, const std::vector<std::string>& answers, std::string& error);
