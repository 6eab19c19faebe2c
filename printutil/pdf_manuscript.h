// The PDF manuscript of QLV2PDF: the PostScript manuscript's pages as text
// pages of the run's PDF, real text that a reader can search and copy.
#pragma once

#include "printutil/first_page_text.h"

// Adds the manuscript's pages, headed by the first-page text, to the run's
// PDF.
void PdfManuscript(const FirstPageText& firstPage);
