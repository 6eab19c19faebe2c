// The patterns every dialog follows: the picture saved under it, the yes/no
// question box and the red message box.
#include "platform/graphics/graph.h"
#include "shell/kit.h"
#include "shell/state.h"

bool YesAnswer = false;

SavedPicture SaveUnder(int x1, int y1, int x2, int y2) {
  SavedPicture picture;
  picture.x = x1;
  picture.y = y1;
  picture.block.resize(ImageSize(x1, y1, x2, y2));
  GetImage(x1, y1, x2, y2, picture.block.data());
  return picture;
}

void RestoreUnder(SavedPicture& picture) {
  if (picture.block.empty()) return;
  PutImage(picture.x, picture.y, picture.block.data(), NormalPut);
  picture.block.clear();
  picture.block.shrink_to_fit();
}

void DrawQuestionBox(int x0, int right, int secondRight, const std::string& line1, const std::string& line2,
                     const std::string& first, const std::string& second) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int inset = Metrics.TextInset;
  SetColor(4);
  SetFillStyle(SolidFill, 15);
  Bar3D(x0, 4 * h, right, 8 * h + 16, 0, TopOff);
  Rectangle(x0 + 2, 4 * h + 2, right - 2, 8 * h + 14);
  SetLineStyle(SolidLn, 0, NormWidth);
  MoveTo(x0 + w, 5 * h);
  OutText(line1);
  MoveTo(x0 + w, 5 * h + 10);
  OutText(line2);
  Rectangle(x0 + w, 7 * h, x0 + w + 75, 8 * h);
  OutTextXY(x0 + w + inset, 7 * h + inset, first);
  Rectangle(x0 + w + 78, 7 * h, secondRight, 8 * h);
  OutTextXY(x0 + w + 78 + inset, 7 * h + inset, second);
}

void AskYesNo(const std::string& line1, const std::string& line2, int cue) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int x0 = GetMaxX() - 12 * w - 152;
  const int right = GetMaxX() - 10 * w;

  const int colour = GetColor();
  FillSettingsType fill;
  GetFillSettings(fill);
  SetColor(4);
  SetFillStyle(SolidFill, 15);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SavedPicture under = SaveUnder(x0, 4 * h, right, 8 * h + 16);

  DrawQuestionBox(x0, right, GetMaxX() - 11 * w, Cut(line1, 23), Cut(line2, 23), "YES", "NO");

  if (cue == 1) BeepClick();
  if (cue == 2) BeepError();

  ShowPointer();
  for (;;) {
    PollMouse();
    if (MouseState.Buttons != 1) continue;
    if (PointerIn(x0 + w, x0 + w + 75, 7 * h, 8 * h)) {
      YesAnswer = true;
      break;
    }
    if (PointerIn(x0 + w + 78, GetMaxX() - 11 * w, 7 * h, 8 * h)) {
      YesAnswer = false;
      break;
    }
  }
  HidePointer();
  RestoreUnder(under);
  SetColor(colour);
  SetFillStyle(fill.pattern, fill.color);
}

void DrawMessageBox(int x1, int y1, int x2, int y2, int textX, const std::vector<MessageLine>& lines) {
  SetColor(14);
  SetFillStyle(SolidFill, 4);
  SetTextStyle(DefaultFont, HorizDir, 1);
  Bar3D(x1, y1, x2, y2, 0, TopOff);
  for (const MessageLine& line : lines) {
    MoveTo(textX, line.y);
    OutText(line.text);
  }
}

void AwaitMessageClick(bool waitForRelease) {
  for (int i = 0; i < 6; ++i) BeepError();
  ShowPointer();
  do {
    PollMouse();
  } while (MouseState.Buttons != 1);
  HidePointer();
  if (waitForRelease) WaitForRelease();
}
