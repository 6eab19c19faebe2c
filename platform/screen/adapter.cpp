#include "platform/screen/adapter.h"

DeviceGeometry AdapterGeometry(AdapterKind adapter) {
  DeviceGeometry geometry;
  geometry.width = 640;
  if (adapter == AdapterKind::Ega) {
    geometry.height = 350;
    // A 640 x 350 pixel on a 4:3 screen is taller than wide.
    geometry.xasp = 7750;
    geometry.yasp = 10000;
  } else {
    geometry.height = 480;
  }
  geometry.maxColor = 15;
  return geometry;
}
