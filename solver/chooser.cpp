// The puzzle chooser: a pop-up list of the "*.QLV" files, 18 to a page,
// with a two-part scroll bar at its left.
#include <algorithm>
#include <string>

#include "platform/dos/dos.h"
#include "platform/graphics/graph.h"
#include "platform/sound/sound.h"
#include "puzzle/file.h"
#include "shell/kit.h"
#include "shell/state.h"
#include "solver/solver.h"

void FillChooserPage(ChooserPage& page) {
  SearchRec search;
  int count = 0;
  bool found = FindFirst("*.QLV", Archive, search) == 0;
  while (found && count < page.Offset) {
    ++count;
    found = FindNext(search) == 0;
  }
  page.Offset = count;
  count = 0;
  if (!page.Lead.empty() && page.Offset == 0) {
    // The leading entry stands before the first file and counts as -1.
    page.Entries[1] = page.Lead;
    count = 1;
    page.Offset = -1;
  }
  while (found && count < ChooserPageSize) {
    ++count;
    page.Entries[count] = search.Name;
    found = FindNext(search) == 0;
  }
  page.Count = count;
  page.Offset += count;
  page.More = found;
}

void PageBack(ChooserPage& page) {
  page.Offset = page.Offset > ChooserPageSize ? page.Offset - page.Count - ChooserPageSize : 0;
  FillChooserPage(page);
}

void PageForward(ChooserPage& page) {
  // The last page is shown again; otherwise the next page starts behind this one.
  if (page.Count < ChooserPageSize || !page.More) page.Offset -= page.Count;
  FillChooserPage(page);
}

ChooserGeometry ChooserBox() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  ChooserGeometry g{};
  g.x1 = 9 * w;
  g.y1 = 2 * h;
  g.x2 = 15 * w;
  g.y2 = 23 * h;
  g.stripLeft = g.x1 - w / 2;
  g.mid = (g.y2 - g.y1) / 2 + g.y1;
  g.nameX = (g.x2 - g.x1 - TextWidth("MMMMMMMM")) / 2 + g.x1;
  return g;
}

void DrawChooserBox(const ChooserGeometry& g, int stripPattern) {
  const int h = Metrics.CellHeight;
  SetColor(4);
  SetFillStyle(SolidFill, 15);
  Bar3D(g.x1, g.y1, g.x2, g.y2, 0, TopOff);
  SetFillStyle(stripPattern, 15);
  Bar3D(g.stripLeft, g.y1 + h, g.x1 - 1, g.mid - Metrics.TextInset, 0, TopOff);
  Bar3D(g.stripLeft, g.mid + Metrics.TextInset, g.x1 - 1, g.y2 - h, 0, TopOff);
  SetFillStyle(SolidFill, 15);
  Rectangle(g.x1 + 2, g.y1 + 2, g.x2 - 2, g.y2 - 2);
}

int ChooserNameColour(const ChooserPage& page, const std::string& name) {
  return !page.Lead.empty() && name == page.Lead ? 4 : 1;
}

void DrawChooserNames(const ChooserGeometry& g, const ChooserPage& page) {
  const int h = Metrics.CellHeight;
  for (int k = 1; k <= page.Count; ++k) {
    SetColor(ChooserNameColour(page, page.Entries[k]));
    MoveTo(g.nameX, g.y1 + 4 + k * h + Metrics.TextInset);
    OutText(DisplayName(page.Entries[k]));
  }
  SetColor(1);
}

bool PointerOnChooserList(const ChooserGeometry& g, const ChooserPage& page) {
  const int h = Metrics.CellHeight;
  return PointerIn(g.x1 + 12, g.x2 - 12, g.y1 + 4 + h, g.y1 + 4 + (page.Count + 1) * h - 1);
}

void DrawChooserRow(const ChooserGeometry& g, int rowTop, const std::string& name) {
  const int inset = Metrics.TextInset;
  Bar(g.x1 + 2 * inset, rowTop, g.x2 - 2 * inset, rowTop + Metrics.CellHeight);
  OutTextXY(g.nameX, rowTop + inset, DisplayName(name));
}

