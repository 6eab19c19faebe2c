// Converting the largest puzzle (31 x 12, 31 clues, answers of 31 letters)
// to and from ipuz and JPZ: in memory, and file to file as qlvconvert does
// (with the scratch file, its sync and the rename).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "interchange/convert.h"
#include "interchange/formats.h"
#include "tests/support/puzzle_files.h"

namespace {

// Encodes the full puzzle once to give the import loop its input. A failed export is not reported
// here; the import loop's read then reports its own error.
std::string Exported(PuzzleFormat format) {
  std::string bytes, error;
  PuzzleFileBytes(testpuzzles::FullPuzzle(), format, "FULL", bytes, error);
  return bytes;
}

// Each iteration encodes the same record from scratch. A failure stops the benchmark and shows the
// exporter's message.
void Export(benchmark::State& state, PuzzleFormat format) {
  const PuzzleRecord full = testpuzzles::FullPuzzle();
  for (auto _ : state) {
    std::string bytes, error;
    if (!PuzzleFileBytes(full, format, "FULL", bytes, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(bytes);
  }
}

// Times both steps: parsing the text and building a PuzzleRecord from it. Fresh objects each
// iteration keep one run from feeding the next.
void Import(benchmark::State& state, PuzzleFormat format) {
  const std::string text = Exported(format);
  for (auto _ : state) {
    InterchangeAcrostic acrostic;
    PuzzleRecord record;
    std::string error;
    // Any format other than Ipuz is read as JPZ.
    const bool read = format == PuzzleFormat::Ipuz ? ReadIpuz(text, acrostic, error) : ReadJpz(text, acrostic, error);
    if (!read || !RecordFromAcrostic(acrostic, record, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(record);
  }
}

void BM_ExportIpuz(benchmark::State& state) { Export(state, PuzzleFormat::Ipuz); }
void BM_ExportJpz(benchmark::State& state) { Export(state, PuzzleFormat::Jpz); }
void BM_ImportIpuz(benchmark::State& state) { Import(state, PuzzleFormat::Ipuz); }
void BM_ImportJpz(benchmark::State& state) { Import(state, PuzzleFormat::Jpz); }
BENCHMARK(BM_ExportIpuz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportJpz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportIpuz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportJpz)->Unit(benchmark::kMillisecond);

// File to file, both ways, as qlvconvert runs it.
void FileToFile(benchmark::State& state, const char* from, const char* to) {
  // The process id in the folder name keeps concurrent runs apart.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("convert-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::string error;
  // Setup is outside the loop: the QLV file is written, and the ipuz and jpz inputs are made from
  // it. Their errors are not checked.
  testpuzzles::WritePuzzleFile(folder / "FULL.QLV", testpuzzles::FullPuzzle());
  ConvertPuzzle((folder / "FULL.QLV").string(), (folder / "full.ipuz").string(), true, error);
  ConvertPuzzle((folder / "FULL.QLV").string(), (folder / "full.jpz").string(), true, error);
  // force is true so that every iteration after the first may replace the output it wrote before.
  for (auto _ : state)
    if (!ConvertPuzzle((folder / from).string(), (folder / to).string(), true, error)) state.SkipWithError(error.c_str());
  // The whole folder, inputs and outputs together, is removed after the run.
  std::filesystem::remove_all(folder);
}
void BM_FileQlvToIpuz(benchmark::State& state) { FileToFile(state, "FULL.QLV", "out.ipuz"); }
void BM_FileIpuzToQlv(benchmark::State& state) { FileToFile(state, "full.ipuz", "OUT.QLV"); }
void BM_FileQlvToJpz(benchmark::State& state) { FileToFile(state, "FULL.QLV", "out.jpz"); }
void BM_FileJpzToQlv(benchmark::State& state) { FileToFile(state, "full.jpz", "OUT.QLV"); }
BENCHMARK(BM_FileQlvToIpuz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileIpuzToQlv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileQlvToJpz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileJpzToQlv)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
