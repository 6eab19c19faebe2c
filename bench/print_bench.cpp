// Printing speed: drawing a 300 dpi numbered-grid sheet and encoding sheets
// in each printer language.
//
//   print_bench                      the benchmarks
//   print_bench --write-puzzle FILE  writes the benchmark's puzzle (31 x 12,
//                                    31 clues) for print_bench.sh
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"
#include "platform/printer/page_bitmap.h"
#include "platform/printer/page_control.h"
#include "platform/printer/page_escp.h"
#include "platform/printer/page_pcl.h"
#include "platform/printer/page_postscript.h"
#include "printutil/flow.h"
#include "printutil/grid_page.h"
#include "printutil/one_page.h"
#include "printutil/print_run.h"

namespace {

// A full grid: 31 x 12 squares, a black square after every seventh letter,
// 31 clues sharing the letter squares in turn.
PuzzleRecord BenchPuzzle() {
  // Walks the 372 squares row by row. Every eighth square is black, giving 46 black squares and
  // 326 letters. Letter n goes to clue n % 31 + 1 at position n / 31 + 1. For example, letter 31
  // is clue 1's second letter. Clues 1–16 get 11 letters and clues 17–31 get 10.
  PuzzleRecord p;
  ClearRecord(p);
  p.Columns = 31;
  p.Rows = 12;
  int letter = 0, square = 0;
  for (int row = 1; row <= 12; ++row)
    for (int column = 1; column <= 31; ++column) {
      if (++square % 8 == 0) {
        p.SolutionGrid[column][row] = BlackSquare;
        p.CellLinks[column][row] = BlackLink;
        continue;
      }
      p.SolutionGrid[column][row] = static_cast<uint8_t>('A' + letter % 26);
      const int clue = letter % 31 + 1, position = letter / 31 + 1;
      ++letter;
      // AnswerMap and CellLinks point at each other, from answer position to square and from
      // square back to answer position.
      p.AnswerMap[AnswerIndex(position, clue)] = static_cast<int16_t>(CellRef(column, row));
      p.CellLinks[column][row] = static_cast<int16_t>(AnswerIndex(position, clue));
    }
  for (int clue = 1; clue <= 31; ++clue)
    SetClueText(p, clue, "Clue " + std::to_string(clue) + ": a few words that describe the answer");
  return p;
}

// The order is fixed: the driver's geometry sizes the memory device, the print run and its puzzle
// are set, the graphics are opened on that device, and then SetPrintCellSize runs.
struct Sheet {
  explicit Sheet(const BuildProfile& profile) {
    PageDriverInfo info;
    FindPageDriver(profile.DriverName, info);
    device = new MemoryDevice(info.Geometry);
    device->KeepSheets = false;
    StartPrintRun(profile);
    Printing.PuzzleName = "BENCH.QLV";
    Printing.Puzzle = BenchPuzzle();
    SetScreenDevice(device);
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetPrintCellSize();
  }
  // Tears down in reverse order: the device is detached from the graphics before it is deleted.
  ~Sheet() {
    CloseGraph();
    SetScreenDevice(nullptr);
    delete device;
  }
  MemoryDevice* device;
};

// One numbered-grid sheet at 300 dpi: cleared, header, 372 squares.
void BM_NumberedGridSheet300(benchmark::State& state) {
  Sheet sheet(Qlv2hpljProfile);
  for (auto _ : state) {
    ClearDevice();
    // PageNumber is reset so every iteration draws the page as the first one.
    Printing.PageNumber = 0;
    GridPage(1);
  }
}
BENCHMARK(BM_NumberedGridSheet300)->Unit(benchmark::kMillisecond);

void BM_OnePagePuzzle300(benchmark::State& state) {
  Sheet sheet(Qlv2hpljProfile);
  for (auto _ : state) {
    ClearDevice();
    Printing.PageNumber = 0;
    OnePagePuzzle();
  }
}
BENCHMARK(BM_OnePagePuzzle300)->Unit(benchmark::kMillisecond);

// Encoding the drawn numbered grid in each printer's language.
template <typename Encode>
void EncodeSheet(benchmark::State& state, const BuildProfile& profile, Encode encode) {
  // The grid page is drawn once before the loop, so only the encoding is timed. The "bytes"
  // counter reports the size of the last encoded output.
  Sheet sheet(profile);
  GridPage(1);
  const Surface surface = GraphicsSurface();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = encode(surface);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_EncodePclLaserJet(benchmark::State& state) {
  EncodeSheet(state, Qlv2hpljProfile, [](const Surface& s) {
    const InkBitmap paper = PackSheetTurned(s);
    return PclSheetStart(paper, PclOptions{}) + PclRows(paper, 0, paper.height, PclOptions{}) + PclSheetEnd();
  });
}
BENCHMARK(BM_EncodePclLaserJet)->Unit(benchmark::kMillisecond);

// This differs from the LaserJet encoding only in turning on PackBits.
void BM_EncodePclDeskJet(benchmark::State& state) {
  EncodeSheet(state, Qlv2dj5Profile, [](const Surface& s) {
    PclOptions options;
    options.PackBits = true;
    const InkBitmap paper = PackSheetTurned(s);
    return PclSheetStart(paper, options) + PclRows(paper, 0, paper.height, options) + PclSheetEnd();
  });
}
BENCHMARK(BM_EncodePclDeskJet)->Unit(benchmark::kMillisecond);

void BM_EncodeEscp24(benchmark::State& state) {
  EncodeSheet(state, Qlv2ep24Profile, [](const Surface& s) {
    const InkBitmap paper = PackSheetTurned(s);
    const EscpOptions options = Epson24PinOptions();
    std::string out;
    int position = 0;
    // position is passed to every band in turn and carries state from one band to the next.
    for (int band = 0; band < EscpBandCount(paper, options); ++band) out += EscpBand(paper, band, options, position);
    return out + EscpSheetEnd();
  });
}
BENCHMARK(BM_EncodeEscp24)->Unit(benchmark::kMillisecond);

void BM_EncodePostScript720(benchmark::State& state) {
  EncodeSheet(state, Qlv2psProfile, [](const Surface& s) {
    const InkBitmap sheet = PackSheet(s);
    std::string out = PostScriptSheetStart(1, PostScriptPage{});
    // The sheet is sent in strips of 64 rows.
    for (int row = 0; row < sheet.height; row += 64) out += PostScriptStrip(sheet, row, row + 64);
    return out + PostScriptSheetEnd();
  });
}
BENCHMARK(BM_EncodePostScript720)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // --write-puzzle writes the RecordSize encoded bytes of the benchmark puzzle and exits 1 if the
  // write fails. Any other arguments go to the benchmark library.
  if (argc == 3 && std::strcmp(argv[1], "--write-puzzle") == 0) {
    uint8_t bytes[RecordSize];
    EncodeRecord(BenchPuzzle(), bytes);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes), RecordSize);
    return out ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
