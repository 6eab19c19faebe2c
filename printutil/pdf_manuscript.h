// The PDF manuscript of QLV2PDF: the PostScript manuscript's pages as text
// pages of the run's PDF, real text that a reader can search and copy.
#pragma once

// Adds the manuscript's pages, with the first-page text the environment
// names, to the run's PDF.
void PdfManuscript();
