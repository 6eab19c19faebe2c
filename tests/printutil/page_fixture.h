// A printer utility's graphics pages drawn on a memory device of the same
// size as its printer's sheet.
#pragma once

#include <gtest/gtest.h>

#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"
#include "platform/printer/page_control.h"
#include "printutil/flow.h"
#include "printutil/print_run.h"

namespace printfixture {

inline DeviceGeometry SheetOf(const BuildProfile& profile) {
  PageDriverInfo info;
  EXPECT_TRUE(FindPageDriver(profile.DriverName, info)) << profile.DriverName;
  return info.Geometry;
}

// Opens a memory device with the profile's sheet and starts a run on the
// puzzle, with the cell size set as the utility sets it.
struct PageRun {
  PageRun(const BuildProfile& profile, const PuzzleRecord& puzzle, const std::string& name = "TEST.QLV")
      : device(SheetOf(profile)) {
    StartPrintRun(profile);
    Printing.PuzzleName = name;
    Printing.Puzzle = puzzle;
    SetScreenDevice(&device);
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grOk);
    SetPrintCellSize();
  }
  ~PageRun() {
    if (GraphicsIsOpen()) CloseGraph();
    SetScreenDevice(nullptr);
  }
  // Ends the run: the sheets drawn, the last one included.
  const std::vector<Surface>& Finish() {
    CloseGraph();
    return device.Sheets;
  }
  MemoryDevice device;
};

inline bool Ink(const Surface& s, int x, int y) { return s.Pixel(x, y) != 0; }

// Inked pixels in a rectangle (inclusive, absolute coordinates).
inline int InkIn(const Surface& s, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += Ink(s, x, y);
  return n;
}

}  // namespace printfixture
