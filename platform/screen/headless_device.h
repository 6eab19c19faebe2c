// The headless screen: the graphics surface in memory, nothing shown.
#pragma once

#include "platform/graphics/device.h"

struct HeadlessDevice : GraphicsDevice {
  DeviceGeometry Geometry;  // the screen it is made with
  int Open(int mode, DeviceGeometry& geometry) override;
  void Close(const Surface& surface) override;
};

HeadlessDevice& HeadlessScreen();
