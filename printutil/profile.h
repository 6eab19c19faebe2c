// Build profiles: the constants that make each printer utility.
#pragma once

#include <string>

#include "platform/graphics/graph.h"

struct BuildProfile {
  const char* ProgramName;   // QLV2HPLJ, ...
  const char* BannerLine;    // of UsageScreen
  const char* UsageLine;
  const char* DisplayName;   // on PatientScreen
  const char* DriverName;    // the printer driver's name
  int Mode;                  // its landscape mode
  const char* ModeName;      // the name its mode table gives that mode
  const GraphicsImage* DriverImage;
  const GraphicsImage* FontImage;
  int Font;                  // SansSerifFont or SmallFont
  char PrinterKind;          // text manuscript: 'h' or 'e'; 'p' for the PostScript one, 'd' the PDF
  bool TestsPrinter;         // every utility but QLV2PS asks the printer's status
  // Text sizes of the graphics pages.
  int HeaderSize;
  int NumberedGridSize;
  int SolutionSize;
  int NumberInsetOffset;     // b = W div 15 + this, the number's distance below the square's top
  int ClueSize;
  int BlankSize;             // blanks and their numbers
};

extern const BuildProfile Qlv2hpljProfile;
extern const BuildProfile Qlv2dj5Profile;
extern const BuildProfile Qlv2ep24Profile;
extern const BuildProfile Qlv2psProfile;
extern const BuildProfile Qlv2ep9Profile;
extern const BuildProfile Qlv2pdfProfile;

// The profile of a program name (QLV2HPLJ, ...), or nullptr.
const BuildProfile* FindBuildProfile(const std::string& programName);
