// Printer page devices: a sheet at the printer's resolution, printed on LPT1
// in the printer's language each time ClearDevice or CloseGraph ends it.
#pragma once

#include "platform/graphics/graph.h"

// Driver images of the printer drivers the printer utilities carry. Each one
// registered with RegisterBGIdriver can then be installed by name.
extern const GraphicsImage Hplj2DriverImage;    // HPLJ2
extern const GraphicsImage Dj500bDriverImage;   // DJ500B
extern const GraphicsImage Ep24pinDriverImage;  // EP24PIN
extern const GraphicsImage PsbgiDriverImage;    // PSBGI
extern const GraphicsImage Ep9pinDriverImage;   // EP9PIN
extern const GraphicsImage PdfbgiDriverImage;   // PDFBGI: vector pages in the run's PDF

// The name a driver's mode table gives a mode, or "" for an unknown one.
// Where every printed sheet is also written as sheet-NNN.png (empty: not
// written). Set by whoever sets up the machine (the host).
void SetPageDirectory(const std::string& folder);

std::string PageModeName(const std::string& driver, int mode);
// How many sheets the current run will print (for the progress line); the
// printer utility sets it before the first sheet.
void SetExpectedSheets(int sheets);
// True when the user stopped the job with the escape key.
bool PrintJobAborted();
