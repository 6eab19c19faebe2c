// The printer utility's main sequence: command line, puzzle file, printer
// test, screens, manuscript, then the graphics pages on the printer driver.
#include "printutil/flow.h"

#include <cmath>

#include "platform/dos/crt.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graph.h"
#include "platform/printer/page_device.h"
#include "platform/printer/pdf_document.h"
#include "platform/printer/printer_port.h"
#include "printutil/command_line.h"
#include "printutil/grid_page.h"
#include "printutil/manuscript.h"
#include "printutil/one_page.h"
#include "printutil/pdf_manuscript.h"
#include "printutil/postscript_manuscript.h"
#include "printutil/print_run.h"
#include "printutil/screens.h"
#include "puzzle/file.h"

namespace {

constexpr uint8_t PrinterReadyStatus = 0x90;

int ExpectedSheets() {
  const PrintOptions& options = Printing.Options;
  int sheets = 0;
  if (options.Manuscript || options.NumberedGrid) ++sheets;
  if (options.Solution) ++sheets;
  if (options.OnePage) sheets += OnePageSheetCount();
  return sheets;
}

// Steps 16 to 18: the graphics pages, a blank sheet begun between two.
// Once the user has stopped the job nothing more is drawn.
void PrintGraphicsPages() {
  const PrintOptions& options = Printing.Options;
  if (options.Manuscript || options.NumberedGrid) {
    GridPage(1);
    if (options.Solution || options.OnePage) ClearDevice();
  }
  if (options.Solution && !PrintJobAborted()) {
    GridPage(2);
    if (options.OnePage) ClearDevice();
  }
  if (options.OnePage && !PrintJobAborted()) OnePagePuzzle();
}

}  // namespace

void SetPrintCellSize() {
  int xasp = 0, yasp = 0;
  GetAspectRatio(xasp, yasp);
  Printing.PrintCellWidth = static_cast<int16_t>(GetMaxX() / 31);
  Printing.PrintCellHeight =
      static_cast<int16_t>(std::lround(double(Printing.PrintCellWidth) * double(xasp) / double(yasp)));
}

bool PrinterReady() { return PrinterStatus() == PrinterReadyStatus; }

int RunPrinterUtility(const BuildProfile& profile, const std::vector<std::string>& args) {
  StartPrintRun(profile);
  // LPT1 is opened (and a file emptied) by the first output of the run, so a
  // run that prints nothing leaves the last job's output as it was.
  if (args.empty()) {
    UsageScreen(profile);
    return 0;
  }
  const auto parameters = TakeParameters(args);
  Printing.PuzzleName = parameters[0];
  if (!CheckPuzzleName()) {
    FileNotFoundMessage();
    return 0;
  }
  ReadSwitches(parameters);
  if (!Printing.Options.AnyOption) {
    UsageScreen(profile);
    return 0;
  }
  // Opened for reading and writing, read whole, and refused when it is short
  // or its size fields could not serve as loop bounds.
  if (!ReadPuzzleForPrinting(Printing.PuzzleName, Printing.Puzzle)) {
    FileNotFoundMessage();
    return 0;
  }
  if (profile.TestsPrinter && !PrinterReady()) {
    PrinterOfflineMessage();
    return 0;
  }
  // A CUPS job is named after the puzzle.
  SetLpt1JobTitle(DisplayName(Printing.PuzzleName));
  PatientScreen(profile.DisplayName);
  // The PDF is written beside the puzzle when the run ends.
  if (profile.PrinterKind == 'd') SetPdfOutput(PrintedPuzzleName() + ".pdf", DisplayName(Printing.PuzzleName));
  if (Printing.Options.Manuscript && profile.PrinterKind == 'd')
    PdfManuscript(ReadFirstPageText(FirstPageTextPath(EnvStrings())));
  if (Printing.Options.Manuscript && profile.PrinterKind != 'd') {
    const bool written = profile.PrinterKind == 'p' ? PostScriptManuscript() : TextManuscript(profile.PrinterKind);
    if (!written) {
      PrinterWriteFailedMessage();
      return 0;
    }
  }
  if (RegisterBGIfont(*profile.FontImage) < 0) return 0;
  int driver = InstallUserDriver(profile.DriverName, nullptr);
  if (RegisterBGIdriver(*profile.DriverImage) < 0) return 0;
  int mode = profile.Mode;
  InitGraph(driver, mode, "");
  SetPrintCellSize();
  SetExpectedSheets(ExpectedSheets());
  PrintGraphicsPages();
  CloseGraph();
  EraseFile("BGISTAT.$$$");
  RestoreTextMode();
  return 0;
}
