// The printer page devices: each sheet handed over by ClearDevice or
// CloseGraph is encoded in its printer's language and written to LPT1, one
// job for all the sheets of a run, with progress lines on the text screen.
// The escape key stops a job between two bands of a sheet: the printer
// language is ended properly and the remaining sheets are skipped.
#include "platform/printer/page_device.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/dos/crt.h"
#include "platform/printer/page_bitmap.h"
#include "platform/printer/page_control.h"
#include "platform/printer/page_escp.h"
#include "platform/printer/page_pcl.h"
#include "platform/printer/page_postscript.h"
#include "platform/printer/pdf_document.h"
#include "platform/graphics/png.h"
#include "platform/printer/printer_port.h"

namespace {

std::string& PageDirectory() {
  static std::string folder;
  return folder;
}

enum class Language { PclLaserJet, PclDeskJet, Epson24, Epson9, PostScript, Pdf };

struct PageDriver {
  const char* Name;
  int Mode;
  const char* ModeName;
  int Width, Height;  // pixels: a 10 x 8 in landscape sheet at the printer's resolution
  int Xasp, Yasp;
  Language Kind;
  int FigureAdvance;  // stroked figures' advance in font units; 0: the fonts' own
};

// The printable area is 10 x 8 in on letter paper for every printer: 8 in is
// the width an Epson narrow-carriage printer and a LaserJet or DeskJet
// print across portrait letter paper, and the sheet's 10 in run down the
// paper's 11.
//
// The Hershey figures are as wide as capitals. In a grid square three such
// figures and a clue letter, widened by the pen, fill the square edge to edge
// on the 300 dpi, 24-pin and 9-pin sheets (text at about one font unit a
// pixel), so there the figures are set narrower than their own 20 units,
// which leaves a clear gap before the letter. The PostScript squares have
// room to spare and keep the figures' own width.
const PageDriver Drivers[] = {
    {"HPLJ2", 83, "HP LJ/DJ 300 dpi Letter Landscape", 3000, 2400, 10000, 10000, Language::PclLaserJet, 15},
    {"DJ500B", 83, "DJ500C 300 dpi Ltr Landscape B/W", 3000, 2400, 10000, 10000, Language::PclDeskJet, 15},
    {"EP24PIN", 81, "Epson LQ 360x360 dpi Landscape", 3600, 2880, 10000, 10000, Language::Epson24, 16},
    {"PSBGI", 80, "PS Mono DeciPt Letter Landscape", 7200, 5760, 10000, 10000, Language::PostScript, 0},
    // 144 dpi across the sheet (down the paper), 120 dpi down the sheet: a
    // pixel is 5/6 as wide as it is high.
    {"EP9PIN", 81, "Eps/Pro 144x120 dpi Landscape", 1440, 960, 10000, 12000, Language::Epson9, 14},
    // Vector pages: the sheet of the PostScript printer, kept as shapes.
    {"PDFBGI", 80, "PDF Vector DeciPt Letter Landscape", 7200, 5760, 10000, 10000, Language::Pdf, 0},
};
constexpr double SheetInchesAcross = 10;
constexpr double SheetInchesDown = 8;

// Lines and stroked text are printed at least this heavy: a weight read at
// arm's length, where a printer's single dots (0.08 mm at 300 dpi, 0.035 mm
// at 720 dpi) are a hairline that a PostScript printer of lower resolution
// breaks up or drops.
constexpr double InkWeightMm = 0.25;

// The pen in pixels for a resolution: the fewest pixels that reach the ink
// weight.
int PenPixels(int pixels, double inches) {
  const double perMm = pixels / inches / 25.4;
  return static_cast<int>(std::ceil(InkWeightMm * perMm - 1e-9));
}

DeviceGeometry GeometryOf(const PageDriver& driver) {
  DeviceGeometry geometry;
  geometry.width = driver.Width;
  geometry.height = driver.Height;
  geometry.xasp = driver.Xasp;
  geometry.yasp = driver.Yasp;
  geometry.maxColor = 1;
  geometry.penWidth = PenPixels(driver.Width, SheetInchesAcross);
  geometry.penHeight = PenPixels(driver.Height, SheetInchesDown);
  geometry.figureAdvance = driver.FigureAdvance;
  return geometry;
}

// Rows encoded between two looks at the escape key.
constexpr int PclRowsPerStep = 96;
constexpr int PostScriptStripRows = 64;
// Text-screen rows of the progress lines: below the patient screen's box.
constexpr int FirstProgressRow = 19;
constexpr int LastProgressRow = 24;
constexpr size_t ScreenColumns = 79;

struct RunState {
  int expectedSheets = 0;
  int printedSheets = 0;  // numbers the sheets (and their PNG files)
  bool aborted = false;
  bool failed = false;
  int progressRow = FirstProgressRow;
  bool (*escapePoll)() = nullptr;
};

RunState& Run() {
  static RunState run;
  return run;
}

void ProgressLine(const std::string& text) {
  RunState& run = Run();
  GotoXY(1, run.progressRow);
  // Blanks to the end of the row cover whatever the screen held there.
  Write(text.size() < ScreenColumns ? text + std::string(ScreenColumns - text.size(), ' ') : text);
  if (run.progressRow < LastProgressRow) ++run.progressRow;
  else WriteLn();
}

bool EscapeWanted() {
  bool (*poll)() = Run().escapePoll ? Run().escapePoll : EscapePressed;
  return poll();
}

struct PageDevice : GraphicsDevice {
  explicit PageDevice(const PageDriver& driver) : Driver(driver) {}

