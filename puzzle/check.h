// Checks that a record is a finished, self-consistent puzzle: the grid holds
// letters and black squares only inside its size, CellLinks and AnswerMap
// mirror each other, every letter square serves exactly one answer letter,
// answers have no gaps, and every clue has a text.
#pragma once

#include <string>
#include <vector>

#include "puzzle/record.h"

// The problems found, in a form a person can read; empty for a sound puzzle.
std::vector<std::string> FinishedPuzzleProblems(const PuzzleRecord& record);

// The answer to clue c (1..31) spelled from the squares its letters use.
std::string AnswerWord(const PuzzleRecord& record, int clue);
// The acrostic: the first letters of the answers in clue order.
std::string AcrosticLetters(const PuzzleRecord& record);
