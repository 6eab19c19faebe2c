// LPT1 as a CUPS queue ("cups:QUEUE", or "cups:" for the default
// destination): each run of a printer utility is one job on the queue, titled
// with the puzzle's name. PostScript goes as PostScript, so CUPS's filters
// print it on any printer, and PDF as PDF; anything else (PCL, ESC/P) goes
// raw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The queue a port setting names; false when it is not a CUPS setting.
bool CupsQueueOf(const std::string& setting, std::string& queue);

// The BIOS-style status of the queue: 0x90 when it exists, accepts jobs and
// is not stopped; otherwise not ready.
uint8_t CupsPrinterStatus(const std::string& queue);

// The MIME type CUPS is told for a document that begins with these bytes.
const char* CupsDocumentFormat(const uint8_t* data, size_t size);

struct CupsJob {
  std::string queue;
  std::string title;
  int id = 0;        // 0 until the job is created by its first output
  bool failed = false;
};

// The job is created by the first write; false once anything was lost.
bool CupsJobWrite(CupsJob& job, const uint8_t* data, size_t size);
// Ends the job's document, so the queue prints it; false when it failed.
bool CupsJobFinish(CupsJob& job);
