// Text: the 8 x 8 bitmap font scaled by whole numbers and the stroked fonts
// scaled by fractions, with justification and the current position.
#include <cmath>

#include "platform/fonts/font.h"
#include "platform/graphics/graph_state.h"

namespace {

constexpr int BitmapCell = 8;

bool Stroked() { return Graph.text.font != DefaultFont; }

const StrokeFontData& StrokeFont() {
  switch (Graph.text.font) {
    case TriplexFont: return HersheyTriplex;
    case SmallFont: return HersheySimplex;
    default: return HersheySansSerif;
  }
}

// Size 4 is a font's normal size: one font unit a pixel for triplex and
// sans-serif, 0.4 of that for the small font.
int BaseDivisor() { return Graph.text.font == SmallFont ? 10 : 4; }

// Font units from the text's top line to the baseline.
int TextUnitsHigh() { return Graph.text.font == SmallFont ? SmallTextHeight : StrokeTextHeight; }

double ScaleX() { return double(Graph.text.multX) / Graph.text.divX; }
double ScaleY() { return double(Graph.text.multY) / Graph.text.divY; }

int Round(double v) { return int(std::floor(v + 0.5)); }

bool IsFigure(unsigned char ch) { return ch >= '0' && ch <= '9'; }

// A character's advance in font units on the current device: a device that
// sets its own figure advance gets figures of that width.
int CharAdvance(const StrokeFontData& font, unsigned char ch) {
  const int figure = Graph.geometry.figureAdvance;
  return figure > 0 && IsFigure(ch) ? figure : StrokeAdvance(font, ch);
}

// Pixels added to each stroked character's advance on a printed sheet: the
// pen widens every glyph by its own width less one pixel, which would eat the
// white the font leaves between two characters. Each character gets that
// room back, its glyph centred in it.
int Tracking() { return Graph.geometry.penWidth - 1; }

int StrokeUnitsWide(const std::string& text) {
  int units = 0;
  for (unsigned char ch : text) units += CharAdvance(StrokeFont(), ch);
  return units;
}

// Top-left pixel of the text's box for a reference point (x, y) in absolute
// coordinates: for the bitmap font, the cell's top; for stroked fonts, where
// font row 0 falls (as a real number).
void Justify(const std::string& text, int x, int y, double& left, double& originY) {
  const TextSettings& t = Graph.text;
  const int width = TextWidth(text);
  left = x;
  if (t.horiz == CenterText) left = x - width / 2;
  if (t.horiz == RightText) left = x - width;
  if (!Stroked()) {
    const int cell = BitmapCell * t.charSize;
    originY = y;
    if (t.vert == CenterText) originY = y - cell / 2;
    if (t.vert == BottomText) originY = y - cell + 1;
    return;
  }
  double reference = StrokeBaseline - TextUnitsHigh();
  if (t.vert == CenterText) reference = (StrokeCapTop + StrokeBaseline) / 2.0;
  if (t.vert == BottomText) reference = StrokeBaseline;
  originY = y - reference * ScaleY();
}

void DrawBitmapText(const std::string& text, int left, int top) {
  const int n = Graph.text.charSize;
  const uint8_t value = DrawValue();
  int x = left;
  for (unsigned char ch : text) {
    if (Font8x8HasGlyph[ch]) {
      for (int row = 0; row < BitmapCell; ++row) {
        const uint8_t bits = Font8x8Glyphs[ch][row];
        for (int col = 0; col < BitmapCell;) {
          if (!(bits & (0x80 >> col))) {
            ++col;
            continue;
          }
          int end = col;
          while (end + 1 < BitmapCell && (bits & (0x80 >> (end + 1)))) ++end;
          for (int dy = 0; dy < n; ++dy)
            FillSpan(x + col * n, x + (end + 1) * n - 1, top + row * n + dy, value);
          col = end + 1;
        }
      }
    }
    x += BitmapCell * n;
  }
}

void DrawStrokeText(const std::string& text, double left, double originY) {
  const StrokeFontData& font = StrokeFont();
  const double sx = ScaleX(), sy = ScaleY();
  const uint8_t value = DrawValue();
  const int tracking = Tracking();
  int pen = 0;  // font units from the left edge
  double room = tracking / 2;  // pixels added for tracking so far
  for (unsigned char ch : text) {
    const StrokeGlyph* glyph = FindStrokeGlyph(font, ch);
    const int advance = CharAdvance(font, ch);
    if (glyph) {
      // A glyph set narrower than its own advance is squeezed across.
      const double squeeze = double(advance) / StrokeAdvance(font, ch);
      const int8_t* pts = font.points + 2 * glyph->start;
      if (Graph.shapes) Graph.shapes->BeginCharacter();
      bool down = false;
      int px = 0, py = 0;
      for (int i = 0; i < glyph->count; ++i) {
        const int gx = pts[2 * i], gy = pts[2 * i + 1];
        if (gx == -128) {
          down = false;
          continue;
        }
        const int x = Round(left + room + (pen + (gx - glyph->left) * squeeze) * sx);
        const int y = Round(originY + gy * sy);
        if (down) PenLine(px, py, x, y, value, PenEnds::Square);
        px = x;
        py = y;
        down = true;
      }
      if (Graph.shapes) Graph.shapes->EndCharacter();
    }
    pen += advance;
    room += tracking;
  }
}

void DrawText(int x, int y, const std::string& text) {
  double left, originY;
  const int ax = x + Graph.view.x1, ay = y + Graph.view.y1;
  Justify(text, ax, ay, left, originY);
  if (Stroked())
    DrawStrokeText(text, left, originY);
  else
    DrawBitmapText(text, int(left), int(originY));
  TouchSurface();
}

}  // namespace

