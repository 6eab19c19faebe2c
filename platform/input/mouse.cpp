// The mouse driver: button mask, position clamped to the ranges, and the
// show/hide counter (visible at 0, never above).
#include "platform/input/mouse.h"

#include <algorithm>

#include "platform/sound/clock.h"
#include "platform/input/input.h"

namespace {

constexpr long long UnreadChangeHoldMs = 50;

struct MouseDriver {
  bool present = false;
  int screenWidth = 640;
  int screenHeight = 480;
  int counter = -1;  // 0: visible
  int x = 320;
  int y = 240;
  uint16_t buttons = 0;
  bool changeUnread = false;
  long long changedAt = 0;
  int minX = 0, maxX = 639;
  int minY = 0, maxY = 479;
};

MouseDriver& Driver() {
  static MouseDriver driver;
  return driver;
}

void Clamp(MouseDriver& d) {
  d.x = std::clamp(d.x, d.minX, d.maxX);
  d.y = std::clamp(d.y, d.minY, d.maxY);
}

// Hidden, centred, ranges over the whole screen.
void Reset(MouseDriver& d) {
  d.counter = -1;
  d.minX = 0;
  d.maxX = d.screenWidth - 1;
  d.minY = 0;
  d.maxY = d.screenHeight - 1;
  d.x = d.screenWidth / 2;
  d.y = d.screenHeight / 2;
}

void SetRange(int a, int b, int& low, int& high) {
  low = std::min(a, b);
  high = std::max(a, b);
}

// Registers carry signed 16-bit coordinates.
int Signed(uint16_t value) { return static_cast<int16_t>(value); }

}  // namespace

void MouseInterrupt(MouseRegs& regs) {
  MouseDriver& d = Driver();
  switch (regs.AX) {
    case 0x00:
    case 0x21:
      if (!d.present) {
        regs.AX = regs.AX == 0 ? 0 : 0x21;
        return;
      }
      Reset(d);
      regs.AX = 0xFFFF;
      regs.BX = 2;
      return;
    case 0x01:
      if (d.counter < 0) ++d.counter;
      return;
    case 0x02:
      --d.counter;
      return;
    case 0x03:
      TakeInputTurn();
      d.changeUnread = false;
      regs.BX = d.buttons;
      regs.CX = static_cast<uint16_t>(d.x);
      regs.DX = static_cast<uint16_t>(d.y);
      return;
    case 0x04:
      d.x = Signed(regs.CX);
      d.y = Signed(regs.DX);
      Clamp(d);
      return;
    case 0x07:
      SetRange(Signed(regs.CX), Signed(regs.DX), d.minX, d.maxX);
      Clamp(d);
      return;
    case 0x08:
      SetRange(Signed(regs.CX), Signed(regs.DX), d.minY, d.maxY);
      Clamp(d);
      return;
    default:
      return;
  }
}

bool PointerVisible() { return Driver().present && Driver().counter >= 0; }
int PointerScreenX() { return Driver().x; }
int PointerScreenY() { return Driver().y; }

void SetMousePresent(bool present) {
  MouseDriver& d = Driver();
  d.present = present;
  d.buttons = 0;
  d.changeUnread = false;
  Reset(d);
}

void SetMouseScreen(int width, int height) {
  MouseDriver& d = Driver();
  d.screenWidth = width;
  d.screenHeight = height;
  Reset(d);
}

bool MousePresentInDriver() { return Driver().present; }

void MouseMovedTo(int x, int y) {
  MouseDriver& d = Driver();
  d.x = x;
  d.y = y;
  Clamp(d);
}

void SetMouseButtons(uint16_t buttons) {
  MouseDriver& d = Driver();
  buttons &= LeftButton | RightButton;
  if (buttons == d.buttons) return;
  d.buttons = buttons;
  d.changeUnread = true;
  d.changedAt = ClockMs();
}

bool ButtonChangePending() {
  const MouseDriver& d = Driver();
  return d.changeUnread && ClockMs() - d.changedAt < UnreadChangeHoldMs;
}

uint16_t MouseButtons() { return Driver().buttons; }
