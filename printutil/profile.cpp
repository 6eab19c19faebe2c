// The build profiles: five printers and the PDF file.
#include "printutil/profile.h"

#include "platform/printer/page_device.h"

const BuildProfile Qlv2hpljProfile{
    "QLV2HPLJ", "QLV2HPLJ Quillvane Printer Utility v1.6", "Usage: QLV2HPLJ puzzle[.xwd] /p [/p] [/p] [/p]",
    "HPLASERJET", "HPLJ2", 83, "HP LJ/DJ 300 dpi Letter Landscape", &Hplj2DriverImage, &SansSerifFontImage,
    SansSerifFont, 'h', true, 4, 4, 6, -2, 4, 3};

const BuildProfile Qlv2dj5Profile{
    "QLV2DJ5", "QLV2DJ5 Quillvane Printer Utility v1.6", "Usage: QLV2DJ5 puzzle[.xwd] /p [/p] [/p] [/p]",
    "HPDJET500C", "DJ500B", 83, "DJ500C 300 dpi Ltr Landscape B/W", &Dj500bDriverImage, &SansSerifFontImage,
    SansSerifFont, 'h', true, 4, 4, 6, -2, 4, 3};

const BuildProfile Qlv2ep24Profile{
    "QLV2EP24", "QLV2EP24 Quillvane Printer Utility v1.6", "Usage: QLV2EP24 puzzle[.xwd] /p [/p] [/p] [/p]",
    "EPSON24PIN", "EP24PIN", 81, "Epson LQ 360x360 dpi Landscape", &Ep24pinDriverImage, &SansSerifFontImage,
    SansSerifFont, 'e', true, 5, 4, 6, 0, 5, 4};

const BuildProfile Qlv2psProfile{
    "QLV2PS", "QLV2PS Quillvane Printer Utility v1.6", "Usage: QLV2PS puzzle[.QLV] /p [/p] [/p] [/p]",
    "POSTSCRIPT", "PSBGI", 80, "PS Mono DeciPt Letter Landscape", &PsbgiDriverImage, &SansSerifFontImage,
    SansSerifFont, 'p', false, 8, 6, 10, 0, 8, 6};

const BuildProfile Qlv2ep9Profile{
    "QLV2EP9", "QLV2EP9  Quillvane Printer Utility v1.6", "Usage:  QLV2EP9 puzzle[.xwd] /p [/p] [/p] [/p]",
    "EPSON_9PIN", "EP9PIN", 81, "Eps/Pro 144x120 dpi Landscape", &Ep9pinDriverImage, &SmallFontImage,
    SmallFont, 'e', true, 6, 5, 8, 0, 6, 5};

// The PostScript sheet and sizes, kept as vector pages in a PDF file.
const BuildProfile Qlv2pdfProfile{
    "QLV2PDF", "QLV2PDF Quillvane Printer Utility v1.6", "Usage: QLV2PDF puzzle[.QLV] /p [/p] [/p] [/p]",
    "PDF", "PDFBGI", 80, "PDF Vector DeciPt Letter Landscape", &PdfbgiDriverImage, &SansSerifFontImage,
    SansSerifFont, 'd', false, 8, 6, 10, 0, 8, 6};

const BuildProfile* FindBuildProfile(const std::string& programName) {
  for (const BuildProfile* profile :
       {&Qlv2hpljProfile, &Qlv2dj5Profile, &Qlv2ep24Profile, &Qlv2psProfile, &Qlv2ep9Profile, &Qlv2pdfProfile})
    if (programName == profile->ProgramName) return profile;
  return nullptr;
}
