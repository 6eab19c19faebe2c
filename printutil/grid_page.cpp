// The numbered grid and the solution grid.
#include "printutil/grid_page.h"

#include <string>

#include "platform/graphics/graph.h"
#include "printutil/print_run.h"

void GraphicsPageHeader() {
  ++Printing.PageNumber;
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  SetTextStyle(Printing.Profile->Font, HorizDir, Printing.Profile->HeaderSize);
  MoveTo(0, 0);
  OutText(PrintedPuzzleName());
  const std::string number = std::to_string(Printing.PageNumber);
  MoveTo(GetMaxX() - TextWidth(number), 0);
  OutText(number);
}

char GridClueLetter(int cellLink) {
  const int v = cellLink % 100;
  return static_cast<char>(v <= 26 ? 64 + v : 70 + v);
}

void GridPage(int kind) {
  const BuildProfile& profile = *Printing.Profile;
  const PuzzleRecord& puzzle = Printing.Puzzle;
  const int W = Printing.PrintCellWidth;
  const int H = Printing.PrintCellHeight;
  int16_t squareCounter = 0;
  SetBkColor(0);
  SetColor(GetMaxColor());
  SetFillStyle(SolidFill, GetMaxColor());
  GraphicsPageHeader();
  SetViewPort(0, H, GetMaxX(), GetMaxY(), true);
  if (kind == 1) {
    SetTextStyle(profile.Font, HorizDir, profile.NumberedGridSize);
  } else {
    SetTextStyle(profile.Font, HorizDir, profile.SolutionSize);
    SetTextJustify(CenterText, CenterText);
  }
  const int a = W / 15;
  const int b = a + profile.NumberInsetOffset;
  for (int r = 1; r <= puzzle.Rows; ++r) {
    for (int c = 1; c <= puzzle.Columns; ++c) {
      const int x1 = (c - 1) * W, x2 = c * W, y1 = (r - 1) * H, y2 = r * H;
      Rectangle(x1, y1, x2, y2);
      const uint8_t square = puzzle.SolutionGrid[c][r];
      if (square == BlackSquare) {
        Bar(x1, y1, x2, y2);
        continue;
      }
      if (kind == 1) {
        ++squareCounter;
        Printing.SquareNumbers[c][r] = squareCounter;
        OutTextXY(x1 + a, y1 + b, std::to_string(squareCounter));
        MoveTo(x1 + W - a - TextWidth("M"), y1 + b);
        OutText(std::string(1, GridClueLetter(puzzle.CellLinks[c][r])));
      } else {
        MoveTo(x1 + W / 2, y1 + H / 2);
        OutText(std::string(1, static_cast<char>(square)));
      }
    }
  }
  if (kind == 2) SetTextJustify(LeftText, TopText);
}
