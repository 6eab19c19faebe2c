// DrawBoard of a full 31 x 12 puzzle on the screen surface in memory: the
// file read, the cleared areas, 372 squares, 31 acrostic boxes and the name.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/graphics/device.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"
#include "shell/main_screen.h"
#include "shell/state.h"
#include "solver/solver.h"
#include "tests/system/solver_fixture.h"

namespace fs = std::filesystem;

static void BM_DrawBoard(benchmark::State& state) {
  const fs::path home = fs::current_path();
  const fs::path folder = fs::temp_directory_path() / ("board-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::current_path(folder);
  // Words of five letters between black squares, every square used by one
  // of 31 answers, and the player's letters in every square.
  std::string quotation;
  for (int i = 0; i < 31 * 12; ++i) quotation += i % 6 == 5 ? ' ' : static_cast<char>('A' + i % 26);
  PuzzleRecord p = solverfixture::MakePuzzle(31, 12, quotation, 31);
  for (int col = 1; col <= 31; ++col)
    for (int row = 1; row <= 12; ++row)
      if (p.SolutionGrid[col][row] != BlackSquare) p.PlayerGrid[col][row] = p.SolutionGrid[col][row];
  solverfixture::WritePuzzleFile(folder / "FULLGRID.QLV", p);

  DeviceGeometry geometry;
  geometry.width = 640;
  geometry.height = static_cast<int>(state.range(0));
  MemoryDevice device(geometry);
  SetScreenDevice(&device);
  OpenScreen();
  DrawMainScreen();
  Program.PuzzleLoaded = true;  // every draw clears the board first, as a second NEW does
  for (auto _ : state) {
    DrawBoard("FULLGRID.QLV", SolveView);
    benchmark::ClobberMemory();
  }
  CloseGraph();
  SetScreenDevice(nullptr);
  fs::current_path(home);
  fs::remove_all(folder);
}
BENCHMARK(BM_DrawBoard)->Arg(480)->Arg(350)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