bool HighlightChooserRow(const ChooserGeometry& g, const ChooserPage& page, int& k, int& rowTop) {
  const int h = Metrics.CellHeight;
  const int inset = Metrics.TextInset;
  HidePointer();
  k = (MouseState.PointerY - (g.y1 + 4)) / h;
  rowTop = g.y1 + 4 + k * h;
  SetFillStyle(SolidFill, 1);
  SetColor(15);
  DrawChooserRow(g, rowTop, page.Entries[k]);
  SetTextStyle(DefaultFont, HorizDir, 1);
  ShowPointer();
  bool onRow = true;
  while (MouseState.Buttons != 1 && MouseState.Buttons != 2) {
    PollMouse();
    onRow = PointerIn(g.x1 + 2 * inset, g.x2 - 2 * inset, rowTop, rowTop + h);
    if (!onRow) break;
  }
  HidePointer();
  return onRow;
}

bool TurnChooserPage(const ChooserGeometry& g, ChooserPage& page) {
  const int h = Metrics.CellHeight;
  do {
    PollMouse();
  } while (MouseState.Buttons != 1 && PointerIn(g.stripLeft, g.x1, g.y1 + h, g.y2 - h));
  if (MouseState.Buttons != 1 || !PointerIn(g.stripLeft, g.x1, g.y1 + h, g.y2 - h)) return false;
  const int oldCount = page.Count;
  if (PointerIn(g.stripLeft, g.x1, g.y1 + h, g.mid))
    PageBack(page);
  else
    PageForward(page);
  WaitForRelease();
  SetFillStyle(SolidFill, 15);
  HidePointer();
  Bar(g.x1 + 12, g.y1 + 4 + h, g.x2 - 12, g.y1 + 4 + (oldCount + 1) * h - 1);
  DrawChooserNames(g, page);
  return true;
}

namespace {

// With no puzzle file at all: the message box over the list, then the list's
// picture comes back.
void ShowEmptyList(SavedPicture& under) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  SetColor(14);
  SetFillStyle(SolidFill, 4);
  Delay(500);
  DrawMessageBox(5 * w, 4 * h, 7 * w + 136, 6 * h + 48, 6 * w,
                 {{5 * h, "   ** ERROR **"},
                  {5 * h + 12, "Cannot Locate Any"},
                  {5 * h + 24, "Acrostic Puzzles!"},
                  {5 * h + 40, "    [ CLICK ]"}});
  AwaitMessageClick(true);
  // The grid area's cyan over the part of the box the list's picture does
  // not cover; in the 350-line mode the box reaches below 9H.
  SetFillStyle(SolidFill, 3);
  Bar(5 * w, 4 * h, 9 * w, std::max(9 * h, 6 * h + 48));
  RestoreUnder(under);
}

}  // namespace

void ChoosePuzzle() {
  const int h = Metrics.CellHeight;
  const ChooserGeometry g = ChooserBox();
  const int colour = GetColor();
  Program.PuzzleChosen = false;

  SavedPicture under = SaveUnder(g.stripLeft, g.y1, g.x2, g.y2);
  DrawChooserBox(g, CloseDotFill);

  SweepUp();
  ChooserPage page;
  FillChooserPage(page);
  if (page.Count == 0) {
    ShowEmptyList(under);
    return;
  }
  DrawChooserNames(g, page);

  std::string candidate;
  bool pointerShown = false;
  for (;;) {
    ShowPointer();
    pointerShown = true;
    PollMouse();
    if (PointerOnChooserList(g, page)) {
      pointerShown = false;
      int k = 0, rowTop = 0;
      HighlightChooserRow(g, page, k, rowTop);
      candidate = page.Entries[k];
      SetFillStyle(SolidFill, 15);
      SetColor(1);
      DrawChooserRow(g, rowTop, candidate);
    } else if (PointerIn(g.stripLeft, g.x1, g.y1, g.y2)) {
      if (TurnChooserPage(g, page)) pointerShown = false;
    }
    if ((MouseState.Buttons == 1 && PointerOnChooserList(g, page)) || MouseState.Buttons == 2) break;
  }

  const bool chosen = MouseState.Buttons == 1;
  if (chosen) {
    // The name under the pointer when the button went down: the press may
    // come with the very poll that brought the pointer onto the list.
    candidate = page.Entries[(MouseState.PointerY - (g.y1 + 4)) / h];
    SweepDown();
  } else {
    if (pointerShown) HidePointer();
    BeepError();
  }
  RestoreUnder(under);
  if (chosen) {
    // The click that chose the name must not reach the board drawn under it.
    WaitForRelease();
    const PuzzleAccess access = ValidatePuzzle(candidate, Program.File);
    if (access == PuzzleAccess::Ok) {
      Program.PuzzleName = candidate;
      Program.PuzzleChosen = true;
    } else {
      RefusePuzzle(candidate, access);
    }
  }
  SetColor(colour);
}
