// The screen kit: panels, captions, dialog boxes, the pointer and the sound
// cues that every screen of QUILLVANE shares.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/graph.h"
#include "platform/sound/sound.h"  // BeepError, shared with the printer utilities

// Drawing.
void DrawBevel(int x1, int y1, int x2, int y2, int face, int light, int dark, int sunk);
void FlashButton(int x1, int y1, int x2, int y2, int face, int light, int dark);
void DrawCaption(int x, int y, const std::string& text);
// A button press: HidePointer, the button flashes (face 3, light 11, dark 8),
// its triplex caption is drawn again and BeepClick sounds. The text style is
// left at the triplex font, size 2.
void PressButton(int x1, int y1, int x2, int y2, const std::string& caption);
// "grid": the grid rectangle; "full": the whole screen; both clip. Only the
// first four characters count; any other name changes nothing.
void SelectViewport(const std::string& name);
// Fills CellPoints with the corners of a cell of the current viewport:
// top-left, bottom-left, bottom-right, top-right.
void CellOutline(int column, int row);
extern PointType CellPoints[4];

// The question box both two-button dialogs share: white with a red outline
// and inner frame, two lines of text from (x0 + W, 5H), and two buttons on the
// row 7H to 8H: (x0 + W)-(x0 + W + 75) and (x0 + W + 78)-(secondRight).
void DrawQuestionBox(int x0, int right, int secondRight, const std::string& line1, const std::string& line2,
                     const std::string& first, const std::string& second);

// The yes/no box; sets YesAnswer. cue: 0 none, 1 BeepClick, 2 BeepError.
void AskYesNo(const std::string& line1, const std::string& line2, int cue);
extern bool YesAnswer;

// The picture under a dialog, kept while the dialog is open.
struct SavedPicture {
  int x = 0;
  int y = 0;
  std::vector<unsigned char> block;
};
SavedPicture SaveUnder(int x1, int y1, int x2, int y2);
void RestoreUnder(SavedPicture& picture);

// The message box: yellow outline on red, lines in the default font, each at
// its own y; then six BeepError and a wait for the left button.
struct MessageLine {
  int y;
  std::string text;
};
void DrawMessageBox(int x1, int y1, int x2, int y2, int textX, const std::vector<MessageLine>& lines);
// Six BeepError, ShowPointer, wait for the left button (and, when asked, its
// release), HidePointer.
void AwaitMessageClick(bool waitForRelease);

// The pointer.
bool MousePresent();
void SetUpMouse();
void ShowPointer();
void HidePointer();
void PollMouse();
// Reads buttons and position into MouseState, leaving waiting keys alone.
void ReadMouse();
bool PointerIn(int left, int right, int top, int bottom);
// Polls until no button is down.
void WaitForRelease();

// Sound cues.
void BeepClick();
void BeepTick();
void SweepUp();
void SweepDown();
