// A puzzle file from the fuzz data (its first 9783 bytes, or fewer for a
// short file): validated, loaded and drawn in both views on both screens,
// then played with the input the rest of the data makes (grid and answer
// entry, the solution, the completion check and QUIT's save), and saved.
// A record that was sound stays sound, and a saved file holds the record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/session.h"
#include "platform/graphics/graph.h"
#include "puzzle/file.h"
#include "puzzle/invariants.h"
#include "shell/main_screen.h"
#include "shell/state.h"
#include "solver/solver.h"

using namespace fuzzsession;

namespace {

const std::string Name = "FUZZ.QLV";

void DrawBothViews() {
  if (OpenScreen() != ScreenOpening::Open) Fail("the headless screen did not open");
  DrawMainScreen();
  DrawBoard(Name, ConstructionView);
  DrawBoard(Name, SolveView);
  if (Program.PuzzleLoaded && RecordSizeValid(Program.Puzzle)) {
    // The solution and the completion check over whatever the file holds.
    CheckCompletion(Program.Puzzle);
  }
}

// Still open when the script ran out: saved as closing the window would.
void Keep() {
  if (!KeepSolverPuzzle()) Fail("the save into the scratch folder failed");
}

void PlayAndSave() { UntilScriptEnds([] { RunQuillvane(); }, Keep); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EmptyScratchFolder();
  const size_t fileBytes = size < RecordSize ? size : RecordSize;
  WriteBytes(Name, data, fileBytes);
  const PuzzleRecord original = RecordFrom(data, size);
  const bool whole = fileBytes == RecordSize;
  const bool sound = whole && RecordInvariantProblems(original).empty();

  ValidatePuzzle(Name);
  for (bool ega : {false, true}) {
    ResetProgram();
    RunScripted(ega, "", 0, DrawBothViews);
  }
  ResetProgram();
  if (!whole) return 0;

  // NEW, the chooser's first row, then the fuzzed input.
  randomsteps::BufferBytes in(data + fileBytes, size - fileBytes);
  const bool ega = in.Next() & 1;
  const randomsteps::Screen screen = randomsteps::ScreenOf(ega, original.Columns, original.Rows);
  int x = 0, y = 0, cx = 0, cy = 0;
  randomsteps::HotSpot(screen, 0, x, y);
  randomsteps::HotSpot(screen, 5, cx, cy);
  const std::string lead = randomsteps::Point("click", x, y) + randomsteps::Point("click", cx, cy);
  long long ms = 0;
  const std::string script = StepsFrom(in, screen, randomsteps::Aims{false}, 200, lead, ms);
  RunScripted(ega, script, ms + 1000, PlayAndSave);
  ResetProgram();

  CheckFolderFiles(sound);
  return 0;
}
