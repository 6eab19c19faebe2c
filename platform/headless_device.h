// The headless screen: the graphics surface in memory, nothing shown.
#pragma once

#include "platform/device.h"
#include "platform/host.h"

// The screen of an adapter: 640 x 480 (VGA) or 640 x 350 (EGA).
DeviceGeometry AdapterGeometry(AdapterKind adapter);

struct HeadlessDevice : GraphicsDevice {
  int Open(int mode, DeviceGeometry& geometry) override;
  void Close(const Surface& surface) override;
};

HeadlessDevice& HeadlessScreen();
