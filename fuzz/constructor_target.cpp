// The constructor on a fresh puzzle (a fuzzed quotation) or on a fuzzed
// record: picks, right clicks, keys, SPILL, AUTOCLUE, SAVE and EXIT from the
// fuzz data. A sound record stays sound after every step, and every file
// left is a whole record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/session.h"
#include "puzzle/invariants.h"
#include "constructor/constructor.h"
#include "shell/main_screen.h"
#include "solver/solver.h"
#include "shell/state.h"

using namespace fuzzsession;

namespace {

const std::string Name = "FUZZ.QLV";
bool checking = false;
PuzzleRecord lastChecked;
bool anyChecked = false;

// Most input reads change nothing: the invariants are checked again only
// when the record has changed since they last held.
void CheckRecord() {
  if (!checking || !RecordSizeValid(Program.Puzzle)) return;
  if (anyChecked && std::memcmp(&lastChecked, &Program.Puzzle, sizeof(PuzzleRecord)) == 0) return;
  const auto problems = RecordInvariantProblems(Program.Puzzle);
  if (!problems.empty()) Fail("the record in memory broke its invariants", problems);
  lastChecked = Program.Puzzle;
  anyChecked = true;
}

// Still building when the script ran out: saved as closing the window would.
void Keep() {
  if (!KeepConstruction() || !KeepSolverPuzzle()) Fail("the save into the scratch folder failed");
}

void Play() { UntilScriptEnds([] { RunQuillvane(); }, Keep); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  EmptyScratchFolder();
  const bool ega = data[0] & 1;
  const bool fresh = data[0] & 2;
  ++data;
  --size;
  PuzzleRecord original;
  bool sound = true;
  if (!fresh) {
    if (size < RecordSize) return 0;
    WriteBytes(Name, data, RecordSize);
    original = RecordFrom(data, RecordSize);
    sound = RecordInvariantProblems(original).empty();
    data += RecordSize;
    size -= RecordSize;
  }
  randomsteps::BufferBytes in(data, size);

  // CONSTRUCT, OPEN, then [CREATE] with a name and a quotation, or the file.
  const randomsteps::Screen screen = randomsteps::ScreenOf(ega, fresh ? 10 : original.Columns, original.Rows);
  auto click = [&](int spot) {
    int x = 0, y = 0;
    randomsteps::HotSpot(screen, spot, x, y);
    return randomsteps::Point("click", x, y);
  };
  std::string lead = click(3) + click(0);
  if (fresh) {
    std::string quotation;
    const int length = 20 + in.Next() % 80;
    for (int i = 0; i < length; ++i) {
      const int c = in.Next() % 28;
      quotation += c >= 26 ? ' ' : static_cast<char>('A' + c);
    }
    lead += click(5) + click(8) + "type NEWONE\nkey ENTER\ntype " + quotation + "\nkey ESC\nwait 150\n";
  } else {
    lead += click(6);
  }
  long long ms = 0;
  const std::string script = StepsFrom(in, screen, randomsteps::Aims{false}, 200, lead, ms);
  checking = sound;
  anyChecked = false;
  RunScripted(ega, script, ms + 1000, Play, CheckRecord);
  checking = false;
  ResetProgram();

  CheckFolderFiles(sound);
  return 0;
}
