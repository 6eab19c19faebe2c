// Printing through libcups.
#include "platform/printer/cups_port.h"

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint8_t Ready = 0x90;
constexpr uint8_t NotReady = 0x08;  // the I/O error bit
constexpr int StoppedState = 5;     // IPP printer-state "stopped"

const char* DestName(const std::string& queue) { return queue.empty() ? nullptr : queue.c_str(); }

}  // namespace

bool CupsQueueOf(const std::string& setting, std::string& queue) {
  if (setting.rfind("cups:", 0) != 0) return false;
  queue = setting.substr(5);
  return true;
}

uint8_t CupsPrinterStatus(const std::string& queue) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, DestName(queue), nullptr);
  if (dest == nullptr) return NotReady;
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  const bool stopped = state != nullptr && std::atoi(state) == StoppedState;
  const bool refusing = accepting != nullptr && std::strcmp(accepting, "true") != 0;
  cupsFreeDests(1, dest);
  return stopped || refusing ? NotReady : Ready;
}

const char* CupsDocumentFormat(const uint8_t* data, size_t size) {
  // A PostScript document begins with "%!" (after a possible Ctrl-D that
  // resets a PostScript printer).
  size_t start = size > 0 && data[0] == 0x04 ? 1 : 0;
  if (size >= start + 2 && data[start] == '%' && data[start + 1] == '!') return CUPS_FORMAT_POSTSCRIPT;
  if (size >= 5 && std::memcmp(data, "%PDF-", 5) == 0) return CUPS_FORMAT_PDF;
  return CUPS_FORMAT_RAW;
}

bool CupsJobWrite(CupsJob& job, const uint8_t* data, size_t size) {
  if (job.failed) return false;
  if (size == 0) return true;
  if (job.id == 0) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, DestName(job.queue), nullptr);
    if (dest == nullptr) {
      job.failed = true;
      return false;
    }
    job.queue = dest->name;
    cupsFreeDests(1, dest);
    const std::string title = job.title.empty() ? "QUILLVANE" : job.title;
    job.id = cupsCreateJob(CUPS_HTTP_DEFAULT, job.queue.c_str(), title.c_str(), 0, nullptr);
    if (job.id <= 0 || cupsStartDocument(CUPS_HTTP_DEFAULT, job.queue.c_str(), job.id, title.c_str(),
                                         CupsDocumentFormat(data, size), 1) != HTTP_STATUS_CONTINUE) {
      job.failed = true;
      return false;
    }
  }
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(data), size) != HTTP_STATUS_CONTINUE)
    job.failed = true;
  return !job.failed;
}

bool CupsJobFinish(CupsJob& job) {
  if (job.id == 0) return !job.failed;
  const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, job.queue.c_str()) == IPP_STATUS_OK;
  job.id = 0;
  if (!finished) job.failed = true;
  return !job.failed;
}