  int Open(int mode, DeviceGeometry& geometry) override {
    if (mode != Driver.Mode) return grInvalidMode;
    geometry = GeometryOf(Driver);
    jobStarted = false;
    jobSheets = 0;
    if (Pdf()) PdfStartSheets(geometry);
    return grOk;
  }

  ShapeRecorder* Shapes() override { return Pdf() ? &PdfSheetRecorder() : nullptr; }

  void EndSheet(const Surface& surface) override { PrintSheet(surface); }

  void Close(const Surface& surface) override {
    PrintSheet(surface);
    if (Pdf()) FinishPdf();
    if (jobStarted && !Run().failed) Send(JobEnd());
    jobStarted = false;
    if (!Lpt1Close()) ReportFailure();
  }

  const PageDriver& Driver;
  bool jobStarted = false;
  int jobSheets = 0;

 private:
  bool Pcl() const { return Driver.Kind == Language::PclLaserJet || Driver.Kind == Language::PclDeskJet; }
  bool Escp() const { return Driver.Kind == Language::Epson24 || Driver.Kind == Language::Epson9; }
  bool Pdf() const { return Driver.Kind == Language::Pdf; }

  std::string JobStart() const {
    if (Pcl()) return PclJobStart();
    if (Escp()) return EscpJobStart();
    return PostScriptJobStart();
  }

  std::string JobEnd() const {
    if (Pcl()) return PclJobEnd();
    if (Escp()) return EscpJobEnd();
    return PostScriptJobEnd(jobSheets);
  }

  PclOptions PclSettings() const {
    PclOptions options;
    options.PackBits = Driver.Kind == Language::PclDeskJet;
    return options;
  }

  EscpOptions EscpSettings() const { return Driver.Kind == Language::Epson24 ? Epson24PinOptions() : Epson9PinOptions(); }

  // Writes to LPT1; a failure stops the job with a message.
  bool Send(const std::string& bytes) {
    if (Run().failed) return false;
    if (bytes.empty() || Lpt1Write(bytes)) return true;
    ReportFailure();
    return false;
  }

  void ReportFailure() {
    RunState& run = Run();
    if (run.failed) return;
    run.failed = true;
    ProgressLine("Printer error: LPT1 did not take the output (disk full or printer not working).");
    ProgressLine("Printing stopped; the remaining sheets are not printed.");
  }

  void WritePng(const Surface& surface) {
    const std::string& folder = PageDirectory();
    if (folder.empty()) return;
    // The folder is made on the first sheet, as a user naming it expects.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    char name[32];
    std::snprintf(name, sizeof name, "/sheet-%03d.png", Run().printedSheets);
    std::string error;
    if (!WriteSheetPng(folder + name, surface, error))
      ProgressLine("Sheet picture not written: " + error);
  }

  void PrintSheet(const Surface& surface) {
    RunState& run = Run();
    if (run.aborted || run.failed) return;
    ++run.printedSheets;
    std::string line = std::string(Driver.ModeName) + ": printing sheet " + std::to_string(run.printedSheets);
    if (run.expectedSheets >= run.printedSheets) line += " of " + std::to_string(run.expectedSheets);
    ProgressLine(line + " ...");
    WritePng(surface);
    if (Pdf()) {
      // The page is in memory; the file is written when the run ends.
      if (EscapeWanted()) {
        run.aborted = true;
        ProgressLine("Printing stopped with ESC; the remaining sheets are skipped and no PDF is written.");
        return;
      }
      PdfEndSheet();
      return;
    }
    if (!jobStarted) {
      if (!Send(JobStart())) return;
      jobStarted = true;
    }
    ++jobSheets;
    const bool finished = Pcl() ? PrintPcl(surface) : Escp() ? PrintEscp(surface) : PrintPostScript(surface);
    if (run.failed) return;
    if (!finished) {
      run.aborted = true;
      ProgressLine("Printing stopped with ESC; the remaining sheets are skipped.");
    }
  }

