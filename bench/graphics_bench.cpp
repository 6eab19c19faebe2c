// Drawing speed: a printed grid sheet and a screen of bars, lines and captions.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/graph.h"
#include "platform/memory_device.h"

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

// A main screen's worth of drawing on 640 x 480: frame, work areas, a row of
// boxed letters, bevelled buttons with captions, and a logo.
void BM_MainScreen(benchmark::State& state) {
  MemoryDevice device(Geometry(640, 480, 15));
  OpenSurface(device);
  const int w = 19, h = 19;
  for (auto _ : state) {
    SetBkColor(7);
    SetColor(10);
    SetLineStyle(SolidLn, 0, ThickWidth);
    Rectangle(0, 0, GetMaxX(), GetMaxY());
    SetLineStyle(SolidLn, 0, NormWidth);
    SetFillStyle(SolidFill, 3);
    Bar(w, h, 32 * w, 13 * h);
    Bar(w, 14 * h, 32 * w, 17 * h);
    SetColor(1);
    SetFillStyle(SolidFill, 15);
    for (int c = 1; c <= 20; ++c) {
      Bar3D(c * w, 14 * h, (c + 1) * w, 15 * h, 0, TopOff);
      OutTextXY(c * w + 5, 14 * h + 5, "A");
    }
    SetTextStyle(TriplexFont, HorizDir, 2);
    for (int b = 0; b < 4; ++b) {
      const int x1 = (b < 2 ? 1 : 16) * w, y1 = (b % 2 ? 20 : 18) * h, x2 = x1 + (b < 2 ? 4 : 7) * w;
      for (int i = 1; i <= 4; ++i) {
        SetColor(11);
        Line(x1 + i, y1 + i, x2 - i, y1 + i);
        Line(x1 + i, y1 + i, x1 + i, y1 + 2 * h - i);
        SetColor(8);
        Line(x2 - i, y1 + i, x2 - i, y1 + 2 * h - i);
        Line(x1 + i, y1 + 2 * h - i, x2 - i, y1 + 2 * h - i);
      }
      SetFillStyle(SolidFill, 3);
      Bar(x1 + 4, y1 + 4, x2 - 4, y1 + 2 * h - 4);
      SetColor(6);
      OutTextXY(x1 + 7, y1 + 8, "CONSTRUCT");
      SetColor(14);
      OutTextXY(x1 + 6, y1 + 7, "CONSTRUCT");
    }
    SetColor(8);
    SetTextStyle(TriplexFont, HorizDir, 1);
    SetUserCharSize(1, 1, 3, 2);
    OutTextXY(24 * w + 9, 18 * h, "QUILL");
    SetTextStyle(DefaultFont, HorizDir, 1);
  }
  CloseGraph();
  SetScreenDevice(nullptr);
}
BENCHMARK(BM_MainScreen)->Unit(benchmark::kMicrosecond);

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
