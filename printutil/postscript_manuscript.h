// The PostScript manuscript of QLV2PS: the text manuscript's content as one
// PostScript job in 12-point Courier with the ISO Latin-1 encoding.
#pragma once

#include <string>

#include "printutil/first_page_text.h"

// Code page 437 characters 128 to 175 as the ISO Latin-1 character of the
// same glyph (158, 159 and 169, which Latin-1 lacks, as 177, 247 and 178);
// every other character unchanged.
char ToLatin1(char c);
// A PostScript string literal's inside: backslash and both parentheses
// escaped, every other byte as it is.
std::string PostScriptStringText(const std::string& text);

std::string BuildPostScriptManuscript(const FirstPageText& firstPage);
// Writes it to LPT1 with the first-page text the environment names. False
// when LPT1 did not take it.
bool PostScriptManuscript();
