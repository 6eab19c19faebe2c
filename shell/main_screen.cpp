// The main screen: frame, work areas, clue box, buttons and logo panel.
#include "shell/main_screen.h"

#include "platform/graphics/graph.h"
#include "shell/kit.h"
#include "shell/state.h"

// The two lines under the logo's rule.
static const char* const CreditLines[2] = {"Acrostic puzzles", "Version 1.5"};

ScreenOpening OpenScreen() {
  if (RegisterBGIdriver(EgaVgaDriverImage) < 0 || RegisterBGIfont(TriplexFontImage) < 0 ||
      RegisterBGIfont(SmallFontImage) < 0)
    return ScreenOpening::RegistrationFailed;
  int driver = Detect;
  int mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) return ScreenOpening::NoDisplay;
  // In the 480-line mode colour 8 (and so colour 5) shows as black.
  if (GetMaxY() > 400) {
    SetPalette(8, 5);
    SetRGBPalette(5, 0, 0, 0);
  }
  ComputeMetrics();
  return ScreenOpening::Open;
}

// Cell sizes follow the screen height; the 350-line mode has wider cells and
// moves the text insets.
void ComputeMetrics() {
  SetTextStyle(DefaultFont, HorizDir, 1);
  const int h = GetMaxY() / 24;
  int textInset = (h - TextHeight("M")) / 2;
  int labelInset = textInset + 2;
  int w = h;
  if (GetMaxY() == 349) {
    textInset += 1;
    labelInset = textInset - 3;
    w = h + 5;
  }
  Metrics.CellHeight = h;
  Metrics.CellWidth = w;
  Metrics.TextInset = textInset;
  Metrics.LabelInset = labelInset;
}

// The print pictogram: three squares side by side and a bar three cells long,
// shifted right and down by twice the text inset.
void DrawPrintPictogram() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int shift = 2 * Metrics.TextInset;
  SetColor(8);
  for (int i = 0; i <= 2; ++i)
    Rectangle((16 + i) * w + shift, 20 * h + shift, (17 + i) * w + shift, 21 * h + shift);
  Rectangle(19 * w + shift, 20 * h + shift, 22 * w + shift, 21 * h + shift);
}

void DrawMainScreen() {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int half = w / 2;
  const int drop = GetMaxY() >= 400 ? h / 2 : h / 2 + 6;
  const int inset = Metrics.TextInset;
  const int label = Metrics.LabelInset;

  SetBkColor(7);
  SetColor(10);
  SelectViewport("full");

  SetLineStyle(SolidLn, 0, ThickWidth);
  Rectangle(0, 0, GetMaxX(), GetMaxY());
  SetLineStyle(SolidLn, 0, NormWidth);

  SetFillStyle(SolidFill, 3);
  Bar(w, h, 32 * w, 13 * h);
  Bar(w, 14 * h, 32 * w, 17 * h);

  SetColor(1);
  SetFillStyle(SolidFill, 8);
  Bar(6 * w + 8, 18 * h + 8, 15 * w, 24 * h);
  SetFillStyle(SolidFill, 15);
  Bar3D(6 * w, 18 * h, 15 * w - 4, 24 * h - 4, 0, TopOff);

  SetFillStyle(SolidFill, 3);
  SetTextStyle(TriplexFont, HorizDir, 2);
  DrawBevel(w, 18 * h, 5 * w, 20 * h, 3, 11, 8, 0);
  DrawCaption(w + inset + 1, 18 * h + label, "NEW");
  DrawBevel(w, 20 * h, 5 * w, 22 * h, 3, 11, 8, 0);
  DrawCaption(w + inset + 1, 20 * h + label, "QUIT");
  DrawBevel(16 * w, 18 * h, 23 * w, 20 * h, 3, 11, 8, 0);
  DrawCaption(16 * w + inset + 1, 18 * h + label, "CONSTRUCT");
  DrawBevel(16 * w, 20 * h, 23 * w, 22 * h, 3, 11, 8, 0);
  DrawPrintPictogram();

  DrawBevel(24 * w, 18 * h, 32 * w, 24 * h, 3, 11, 8, 0);

  // The logo: the word, then a larger letter whose baseline stands higher.
  SetColor(8);
  SetTextStyle(TriplexFont, HorizDir, 1);
  SetUserCharSize(1, 1, 3, 2);
  MoveTo(24 * w + half, 18 * h);
  OutText("QUILL");
  SetUserCharSize(1, 1, 4, 2);
  MoveRel(0, -10);
  OutText("X");

  MoveTo(24 * w + half, 21 * h + drop);
  LineTo(32 * w - half, 21 * h + drop);

  if (GetMaxY() >= 400) {
    SetTextStyle(SmallFont, HorizDir, 5);
  } else {
    SetTextStyle(SmallFont, HorizDir, 4);
    SetUserCharSize(4, 3, 1, 1);
  }
  OutTextXY(24 * w + half, 22 * h, CreditLines[0]);
  OutTextXY(24 * w + half, 22 * h + TextHeight("C") + 2, CreditLines[1]);

  SetTextStyle(DefaultFont, HorizDir, 1);
}
