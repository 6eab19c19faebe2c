// The printer utilities' pages from a fuzzed record and first-page text:
// every profile's text, PostScript or PDF manuscript, numbered grid, solution
// and one-page puzzle, drawn on a sheet in memory, encoded in the profile's
// printer language and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/read_back.h"
#include "fuzz/session.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"
#include "platform/printer/page_control.h"
#include "platform/printer/pdf_document.h"
#include "printutil/first_page_text.h"
#include "printutil/flow.h"
#include "printutil/grid_page.h"
#include "printutil/manuscript.h"
#include "printutil/one_page.h"
#include "printutil/pdf_manuscript.h"
#include "printutil/postscript_manuscript.h"
#include "printutil/print_run.h"

using namespace fuzzsession;

namespace {

const BuildProfile* const Profiles[] = {&Qlv2hpljProfile, &Qlv2dj5Profile, &Qlv2ep24Profile,
                                        &Qlv2psProfile,   &Qlv2ep9Profile, &Qlv2pdfProfile};
constexpr int ProfileCount = sizeof Profiles / sizeof Profiles[0];

void GraphicsPages(const BuildProfile& profile, const PuzzleRecord& record, int which) {
  PageDriverInfo info;
  if (!FindPageDriver(profile.DriverName, info)) Fail(std::string("no page driver for ") + profile.ProgramName);
  MemoryDevice device(info.Geometry);
  StartPrintRun(profile);
  Printing.PuzzleName = "FUZZ.QLV";
  Printing.Puzzle = record;
  SetScreenDevice(&device);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) Fail("the page device did not open");
  SetPrintCellSize();
  if (which == 0) {
    GridPage(1);
    ClearDevice();
    GridPage(2);
  } else {
    OnePageSheetCount();
    OnePagePuzzle();
  }
  CloseGraph();
  SetScreenDevice(nullptr);
  // Encoding every sheet of every profile is slow; the first one shows the
  // encoders what the pages hold.
  if (!device.Sheets.empty() && (profile.PrinterKind == 'h' || profile.PrinterKind == 'e'))
    EncodeAndReadBack(profile, device.Sheets.front());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int choice = data[0];
  ++data;
  --size;
  const PuzzleRecord record = RecordFrom(data, size);
  if (!RecordSizeValid(record)) return 0;  // the utilities refuse it
  const size_t recordBytes = size < RecordSize ? size : RecordSize;
  WriteBytes("QLV2PRN.INF", data + recordBytes, size - recordBytes);
  const FirstPageText first = ReadFirstPageText("QLV2PRN.INF");

  const BuildProfile& profile = *Profiles[choice % ProfileCount];
  StartPrintRun(profile);
  Printing.PuzzleName = "FUZZ.QLV";
  Printing.Puzzle = record;
  if (profile.PrinterKind == 'p') {
    BuildPostScriptManuscript(first);
  } else if (profile.PrinterKind == 'd') {
    // The manuscript's text pages through cairo, kept in memory and dropped.
    SetPdfOutput("FUZZ.pdf", "FUZZ");
    PdfManuscript(first);
    PdfDiscard();
  } else {
    BuildTextManuscript(profile.PrinterKind, first);
  }
  GraphicsPages(profile, record, (choice / ProfileCount) % 2);
  return 0;
}
