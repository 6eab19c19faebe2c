// The printer utility's main sequence.
#pragma once

#include <string>
#include <vector>

#include "printutil/profile.h"

// True when the printer on LPT1 reports ready: status 0x90 exactly.
bool PrinterReady();
// PrintCellWidth := GetMaxX div 31; PrintCellHeight := PrintCellWidth x
// Xasp / Yasp rounded to the nearest whole number, halves away from zero, so
// that a square is square on paper.
void SetPrintCellSize();
// Runs the utility of a profile with its command line (args without the
// program). Returns the exit code, 0 on every path.
int RunPrinterUtility(const BuildProfile& profile, const std::vector<std::string>& args);
