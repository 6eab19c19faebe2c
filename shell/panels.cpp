// Bevelled panels, button flashes, shadowed captions, viewports and cells.
#include "platform/graphics/graph.h"
#include "platform/sound/sound.h"
#include "shell/kit.h"
#include "shell/state.h"

PointType CellPoints[4];

// Three bevel lines show on each side: the fourth ring is covered by the face.
// The outermost ring (x1, y1, x2, y2 themselves) is not drawn.
void DrawBevel(int x1, int y1, int x2, int y2, int face, int light, int dark, int sunk) {
  const int first = sunk ? dark : light;
  const int second = sunk ? light : dark;
  const int colour = GetColor();
  for (int i = 1; i <= 4; ++i) {
    SetColor(first);
    MoveTo(x1 + i, y2 - i);
    LineTo(x1 + i, y1 + i);
    LineTo(x2 - i, y1 + i);
    SetColor(second);
    MoveTo(x2 - i, y1 + i + 1);
    LineTo(x2 - i, y2 - i);
    LineTo(x1 + i + 1, y2 - i);
  }
  SetFillStyle(SolidFill, face);
  Bar(x1 + 4, y1 + 4, x2 - 4, y2 - 4);
  SetColor(colour);
}

void FlashButton(int x1, int y1, int x2, int y2, int face, int light, int dark) {
  DrawBevel(x1, y1, x2, y2, face, light, dark, 1);
  Delay(35);
  DrawBevel(x1, y1, x2, y2, face, light, dark, 0);
}

// A brown shadow one pixel right and down, then the yellow caption.
void DrawCaption(int x, int y, const std::string& text) {
  const std::string caption = Cut(text, 23);
  SetColor(6);
  MoveTo(x, y);
  MoveRel(1, 1);
  OutText(caption);
  SetColor(14);
  OutTextXY(x, y, caption);
}

void SelectViewport(const std::string& name) {
  const std::string key = name.substr(0, 4);
  if (key == "grid") {
    SetViewPort(Board.GridLeft, Board.GridTop, Board.GridRight, Board.GridBottom, true);
  } else if (key == "full") {
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  }
}

void CellOutline(int column, int row) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  CellPoints[0] = {(column - 1) * w, (row - 1) * h};
  CellPoints[1] = {(column - 1) * w, row * h};
  CellPoints[2] = {column * w, row * h};
  CellPoints[3] = {column * w, (row - 1) * h};
}

void PressButton(int x1, int y1, int x2, int y2, const std::string& caption) {
  HidePointer();
  SetTextStyle(TriplexFont, HorizDir, 2);
  FlashButton(x1, y1, x2, y2, 3, 11, 8);
  DrawCaption(x1 + Metrics.TextInset + 1, y1 + Metrics.LabelInset, caption);
  BeepClick();
}
