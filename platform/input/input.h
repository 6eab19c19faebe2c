// Where input comes in: the window's events and the input script feed the
// mouse driver and the keyboard buffer through these calls.
#pragma once

#include <cstdint>

// The input sources' turn, taken before every read of the mouse or the
// keyboard so that the window's events and the script's steps come in. Set
// by whoever makes the sources (the host); without one, reads see only what
// was pushed.
void SetInputService(void (*service)());
void TakeInputTurn();

// Mouse buttons as the driver reports them.
constexpr uint16_t LeftButton = 1;
constexpr uint16_t RightButton = 2;

// Whether a mouse exists (function 0 reports it) and the screen it moves on
// (the full ranges after a reset). Both reset the driver.
void SetMousePresent(bool present);
void SetMouseScreen(int width, int height);
bool MousePresentInDriver();

// The pointer moved (clamped to the ranges) or the buttons changed.
void MouseMovedTo(int x, int y);
void SetMouseButtons(uint16_t buttons);
uint16_t MouseButtons();
// True while the last change of the buttons has not been read by a status
// call (function 3) and is younger than a short while: the next press or
// release waits, so that a quick click is not lost between two reads, and a
// program that reads only keys holds nothing up for long.
bool ButtonChangePending();

// A key into the keyboard buffer (DOS codes; an extended key is two codes).
void PushKey(uint8_t code);
void PushExtendedKey(uint8_t scanCode);
// Empties the keyboard buffer.
void ClearKeys();
// Whether keys wait in the buffer, without taking input in.
bool KeysWaiting();