  void FinishPdf() {
    RunState& run = Run();
    if (run.aborted || run.failed) {
      PdfDiscard();
      return;
    }
    std::string error;
    if (PdfFinish(error)) {
      ProgressLine("Written to " + PdfOutputPath());
      return;
    }
    run.failed = true;
    ProgressLine("PDF not written: " + PdfOutputPath() + ": " + error);
  }

  // Each printer's sheet: false when the user stopped it (the sheet is then
  // ended as the language needs) or a write failed.
  bool PrintPcl(const Surface& surface) {
    const PclOptions options = PclSettings();
    const InkBitmap paper = PackSheetTurned(surface);
    if (!Send(PclSheetStart(paper, options))) return false;
    for (int row = 0; row < paper.height; row += PclRowsPerStep) {
      if (EscapeWanted()) {
        Send(PclSheetEnd());
        return false;
      }
      if (!Send(PclRows(paper, row, row + PclRowsPerStep, options))) return false;
    }
    return Send(PclSheetEnd());
  }

  bool PrintEscp(const Surface& surface) {
    const EscpOptions options = EscpSettings();
    const InkBitmap paper = PackSheetTurned(surface);
    int position = 0;
    const int bands = EscpBandCount(paper, options);
    for (int band = 0; band < bands; ++band) {
      if (EscapeWanted()) {
        Send(EscpSheetEnd());
        return false;
      }
      if (!Send(EscpBand(paper, band, options, position))) return false;
    }
    return Send(EscpSheetEnd());
  }

  bool PrintPostScript(const Surface& surface) {
    // A PostScript printer paints a device pixel only where the pixel's
    // centre lies in an inked sample; the pen (8 pixels, 1/90 in) covers a
    // pixel centre on any printer or screen of 100 dpi or more.
    const InkBitmap sheet = PackSheet(surface);
    if (!Send(PostScriptSheetStart(jobSheets, PostScriptPage{}))) return false;
    for (int row = 0; row < sheet.height; row += PostScriptStripRows) {
      if (EscapeWanted()) {
        Send(PostScriptSheetEnd());
        return false;
      }
      if (!Send(PostScriptStrip(sheet, row, row + PostScriptStripRows))) return false;
    }
    return Send(PostScriptSheetEnd());
  }
};

PageDevice Hplj2Device(Drivers[0]);
PageDevice Dj500bDevice(Drivers[1]);
PageDevice Ep24pinDevice(Drivers[2]);
PageDevice PsbgiDevice(Drivers[3]);
PageDevice Ep9pinDevice(Drivers[4]);
PageDevice PdfbgiDevice(Drivers[5]);

}  // namespace

void SetPageDirectory(const std::string& folder) { PageDirectory() = folder; }

const GraphicsImage Hplj2DriverImage{"HPLJ2", &Hplj2Device};
const GraphicsImage Dj500bDriverImage{"DJ500B", &Dj500bDevice};
const GraphicsImage Ep24pinDriverImage{"EP24PIN", &Ep24pinDevice};
const GraphicsImage PsbgiDriverImage{"PSBGI", &PsbgiDevice};
const GraphicsImage Ep9pinDriverImage{"EP9PIN", &Ep9pinDevice};
const GraphicsImage PdfbgiDriverImage{"PDFBGI", &PdfbgiDevice};

std::string PageModeName(const std::string& driver, int mode) {
  for (const PageDriver& d : Drivers)
    if (strcasecmp(d.Name, driver.c_str()) == 0 && d.Mode == mode) return d.ModeName;
  return "";
}

void SetExpectedSheets(int sheets) { Run().expectedSheets = sheets; }

bool PrintJobAborted() { return Run().aborted; }

bool FindPageDriver(const std::string& name, PageDriverInfo& info) {
  for (const PageDriver& d : Drivers) {
    if (strcasecmp(d.Name, name.c_str()) != 0) continue;
    info.Name = d.Name;
    info.Mode = d.Mode;
    info.ModeName = d.ModeName;
    info.Geometry = GeometryOf(d);
    return true;
  }
  return false;
}

void SetPrintEscapePoll(bool (*poll)()) { Run().escapePoll = poll; }

void ResetPrintRun() {
  bool (*poll)() = Run().escapePoll;
  Run() = RunState();
  Run().escapePoll = poll;
}

int PrintedSheets() { return Run().printedSheets; }

bool PrintJobFailed() { return Run().failed; }
