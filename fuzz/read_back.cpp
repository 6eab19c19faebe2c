// Encoding a sheet and reading it back (see read_back.h).
#include "fuzz/read_back.h"

#include <string>

#include "fuzz/session.h"
#include "platform/printer/page_bitmap.h"
#include "platform/printer/page_escp.h"
#include "platform/printer/page_pcl.h"
#include "tests/support/printer_streams.h"

namespace fuzzsession {

// Packs the sheet turned and encodes it as the profile's printer stream: ESC/P bands for the two
// Epson programs, PCL for the rest. It then parses the stream back and fails unless it yields
// exactly one page whose bits equal the packed sheet.
void EncodeAndReadBack(const BuildProfile& profile, const Surface& sheet) {
  const InkBitmap paper = PackSheetTurned(sheet);
  const std::string program = profile.ProgramName;
  InkBitmap printed;
  std::string error;
  if (program == "QLV2EP24" || program == "QLV2EP9") {
    const bool pins24 = program == "QLV2EP24";
    const EscpOptions options = pins24 ? Epson24PinOptions() : Epson9PinOptions();
    std::string out;
    int position = 0;
    // position is carried from band to band, so the bands have to be encoded in order.
    for (int band = 0; band < EscpBandCount(paper, options); ++band) out += EscpBand(paper, band, options, position);
    out += EscpSheetEnd();
    const printerstreams::EscpJob job = printerstreams::ReadEscp(out, pins24, paper.width, paper.height);
    error = job.error;
    if (error.empty() && job.pages.size() != 1) error = std::to_string(job.pages.size()) + " pages from one sheet";
    if (error.empty()) printed = job.pages.front();
  } else {
    PclOptions options;
    // Only QLV2DJ5 compresses its rows with PackBits, so the PCL reader is checked both with and
    // without compression.
    options.PackBits = program == "QLV2DJ5";
    const std::string out = PclSheetStart(paper, options) + PclRows(paper, 0, paper.height, options) + PclSheetEnd();
    const printerstreams::PclJob job = printerstreams::ReadPcl(out);
    error = job.error;
    if (error.empty() && job.pages.size() != 1) error = std::to_string(job.pages.size()) + " pages from one sheet";
    // The PCL page is redrawn at the sheet's own width and height, so its bits can be compared
    // with the sheet's directly.
    if (error.empty()) printed = printerstreams::PclPageBitmap(job.pages.front(), paper.width, paper.height);
  }
  if (!error.empty()) Fail(program + " stream does not read back: " + error);
  if (printed.bits != paper.bits) Fail(program + " stream prints another page than the sheet");
}

}  // namespace fuzzsession
