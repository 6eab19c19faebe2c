// The first printer port: the BIOS status byte (INT 17h, AH = 2; 0x90 is
// ready) and LPT1 as a byte stream. LPT1 goes where QUILLVANE_LPT1 says: the
// file LPT1.PRN in the current folder by default, or a file or printer device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file is ready when it can be written (the test neither makes nor empties
// it); a device or FIFO when it opens and has room for output within a second,
// and then it stays open as the run's port.
// Where LPT1 goes: a file or a printer device; empty, the file LPT1.PRN in
// the current folder. Set by whoever sets up the machine (the host).
void SetLpt1Path(const std::string& path);
// The title of a CUPS job ("cups:QUEUE" or "cups:" for the default
// destination): the puzzle's name. A CUPS queue takes each run as one job,
// finished when the program ends; it is ready when it accepts jobs and is not
// stopped.
void SetLpt1JobTitle(const std::string& title);

uint8_t PrinterStatus();
// Whether LPT1 is a CUPS queue.
bool Lpt1IsCupsQueue();
// The BIOS status byte of a printer's raw port status (LPGETSTATUS): 0xD8,
// an idle printer, gives 0x90. A USB printer's busy and acknowledge lines
// count as idle.
uint8_t BiosPrinterStatus(int raw, bool usb);

// Opens LPT1 for this run; a file is emptied at its first opening in a run.
// False when it cannot be opened. Writing opens it when it is not open.
bool Lpt1Open();
// Buffers the bytes; false once anything written was lost. A port that takes
// nothing for a second (30 seconds once it has taken output this run) loses
// what is left.
bool Lpt1Write(const void* data, size_t size);
bool Lpt1Write(const std::string& text);
// Ends a job: flushes and closes a file; false when anything written was
// lost. A device or FIFO stays open for the rest of the run, so that its
// reader sees one stream.
bool Lpt1Close();
