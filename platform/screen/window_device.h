// The window: an SDL2 window that shows the graphics surface scaled by a
// whole factor (the 350-line mode stretched to 4:3), with a software pointer,
// and that turns mouse and keyboard events into driver input.
#pragma once

#include <chrono>

#include "platform/graphics/device.h"

struct WindowDevice : GraphicsDevice {
  DeviceGeometry Geometry;  // the screen it is made with
  int Scale = 0;            // the window's scale; 0: the largest that fits
  // grNotDetected when there is no display to open a window on.
  // Opening again after a Close keeps the same window.
  int Open(int mode, DeviceGeometry& geometry) override;
  // The window stays and shows the text screen until graphics opens again.
  void Close(const Surface& surface) override;
};

WindowDevice& WindowScreen();
bool WindowIsOpen();

// Takes in the window's pending events. A press or release waits in the
// queue while the last one is unread (ButtonChangePending), so that a read
// sees every click. True when anything came in. Closing the window asks the
// program to end (RequestQuit).
bool PumpWindowEvents();
// Shows the screen when it or the pointer changed (at most every few ms).
// With `idle` set and nothing to show, waits up to waitMs for an event (with
// no window open, simply waits).
void RefreshWindow(bool idle, int waitMs);
// Waits ms on the real clock, showing the screen and keeping the window
// responsive; mouse events wait for the next read.
void WindowDelay(int ms);
// When the screen was last shown (for measuring how soon input shows).
std::chrono::steady_clock::time_point LastPresentTime();
