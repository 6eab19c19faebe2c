// PostScript output of printed sheets.
//
// The page device only sees the finished sheet, so each sheet goes out as a
// one-bit picture: the sheet is cut into strips of rows, every strip with ink
// becomes one imagemask whose samples are RunLength-encoded and then ASCII85
// text (both decoding filters are PostScript Level 2). Blank strips are left
// out, so a sheet costs about as much as its ink. The landscape sheet is
// turned onto portrait letter paper with rotate and translate in the page
// itself: its top edge runs along the paper's left edge, as with the other
// printers. One sheet pixel is a tenth of a point (720 per inch); lines and
// text are drawn with a pen 8 pixels wide (see page_device.cpp).
#pragma once

#include <string>

#include "platform/printer/page_bitmap.h"

struct PostScriptPage {
  double PointsPerPixel = 0.1;
  double Left = 36;  // the sheet's top left corner on the landscape page, points
  double Top = 594;  // from the bottom left of the landscape page (792 x 612)
};

// The job's header comments and its setup: letter paper.
std::string PostScriptJobStart();
// %%Page and the page's coordinate system: sheet pixels, y downwards.
std::string PostScriptSheetStart(int sheet, const PostScriptPage& page);
// Rows first to last - 1 as one imagemask; empty when they hold no ink.
std::string PostScriptStrip(const InkBitmap& sheet, int first, int last);
// Ends the page: restore, showpage.
std::string PostScriptSheetEnd();
// The trailer with the number of pages.
std::string PostScriptJobEnd(int sheets);

// RunLengthDecode data: runs of 2 to 128 equal bytes as (257 - n, byte),
// other bytes as literal groups (n - 1, bytes), then the end mark 128.
std::string RunLengthEncode(const uint8_t* data, size_t size);
// ASCII85 text of the bytes, in lines of at most 75 characters, ending "~>".
std::string Ascii85Encode(const std::string& bytes);
