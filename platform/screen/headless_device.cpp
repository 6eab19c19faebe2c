// The headless screen.
#include "platform/screen/headless_device.h"

#include "platform/graphics/graph.h"

int HeadlessDevice::Open(int mode, DeviceGeometry& geometry) {
  (void)mode;  // the adapter decides the mode
  geometry = Geometry;
  return grOk;
}

void HeadlessDevice::Close(const Surface& surface) { (void)surface; }

HeadlessDevice& HeadlessScreen() {
  static HeadlessDevice device;
  return device;
}
