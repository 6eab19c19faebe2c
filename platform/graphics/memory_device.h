// A graphics device in memory that keeps every sheet handed to it, for tests
// and benchmarks.
#pragma once

#include <vector>

#include "platform/graphics/device.h"

struct MemoryDevice : GraphicsDevice {
  explicit MemoryDevice(const DeviceGeometry& geometry, int openResult = 0);
  int Open(int mode, DeviceGeometry& geometry) override;
  void EndSheet(const Surface& surface) override;
  void Close(const Surface& surface) override;

  DeviceGeometry Geometry;
  int OpenResult;                // what Open answers (a negative graph result fails)
  int OpenedMode = -1;           // the mode of the last Open
  bool KeepSheets = true;        // false: count the sheets without copying them
  int SheetCount = 0;            // sheets handed over by EndSheet and Close
  int CloseCount = 0;
  std::vector<Surface> Sheets;   // copies, in order
};
