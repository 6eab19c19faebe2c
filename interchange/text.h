// Text between the files of other programs (UTF-8) and the record (upper-case
// letters A to Z in the grids, printable ASCII in the clue texts).
#pragma once

#include <string>

// The code points of a UTF-8 string; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(char32_t c);

// The letter A to Z a character stands for, upper-cased and with its accent
// folded away (é gives E); 0 for anything else.
char FoldedLetter(char32_t c);
// A blank, a line break or a punctuation mark: a gap between words.
bool IsGap(char32_t c);

// A file's text as the record keeps it: printable ASCII, accents folded
// away, typographic quotes and dashes made plain, every other character '?'.
std::string RecordText(const std::string& utf8);
// A record's text for a file: printable ASCII kept, any other byte '?'.
std::string TextFromRecord(const std::string& bytes);

// Letters of a file folded to A to Z. On a character that is no letter A to
// Z after folding, false and `offending` holds it.
bool FoldWord(const std::string& utf8, std::string& letters, std::string& offending);

// A quotation's text made into squares: letters folded to A to Z and one
// blank for each punctuation mark or run of blanks, trimmed at both ends.
// False, with the offending character, on a character that is neither.
bool QuotationSquares(const std::string& utf8, std::string& squares, std::string& offending);
