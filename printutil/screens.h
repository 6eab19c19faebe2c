// The printer utility's text screens and messages.
#pragma once

#include <string>

#include "platform/sound/sound.h"  // BeepError
#include "printutil/profile.h"

// The usage lines of a deliverable, then BeepError.
void UsageScreen(const BuildProfile& profile);
// The raised cyan box that asks the user to be patient.
void PatientScreen(const std::string& displayName);
// "***File Not Found or Bad File Name" between empty lines, then BeepError.
void FileNotFoundMessage();
// "***Printer Offline or Not Working" between empty lines, then BeepError.
void PrinterOfflineMessage();
// LPT1 did not take what was written (a full disk, a printer gone), then
// BeepError.
void PrinterWriteFailedMessage();
