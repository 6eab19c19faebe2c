// The print dialog: what to print for the loaded puzzle, then the printer
// utility QLV2LPT1.EXE run from the current folder while the board waits in
// memory.
#include <string>
#include <vector>

#include "platform/graphics/graph.h"
#include "platform/input/child_screen.h"
#include "platform/printer/printer_port.h"
#include "platform/sound/sound.h"
#include "puzzle/file.h"
#include "shell/kit.h"
#include "shell/state.h"
#include "solver/solver.h"

namespace {

constexpr uint8_t PrinterReady = 0x90;  // not busy and selected, nothing else
constexpr size_t CommandLineLimit = 60;
const char* const UtilityName = "QLV2LPT1.EXE";

enum class Choice { None, Print, Cancel };

struct TickItem {
  const char* label;
  const char* option;
};
const TickItem TickItems[3] = {
    {" . . .  NUMBERED GRID", "/N"},
    {" . . .  SOLUTION GRID", "/S"},
    {" . . . .  PUZZLE PAGE", "/1"},
};

struct DialogBox {
  int x0, y0, x1, y1;
};

DialogBox BoxRectangle() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  DialogBox box{};
  box.x0 = (GetMaxX() - 12 * w) / 2;
  box.y0 = (GetMaxY() - 7 * h) / 2;
  box.x1 = box.x0 + 12 * w;
  box.y1 = box.y0 + 7 * h;
  return box;
}

// The PRINT panel pressed: its bevel flashes over the print pictogram, which
// is drawn again in dark gray.
void PressPrintPanel() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int t = 2 * Metrics.TextInset;
  HidePointer();
  FlashButton(16 * w, 20 * h, 23 * w, 22 * h, 3, 11, 8);
  SetColor(8);
  for (int square = 0; square < 3; ++square)
    Rectangle((16 + square) * w + t, 20 * h + t, (17 + square) * w + t, 21 * h + t);
  Rectangle(19 * w + t, 20 * h + t, 22 * w + t, 21 * h + t);
  BeepClick();
}

void WarnNotReady(const DialogBox& box) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  SetColor(14);
  SetFillStyle(SolidFill, 4);
  Bar3D(box.x0, box.y0, box.x1, box.y1, 0, TopOff);
  Rectangle(box.x0 + 2, box.y0 + 2, box.x1 - 2, box.y1 - 2);
  MoveTo(box.x0 + w, box.y0 + h + TextHeight("H"));
  OutText(" PRINTER APPEARS TO BE ");
  for (const char* line : {"OFF LINE OR NOT WORKING!", " PLEASE CORRECT PRINTER", " STATUS AND TRY AGAIN.",
                           "       [ CLICK ]"}) {
    MoveTo(box.x0 + w, GetY() + 2 * TextHeight("H"));
    OutText(line);
  }
  AwaitMessageClick(true);
}

void DrawDialog(const DialogBox& box) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int inset = Metrics.TextInset;
  SetColor(4);
  SetFillStyle(SolidFill, 15);
  Bar3D(box.x0, box.y0, box.x1, box.y1, 0, TopOff);
  Rectangle(box.x0 + 2, box.y0 + 2, box.x1 - 2, box.y1 - 2);
  SetColor(8);
  for (int k = 1; k <= 3; ++k) {
    Rectangle(box.x0 + w, box.y0 + k * h, box.x0 + 2 * w, box.y0 + k * h + h / 2);
    OutTextXY(box.x0 + 2 * w + inset, box.y0 + k * h + 1, TickItems[k - 1].label);
  }
  SetColor(4);
  Rectangle(box.x0 + w, box.y0 + 5 * h, box.x0 + 4 * w, box.y0 + 6 * h);
  OutTextXY(box.x0 + w + inset, box.y0 + 5 * h + inset, "PRINT");
  Rectangle(box.x0 + 8 * w, box.y0 + 5 * h, box.x0 + 11 * w, box.y0 + 6 * h);
  OutTextXY(box.x0 + 8 * w + inset, box.y0 + 5 * h + inset, "CANCEL");
}

// The dialog's clicks until PRINT or CANCEL; ticked holds the three flags.
Choice AskWhatToPrint(const DialogBox& box, bool ticked[3]) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  Choice choice = Choice::None;
  ShowPointer();
  do {
    PollMouse();
    if (MouseState.Buttons != 1) continue;
    bool onBox = false;
    for (int k = 1; k <= 3 && !onBox; ++k) {
      const int x1 = box.x0 + w, x2 = box.x0 + 2 * w, y1 = box.y0 + k * h, y2 = box.y0 + k * h + h / 2;
      if (PointerIn(x1, x2, y1, y2)) {
        ToggleBox(x1, x2, y1, y2, ticked[k - 1]);
        onBox = true;
      }
    }
    if (!onBox && PointerIn(box.x0 + w, box.x0 + 4 * w, box.y0 + 5 * h, box.y0 + 6 * h)) choice = Choice::Print;
    if (!onBox && PointerIn(box.x0 + 8 * w, box.x0 + 11 * w, box.y0 + 5 * h, box.y0 + 6 * h))
      choice = Choice::Cancel;
    WaitForRelease();
  } while (choice == Choice::None);
  HidePointer();
  return choice;
}

// Graphics is closed while the utility runs, as it was on the machine the
// utilities were written for: they show their own text screen. The screen
// is kept in memory meanwhile and given back with its palette.
void RunUtility(const std::vector<std::string>& args) {
  ScreenPicture board;
  SaveScreenPicture(board);
  CloseGraph();
  std::string why;
  const int status = RunOnTextScreen(UtilityName, args, why);
  int driver = Detect;
  int mode = 0;
  InitGraph(driver, mode, "");
  SetBkColor(7);
  if (GetMaxY() == 479) {
    SetPalette(8, 5);
    SetRGBPalette(5, 0, 0, 0);
  }
  RestoreScreenPicture(board);
  if (status < 0) ShowNotice(Notice::UtilityNotRun);
}

}  // namespace

std::vector<std::string> PrintArguments(const std::string& puzzleName, bool numbered, bool solution, bool page) {
  const bool wanted[3] = {numbered, solution, page};
  std::vector<std::string> args{DisplayName(puzzleName).substr(0, CommandLineLimit)};
  size_t length = args[0].size();
  for (int k = 0; k < 3; ++k) {
    const std::string option = TickItems[k].option;
    // A switch that would not fit whole in the command line is left out.
    if (!wanted[k] || length + 1 + option.size() > CommandLineLimit) continue;
    args.push_back(option);
    length += 1 + option.size();
  }
  return args;
}

void ToggleBox(int x1, int x2, int y1, int y2, bool& flag) {
  SetFillStyle(SolidFill, flag ? 15 : 8);
  flag = !flag;
  HidePointer();
  Bar(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  ShowPointer();
}

void PrintDialog() {
  PressPrintPanel();
  SetTextStyle(DefaultFont, HorizDir, 1);
  const DialogBox box = BoxRectangle();
  SavedPicture under = SaveUnder(box.x0, box.y0, box.x1, box.y1);
  if (PrinterStatus() != PrinterReady) {
    WarnNotReady(box);
    RestoreUnder(under);
    ShowPointer();
    return;
  }
  DrawDialog(box);
  bool ticked[3] = {false, false, false};
  const Choice choice = AskWhatToPrint(box, ticked);
  RestoreUnder(under);
  if (choice == Choice::Print && (ticked[0] || ticked[1] || ticked[2]))
    RunUtility(PrintArguments(Program.PuzzleName, ticked[0], ticked[1], ticked[2]));
  ShowPointer();
}
