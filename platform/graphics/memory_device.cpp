// The in-memory graphics device.
#include "platform/graphics/memory_device.h"

MemoryDevice::MemoryDevice(const DeviceGeometry& geometry, int openResult)
    : Geometry(geometry), OpenResult(openResult) {}

// The mode is recorded even when opening fails. A negative OpenResult leaves the caller's geometry
// untouched.
int MemoryDevice::Open(int mode, DeviceGeometry& geometry) {
  OpenedMode = mode;
  if (OpenResult < 0) return OpenResult;
  geometry = Geometry;
  return OpenResult;
}

void MemoryDevice::EndSheet(const Surface& surface) {
  ++SheetCount;
  if (KeepSheets) Sheets.push_back(surface);
}

// Closing also hands over one final sheet, so it adds to SheetCount.
void MemoryDevice::Close(const Surface& surface) {
  ++CloseCount;
  EndSheet(surface);
}
