// The thin layer over the mouse driver that every screen uses.
#include "platform/graphics/graph.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "shell/kit.h"
#include "shell/state.h"

namespace {

void CallDriver(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
  MouseRegs regs;
  regs.AX = function;
  regs.CX = cx;
  regs.DX = dx;
  MouseInterrupt(regs);
  MouseState.AX = regs.AX;
}

}  // namespace

bool MousePresent() {
  MouseRegs regs;
  regs.AX = 0;
  MouseInterrupt(regs);
  return regs.AX != 0;
}

// Software reset, pointer to the centre, then the ranges: the pointer can
// never reach row 0 or column 0.
void SetUpMouse() {
  CallDriver(0x21);
  CallDriver(4, static_cast<uint16_t>(GetMaxX() / 2), static_cast<uint16_t>(GetMaxY() / 2));
  CallDriver(8, 1, static_cast<uint16_t>(GetMaxY()));
  CallDriver(7, 1, static_cast<uint16_t>(GetMaxX()));
}

void ShowPointer() { CallDriver(1); }

void HidePointer() { CallDriver(2); }

void ReadMouse() {
  MouseRegs regs;
  regs.AX = 3;
  MouseInterrupt(regs);
  MouseState.AX = regs.AX;
  MouseState.Buttons = regs.BX;
  MouseState.PointerX = regs.CX;
  MouseState.PointerY = regs.DX;
}

// Reads the mouse and swallows one waiting key.
void PollMouse() {
  ReadMouse();
  if (KeyPressed()) ReadKey();
}

// All four bounds inclusive, compared as 32-bit values with the pointer's
// coordinates unsigned.
bool PointerIn(int left, int right, int top, int bottom) {
  const int32_t x = MouseState.PointerX;
  const int32_t y = MouseState.PointerY;
  return left <= x && x <= right && top <= y && y <= bottom;
}

void WaitForRelease() {
  do {
    PollMouse();
  } while (MouseState.Buttons != 0);
}
