// The first printer port: the BIOS status byte (INT 17h, AH = 2; 0x90 is
// ready) and LPT1 as a byte stream. LPT1 goes where QUILLVANE_LPT1 says: the
// file LPT1.PRN in the current folder by default, or a file or printer device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

uint8_t PrinterStatus();
// The BIOS status byte of a printer's raw port status (LPGETSTATUS): 0xD8,
// an idle printer, gives 0x90. A USB printer's busy and acknowledge lines
// count as idle.
uint8_t BiosPrinterStatus(int raw, bool usb);

// Opens LPT1 for this run (a file is emptied). False when it cannot be opened.
bool Lpt1Open();
bool Lpt1Write(const void* data, size_t size);
bool Lpt1Write(const std::string& text);
// Flushes and closes; false when anything written was lost.
bool Lpt1Close();
