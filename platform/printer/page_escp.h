// ESC/P raster output for Epson dot-matrix printers.
//
// The turned sheet (PackSheetTurned) is printed in passes of the print head.
// A pass prints one column of `Pins` dots for every paper column, the pins
// standing `Interleave` paper rows apart, so each band of Pins x Interleave
// rows takes Interleave passes, each one paper row below the last:
//
// - 24-pin (LQ): pins 1/180 in apart, ESC * 40 (360 dpi across, 24 dots, no
//   two neighbouring dots in one pass: even and odd columns go in separate
//   passes), two interleaved passes for 360 dpi down; paper moves by
//   ESC + n (line spacing n/360 in) and LF.
// - 9-pin (FX): the top 8 pins, 1/72 in apart, ESC L (120 dpi across, 8
//   dots), two interleaved passes for 144 dpi down; paper moves by ESC 3 n
//   (line spacing n/216 in) and LF. A 144 dpi row is 1.5/216 in, so the second
//   pass of a band lands 1/216 in below the first (1/432 in above its exact
//   place, well under one dot), and every band starts exactly.
//
// Each pass ends with CR; blank passes are not sent, their paper movement is
// added to the next one. Printing is unidirectional (ESC U 1) so that the
// interleaved passes line up.
#pragma once

#include <string>

#include "platform/printer/page_bitmap.h"

struct EscpOptions {
  int Pins = 24;             // 24 or 8
  int Interleave = 2;        // passes a band
  int RowsPerInch = 360;     // paper rows
  int FeedUnitsPerInch = 360;  // unit of the line spacing command
  bool Epson24 = true;       // ESC * 40 and ESC + n; otherwise ESC L and ESC 3 n
  bool NoAdjacentDots = true;  // even and odd columns in separate passes
};

EscpOptions Epson24PinOptions();
EscpOptions Epson9PinOptions();

// ESC @, unidirectional, page length 11 in.
std::string EscpJobStart();
int EscpBandCount(const InkBitmap& paper, const EscpOptions& options);
// The passes of one band. `position` is where the paper stands, in feed
// units below the top of the sheet; it moves on as the passes are made.
std::string EscpBand(const InkBitmap& paper, int band, const EscpOptions& options, int& position);
// Form feed.
std::string EscpSheetEnd();
// ESC @.
std::string EscpJobEnd();
