// The printer utility's command line: the puzzle name and the switches.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "printutil/print_run.h"

constexpr size_t ParameterCapacity = 23;
constexpr int ParametersTaken = 5;

// The first five parameters (args without the program), each cut to 23
// characters and upper-cased (only a to z change); missing ones are empty.
std::array<std::string, ParametersTaken> TakeParameters(const std::vector<std::string>& args);

// Works on Printing.PuzzleName: true when it names a puzzle file that exists.
// A name with a dot must have ".QLV" as the four characters from its first
// dot; a name without one gets ".QLV" (cut to 23 characters again).
bool CheckPuzzleName();

// Sets Printing.Options from parameters 2 to 5: "/M", "/N", "/S" and "/1",
// in any position; anything else is ignored.
void ReadSwitches(const std::array<std::string, ParametersTaken>& parameters);

// True when an ordinary file of that name exists, its name matched without
// regard to case as DOS does.
bool OrdinaryFileExists(const std::string& name);