void SetTextStyle(int font, int direction, int charSize) {
  if (font < DefaultFont || font > SansSerifFont || direction != HorizDir) {
    Graph.result = grError;
    return;
  }
  if (charSize < 1) charSize = 1;
  if (charSize > 10) charSize = 10;
  TextSettings& t = Graph.text;
  t.font = font;
  t.direction = direction;
  t.charSize = charSize;
  t.multX = t.multY = charSize;
  t.divX = t.divY = BaseDivisor();
  // Size 1 is drawn at 0.4 of the normal size rather than a quarter, so the
  // smallest stroked text (a puzzle's name on its panel) stays legible.
  if (font != DefaultFont && charSize == 1) {
    t.multX = t.multY = 8;
    t.divX = t.divY = 5 * BaseDivisor();
  }
}

// Scales the current stroked font to (multX / divX, multY / divY) of its
// normal size (size 4) until the next SetTextStyle.
void SetUserCharSize(int multX, int divX, int multY, int divY) {
  if (multX <= 0 || divX <= 0 || multY <= 0 || divY <= 0) {
    Graph.result = grError;
    return;
  }
  TextSettings& t = Graph.text;
  t.multX = multX * 4;
  t.divX = divX * BaseDivisor();
  t.multY = multY * 4;
  t.divY = divY * BaseDivisor();
}

void SetTextJustify(int horiz, int vert) {
  const bool okH = horiz == LeftText || horiz == CenterText || horiz == RightText;
  const bool okV = vert == BottomText || vert == CenterText || vert == TopText;
  if (!okH || !okV) {
    Graph.result = grError;
    return;
  }
  Graph.text.horiz = horiz;
  Graph.text.vert = vert;
}

int TextWidth(const std::string& text) {
  if (!Stroked()) return BitmapCell * Graph.text.charSize * int(text.size());
  return Round(StrokeUnitsWide(text) * ScaleX()) + Tracking() * int(text.size());
}

int TextHeight(const std::string& text) {
  (void)text;
  if (!Stroked()) return BitmapCell * Graph.text.charSize;
  return Round(TextUnitsHigh() * ScaleY());
}

void OutTextXY(int x, int y, const std::string& text) {
  if (!Graph.open) return;
  DrawText(x, y, text);
}

void OutText(const std::string& text) {
  if (!Graph.open) return;
  DrawText(Graph.cpX, Graph.cpY, text);
  if (Graph.text.horiz == LeftText) Graph.cpX += TextWidth(text);
}
