// DrawMainScreen on the 640 x 480 surface in memory.
#include <benchmark/benchmark.h>

#include "platform/graphics/device.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"
#include "shell/main_screen.h"

// The screen is opened once outside the loop. Each iteration redraws the whole main screen onto
// the same memory surface, 640 wide and 480 or 350 high.
static void BM_DrawMainScreen(benchmark::State& state) {
  DeviceGeometry geometry;
  geometry.width = 640;
  geometry.height = state.range(0);
  MemoryDevice device(geometry);
  SetScreenDevice(&device);
  OpenScreen();
  for (auto _ : state) {
    DrawMainScreen();
    benchmark::ClobberMemory();
  }
  // The device is a local, so it is detached before it goes out of scope.
  CloseGraph();
  SetScreenDevice(nullptr);
}
BENCHMARK(BM_DrawMainScreen)->Arg(480)->Arg(350)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
