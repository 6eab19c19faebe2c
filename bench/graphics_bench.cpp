// Drawing speed: a printed grid sheet and a screen of bars, lines and captions.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"

namespace {

void OpenSurface(MemoryDevice& device) {
  device.KeepSheets = false;
  SetScreenDevice(&device);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
}

DeviceGeometry Geometry(int width, int height, int maxColor) {
  DeviceGeometry g;
  g.width = width;
  g.height = height;
  g.maxColor = maxColor;
  return g;
}

// A 300-dpi landscape sheet: cleared, then 31 x 12 squares of 96 pixels, each
// outlined and numbered in the sans-serif font.
void BM_GridSheet(benchmark::State& state) {
  MemoryDevice device(Geometry(3000, 2400, 1));
  OpenSurface(device);
  SetTextStyle(SansSerifFont, HorizDir, 4);
  for (auto _ : state) {
    ClearDevice();
    SetViewPort(0, 96, GetMaxX(), GetMaxY(), true);
    int number = 0;
    for (int r = 1; r <= 12; ++r)
      for (int c = 1; c <= 31; ++c) {
        const int x1 = (c - 1) * 96, y1 = (r - 1) * 96;
        Rectangle(x1, y1, x1 + 96, y1 + 96);
        OutTextXY(x1 + 6, y1 + 6, std::to_string(++number));
      }
  }
  CloseGraph();
  SetScreenDevice(nullptr);
}
BENCHMARK(BM_GridSheet)->Unit(benchmark::kMillisecond);

// Filling a whole sheet with solid colour and with a pattern.
void BM_SheetBar(benchmark::State& state) {
  MemoryDevice device(Geometry(3000, 2400, 1));
  OpenSurface(device);
  SetFillStyle(int(state.range(0)), 1);
  for (auto _ : state) Bar(0, 0, GetMaxX(), GetMaxY());
  CloseGraph();
  SetScreenDevice(nullptr);
}
BENCHMARK(BM_SheetBar)->Arg(SolidFill)->Arg(CloseDotFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
