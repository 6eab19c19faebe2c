// The graphics state: defaults, colours, line and fill settings, viewport,
// current position and what devices read of it.
#include "platform/graphics/graph_state.h"

#include <algorithm>

// Every routine in this file reads or writes this one object, so settings changed by one call stay
// in force for all later drawing until they are changed again.
GraphState Graph;

// The clip starts as the whole surface and, when the viewport clips, narrows to where the two
// overlap: a 640 x 480 surface with a clipping viewport (100, 50)-(300, 200) gives (100, 50)-(300,
// 200), and without clipping gives (0, 0)-(639, 479). A surface of width 0 gives x2 = -1, an empty
// clip.
void UpdateClip() {
  ClipRect c{0, 0, Graph.surface.width - 1, Graph.surface.height - 1};
  if (Graph.view.clip) {
    c.x1 = std::max(c.x1, Graph.view.x1);
    c.y1 = std::max(c.y1, Graph.view.y1);
    c.x2 = std::min(c.x2, Graph.view.x2);
    c.y2 = std::min(c.y2, Graph.view.y2);
  }
  Graph.clip = c;
}

// Reads maxColor from the geometry, so the geometry must be set first. UpdateClip comes last
// because it reads the viewport set just above.
void ResetGraphState() {
  const int maxColor = Graph.geometry.maxColor;
  Graph.color = maxColor;
  Graph.bkColor = 0;
  Graph.fill = FillSettingsType{SolidFill, maxColor};
  Graph.lineStyle = SolidLn;
  Graph.linePattern = 0xFFFF;
  Graph.thickness = NormWidth;
  Graph.view = ViewPortType{0, 0, Graph.surface.width - 1, Graph.surface.height - 1, true};
  Graph.cpX = Graph.cpY = 0;
  Graph.text = TextSettings{};
  ResetPalette();
  UpdateClip();
}

// SetColor keeps the colour within 0..255, so for colours set there the cast loses nothing.
uint8_t DrawValue() { return uint8_t(Graph.color); }

const Surface& GraphicsSurface() { return Graph.surface; }
bool GraphicsIsOpen() { return Graph.open; }
uint64_t SurfaceVersion() { return Graph.version; }

// Reading the result clears it, so a second call returns grOk until another error is recorded.
// Each new error overwrites the last one.
int GraphResult() {
  const int result = Graph.result;
  Graph.result = grOk;
  return result;
}

// For an empty surface this is -1.
int GetMaxX() { return Graph.surface.width - 1; }
int GetMaxY() { return Graph.surface.height - 1; }
int GetMaxColor() { return Graph.geometry.maxColor; }

void GetAspectRatio(int& xasp, int& yasp) {
  xasp = Graph.geometry.xasp;
  yasp = Graph.geometry.yasp;
}

// Colours outside the pixel range are refused, as are unknown styles.
static bool ValidColour(int color) { return color >= 0 && color <= 255; }

void SetColor(int color) {
  if (!ValidColour(color)) {
    Graph.result = grError;
    return;
  }
  Graph.color = color;
}

int GetColor() { return Graph.color; }

// Only four patterns are accepted. If the pattern or the colour is refused, the previous fill
// stays in place.
void SetFillStyle(int pattern, int color) {
  const bool known = pattern == EmptyFill || pattern == SolidFill || pattern == CloseDotFill ||
                     pattern == InterleaveFill;
  if (!known || !ValidColour(color)) {
    Graph.result = grError;
    return;
  }
  Graph.fill = FillSettingsType{pattern, color};
}

void GetFillSettings(FillSettingsType& fill) { fill = Graph.fill; }

// Only SolidLn is accepted. A refused call changes none of the three settings.
void SetLineStyle(int style, unsigned pattern, int thickness) {
  if (style != SolidLn || (thickness != NormWidth && thickness != ThickWidth)) {
    Graph.result = grError;
    return;
  }
  Graph.lineStyle = style;
  Graph.linePattern = pattern;
  Graph.thickness = thickness;
}

// The viewport must lie inside the surface and must not be inverted, though one pixel wide is
// allowed. The current position resets to the viewport's own top-left, since it is kept relative
// to the viewport.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x2 > GetMaxX() || y2 > GetMaxY() || x1 > x2 || y1 > y2) {
    Graph.result = grError;
    return;
  }
  Graph.view = ViewPortType{x1, y1, x2, y2, clip};
  Graph.cpX = Graph.cpY = 0;
  UpdateClip();
}

void GetViewSettings(ViewPortType& view) { view = Graph.view; }

void MoveTo(int x, int y) {
  Graph.cpX = x;
  Graph.cpY = y;
}

// Nothing bounds the position, so it can leave the viewport.
void MoveRel(int dx, int dy) {
  Graph.cpX += dx;
  Graph.cpY += dy;
}

int GetX() { return Graph.cpX; }
int GetY() { return Graph.cpY; }

// Captures what SetDrawingSettings puts back. The background colour, the palette and the pending
// result are not part of it.
DrawingSettings GetDrawingSettings() {
  DrawingSettings s;
  s.color = Graph.color;
  s.fill = Graph.fill;
  s.lineStyle = Graph.lineStyle;
  s.linePattern = Graph.linePattern;
  s.thickness = Graph.thickness;
  s.view = Graph.view;
  s.x = Graph.cpX;
  s.y = Graph.cpY;
  const TextSettings& t = Graph.text;
  s.font = t.font;
  s.direction = t.direction;
  s.charSize = t.charSize;
  s.multX = t.multX;
  s.divX = t.divX;
  s.multY = t.multY;
  s.divY = t.divY;
  s.horiz = t.horiz;
  s.vert = t.vert;
  return s;
}

// The values are stored without checks. UpdateClip is needed because the viewport may have
// changed, and the clip is bounded by the surface as it is now.
void SetDrawingSettings(const DrawingSettings& s) {
  Graph.color = s.color;
  Graph.fill = s.fill;
  Graph.lineStyle = s.lineStyle;
  Graph.linePattern = s.linePattern;
  Graph.thickness = s.thickness;
  Graph.view = s.view;
  Graph.cpX = s.x;
  Graph.cpY = s.y;
  Graph.text = TextSettings{s.font, s.direction, s.charSize, s.multX, s.divX, s.multY, s.divY, s.horiz, s.vert};
  UpdateClip();
}
