// The page devices' run state, for the printer utility and for tests.
#pragma once

#include <string>

#include "platform/graphics/device.h"

// Where a driver's sheet lies and how big it is.
struct PageDriverInfo {
  std::string Name;
  int Mode = 0;
  std::string ModeName;
  DeviceGeometry Geometry;
};
// The driver of that name (without regard to case); false for none.
bool FindPageDriver(const std::string& name, PageDriverInfo& info);

// Sets the key poll that lets the user stop a job (EscapePressed unless a
// test sets its own; nullptr puts it back).
void SetPrintEscapePoll(bool (*poll)());
// Starts a fresh run: sheet numbers from 1, no job stopped, no expected count.
void ResetPrintRun();
// Sheets printed so far in this run.
int PrintedSheets();
// True when a sheet could not be written to LPT1.
bool PrintJobFailed();
