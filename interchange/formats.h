// The file formats of other acrostic programs, each a thin mapper between
// its file and the acrostic (interchange/acrostic.h).
//
//   ipuz  JSON, kind http://ipuz.org/acrostic: the quotation grid, the
//         solution, the player's letters (saved) and one list "Clues" whose
//         clues name their squares ("cells", [x, y], counted from 0 as
//         written; either convention read).
//   JPZ   the crossword-compiler XML with an <acrostic> puzzle: the quotation
//         on top, each answer a row below it whose cells carry the number of
//         the quotation square they share.
//   APZ   a small acrostic XML: the quotation text, the grid key (each
//         answer's square numbers), the answers and the clues. Read only.
//
// A reader returns false with a message a person understands.
#pragma once

#include <string>

#include "interchange/acrostic.h"

bool ReadIpuz(const std::string& text, InterchangeAcrostic& acrostic, std::string& error);
std::string WriteIpuz(const InterchangeAcrostic& acrostic);

bool ReadJpz(const std::string& text, InterchangeAcrostic& acrostic, std::string& error);
std::string WriteJpz(const InterchangeAcrostic& acrostic);

bool ReadApz(const std::string& text, InterchangeAcrostic& acrostic, std::string& error);

// Clues that stand for the whole quotation rather than an answer.
bool IsQuotationClue(const std::string& labelOrText);
