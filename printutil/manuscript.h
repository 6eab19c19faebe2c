// The manuscript: the clue list with blanks and square numbers, then the
// quotation, as plain text for the text printers or as PostScript.
#pragma once

#include <string>

#include "printutil/first_page_text.h"

// The square number texts and answer lines both manuscripts share.
struct ManuscriptNumbers {
  // Each letter square's number, padded with blanks to 3 characters; empty
  // for black squares.
  std::string Texts[32][13];
};
ManuscriptNumbers NumberManuscriptSquares();
// The numbers line of clue k: the number texts of its answer's squares joined
// by one blank (empty when its first AnswerMap entry is 0). A reference to
// no letter square stands as three blanks.
std::string AnswerNumbersLine(const ManuscriptNumbers& numbers, int clue);
// The quotation read out of the grid: a blank for a black square, else the
// square's letter in upper case (only a to z change).
std::string QuotationText();
// Upper-cases a to z only.
char UpperLetter(char c);

// The whole text manuscript for PrinterKind 'h' or 'e', built from Printing's
// puzzle; PageNumber counts its pages.
std::string BuildTextManuscript(char printerKind, const FirstPageText& firstPage);
// Writes the text manuscript to LPT1 with the first-page text the
// environment names. False when LPT1 did not take it.
bool TextManuscript(char printerKind);
