// The invariants every record the program writes keeps, finished or not:
// Rows and Columns in range, every AnswerMap reference a letter square of the
// grid whose CellLinks names that answer letter back, and no black square
// holding a player letter. Fuzz targets, the monkey and the tests share it.
#pragma once

#include <string>
#include <vector>

#include "puzzle/record.h"

// The broken invariants, in a form a person can read (the first few only);
// empty for a sound record.
std::vector<std::string> RecordInvariantProblems(const PuzzleRecord& record);
