// The constructor's speed: a pick in the grid (the square turns yellow and
// its letter appears in the row) and a typed quotation character, drawn on
// the screen surface in memory; and the whole scripted construction of the
// tests, run headless from the main screen back to it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "constructor/constructor.h"
#include "platform/graphics/device.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"
#include "shell/main_screen.h"
#include "shell/state.h"
#include "solver/solver.h"
#include "tests/system/constructor_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Screen {
  DeviceGeometry geometry;
  std::unique_ptr<MemoryDevice> device;
  explicit Screen(int height) {
    geometry.width = 640;
    geometry.height = height;
    device = std::make_unique<MemoryDevice>(geometry);
    SetScreenDevice(device.get());
    OpenScreen();
    DrawMainScreen();
  }
  ~Screen() {
    CloseGraph();
    SetScreenDevice(nullptr);
  }
};

}  // namespace

static void BM_PickInTheGrid(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  testpuzzles::LayQuotation(Program.Puzzle, 31, 12, std::string(372, 'Q'));
  ShowBoard("BENCH.QLV", ConstructionView);
  int count = 0;
  for (auto _ : state) {
    count = count % 31 + 1;
    ShowPick(count, 5, count, 3);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PickInTheGrid)->Arg(480)->Arg(350)->Unit(benchmark::kMicrosecond);

static void BM_QuotationCharacter(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  const int w = Metrics.CellWidth, h = Metrics.CellHeight;
  SetFillStyle(SolidFill, 15);
  Bar(2 * w, 2 * h, 62 * 8 + 4 * w, 12 * 8 + 4 * h);
  MoveTo(3 * w, 3 * h);
  int n = 0;
  for (auto _ : state) {
    n = n % 372 + 1;
    if (n == 1) MoveTo(3 * w, 3 * h);
    ShowQuotationCharacter('A' + n % 26, n);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_QuotationCharacter)->Arg(480)->Arg(350)->Unit(benchmark::kMicrosecond);

// The construction script of the whole-program test, as the user would run
// it: QUILLVANE headless, sound off, from CONSTRUCT to QUIT.
static void BM_WholeConstruction(benchmark::State& state) {
  const solverfixture::Mode m = state.range(0) == 480 ? solverfixture::Vga : solverfixture::Ega;
  const fs::path program = fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "QUILLVANE";
  const fs::path folder = fs::temp_directory_path() / ("construct-bench-" + std::to_string(getpid()));
  std::string script = constructorfixture::BuildScript(m);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "script.txt") << script;
    const std::string command = "cd '" + folder.string() + "' && QUILLVANE_VIDEO=headless QUILLVANE_SOUND=off " +
                                "QUILLVANE_ADAPTER=" + m.adapter + " QUILLVANE_SCRIPT=script.txt '" +
                                program.string() + "' >/dev/null 2>&1";
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("the construction did not end at QUIT");
    state.PauseTiming();
    if (!fs::exists(folder / "EINSTEIN.QLV")) state.SkipWithError("no puzzle file");
    state.ResumeTiming();
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_WholeConstruction)->Arg(480)->Arg(350)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

BENCHMARK_MAIN();
