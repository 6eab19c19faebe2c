// The mouse driver (INT 33h): functions 0 reset and status, 1 show pointer,
// 2 hide pointer, 3 status, 4 set position, 7 horizontal range, 8 vertical
// range, 0x21 software reset. The pointer's visibility is a counter: hide
// lowers it, show raises it but never above visible (0).
#pragma once

#include <cstdint>

struct MouseRegs {
  uint16_t AX = 0;
  uint16_t BX = 0;
  uint16_t CX = 0;
  uint16_t DX = 0;
};

void MouseInterrupt(MouseRegs& regs);

// Where the pointer is drawn and whether it shows (the window draws it).
bool PointerVisible();
int PointerScreenX();
int PointerScreenY();
