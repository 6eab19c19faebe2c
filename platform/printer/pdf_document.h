// The PDF of a printer utility run: its text pages (the manuscript) and its
// drawn sheets as vector pages, made through cairo's PDF surface and kept in
// memory until the run ends. Then it is written as one file (an unnamed or
// scratch file renamed into place, so that no partial PDF is ever seen) and,
// when LPT1 is a CUPS queue, sent there too as one PDF job.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/device.h"

// Where the finished PDF goes, and the title in its document information.
void SetPdfOutput(const std::string& path, const std::string& title);

// A line of text at a point of a portrait letter page (612 x 792 points,
// from the bottom left), in code page 437, set in 12-point DejaVu Sans
// Mono: real text that a reader can search and copy.
struct PdfTextLine {
  double x = 0, y = 0;
  std::string text;
};
void PdfTextPage(const std::vector<PdfTextLine>& lines);

// The sheets: each a landscape letter page (792 x 612 points) with the
// sheet of that many pixels (10 x 8 in) in its middle and the pen of the
// device. What is drawn comes in through the recorder, sheet by sheet.
void PdfStartSheets(const DeviceGeometry& sheet);
ShapeRecorder& PdfSheetRecorder();
// Ends the sheet drawn since the last one as a page.
void PdfEndSheet();

const std::string& PdfOutputPath();
// Writes the PDF where SetPdfOutput said, and to LPT1 when that is a CUPS
// queue (even when the file could not be written). False, with why, when
// either failed; no partial file is left.
bool PdfFinish(std::string& error);
// Drops what was made (the job was stopped): no file is written.
void PdfDiscard();
