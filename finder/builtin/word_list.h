// The word list the program finds answers in: the one built from Debian's
// word lists, with the user's own words from QUILLVANE_WORDS.
#pragma once

#include <string>

#include "finder/words.h"

// The built-in list alone.
const WordList& BuiltInWords();

// The built-in list with the user's words: QUILLVANE_WORDS names a file of
// "word" or "word;score" lines that join the list, or replace it when the
// first line is "#replace". A file that cannot be read leaves the built-in
// list and says so in `warning`.
WordList UserWordList(std::string& warning);
