// PCL raster output for HP LaserJet and DeskJet printers.
//
// A LaserJet II prints raster graphics in the physical (portrait) direction
// only and knows no raster compression; both arrived with later printers. So
// every landscape sheet is turned onto portrait paper before it is encoded
// (PackSheetTurned) and sent as 300 dpi rows: uncompressed for the LaserJet,
// TIFF PackBits (compression method 2) for the DeskJet 500, which has it.
#pragma once

#include <string>

#include "platform/printer/page_bitmap.h"

struct PclOptions {
  bool PackBits = false;  // ESC*b2M rows (DeskJet 500)
  int TopDots = 75;       // where the raster starts below the top of the paper, in 1/300 in
};

// ESC E, letter paper, portrait, top margin 0.
std::string PclJobStart();
// Cursor to the raster's corner, 300 dpi, (DeskJet: width and compression),
// start raster graphics at the cursor.
std::string PclSheetStart(const InkBitmap& paper, const PclOptions& options);
// Rows first to last - 1 of the turned sheet: ESC*b<n>W and the row's bytes
// up to its last inked byte (packed when the options say so).
std::string PclRows(const InkBitmap& paper, int first, int last, const PclOptions& options);
// End raster graphics, form feed.
std::string PclSheetEnd();
// ESC E: the printer is left as it was found.
std::string PclJobEnd();

// TIFF PackBits: runs of 2 to 128 equal bytes as (257 - n, byte), other bytes
// as literal groups of 1 to 128 (n - 1, bytes).
std::string PackBits(const uint8_t* data, int size);
