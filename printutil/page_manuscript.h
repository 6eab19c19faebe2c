// The manuscript laid out on letter pages of a page language (PostScript,
// PDF): the text manuscript's content as lines of 12-point text from the
// left margin x = 48 down from y = 744 (points from the page's bottom left),
// the page number at x = 564, a new page after clues 13, 26 and 39.
#pragma once

#include <string>

#include "printutil/first_page_text.h"

// What the layout is written through; texts in code page 437.
struct ManuscriptPageWriter {
  virtual ~ManuscriptPageWriter() = default;
  // A new page, the writing position at x = 48, y = 744.
  virtual void StartPage() = 0;
  // A text at the writing position, and one at the position's height but x.
  virtual void Show(const std::string& text) = 0;
  virtual void ShowAt(int x, const std::string& text) = 0;
  // A clue's text (the PostScript manuscript shows only these in Latin-1).
  virtual void ShowClue(const std::string& text) { Show(text); }
  // The writing position goes down.
  virtual void Down(int points) = 0;
  // The last page is done.
  virtual void Finish() = 0;
};

// Lays out Printing's puzzle; PageNumber counts the pages.
void LayOutManuscript(ManuscriptPageWriter& out, const FirstPageText& firstPage);
