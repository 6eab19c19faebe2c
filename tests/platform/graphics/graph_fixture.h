// A graphics surface on a memory device, opened fresh for every test.
#pragma once

#include <gtest/gtest.h>

#include "platform/graphics/device.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"

inline DeviceGeometry ScreenGeometry(int width = 640, int height = 480, int maxColor = 15) {
  DeviceGeometry g;
  g.width = width;
  g.height = height;
  g.maxColor = maxColor;
  return g;
}

class GraphTest : public ::testing::Test {
 protected:
  explicit GraphTest(DeviceGeometry geometry = ScreenGeometry()) : device(geometry) {}
  void SetUp() override {
    SetScreenDevice(&device);
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
  }
  void TearDown() override {
    if (GraphicsIsOpen()) CloseGraph();
    SetScreenDevice(nullptr);
  }
  // A pixel of the surface in absolute coordinates.
  static int Pix(int x, int y) {
    const Surface& s = GraphicsSurface();
    return s.Pixel(x, y);
  }
  // Number of pixels of a value inside an absolute rectangle.
  static int Count(int x1, int y1, int x2, int y2, int value) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Pix(x, y) == value;
    return n;
  }
  static int CountAll(int value) {
    return Count(0, 0, GraphicsSurface().width - 1, GraphicsSurface().height - 1, value);
  }

  MemoryDevice device;
};
