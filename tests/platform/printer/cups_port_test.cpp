// How LPT1 settings name CUPS queues and what a job's document is declared
// as: PostScript for QLV2PS's output, PDF for QLV2PDF's, raw bytes for PCL
// and ESC/P.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <string>

#include "platform/printer/cups_port.h"

namespace {

TEST(CupsPort, SettingsNameAQueueOrTheDefault) {
  const struct {
    const char* setting;
    bool cups;
    const char* queue;
  } cases[] = {
      {"cups:Office_Laser", true, "Office_Laser"},
      {"cups:", true, ""},  // the default destination
      {"cups:a/b", true, "a/b"},
      {"LPT1.PRN", false, ""},
      {"/dev/usb/lp0", false, ""},
      {"CUPS:Office", false, ""},
      {"xcups:Office", false, ""},
  };
  for (const auto& c : cases) {
    std::string queue = "untouched";
    EXPECT_EQ(CupsQueueOf(c.setting, queue), c.cups) << c.setting;
    if (c.cups) {
      EXPECT_EQ(queue, c.queue) << c.setting;
    }
  }
}

TEST(CupsPort, PostScriptAndPdfGoAsThemselvesAndTheRestRaw) {
  const struct {
    std::string start;
    const char* format;
  } cases[] = {
      {"%!PS-Adobe-3.0\r\n", CUPS_FORMAT_POSTSCRIPT},
      {"\x04%!PS", CUPS_FORMAT_POSTSCRIPT},        // after the Ctrl-D that resets a printer
      {"\x1b" "E\x1b&l1O", CUPS_FORMAT_RAW},      // PCL
      {"\x1b@\x1b" "3\x18", CUPS_FORMAT_RAW},     // ESC/P
      {"%", CUPS_FORMAT_RAW},
      {"\x04", CUPS_FORMAT_RAW},
      {"", CUPS_FORMAT_RAW},
      {"  %!PS", CUPS_FORMAT_RAW},
      {"%PDF-1.5\n", CUPS_FORMAT_PDF},
      {"%PDF", CUPS_FORMAT_RAW},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(CupsDocumentFormat(reinterpret_cast<const uint8_t*>(c.start.data()), c.start.size()), c.format)
        << c.start;
}

}  // namespace
