// What the fuzz targets share: a scratch folder in memory (tmpfs) that is the
// current folder, and QUILLVANE's own code run in-process on the headless
// screen with an input script that ends the run when it is used up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/record.h"
#include "tests/support/random_steps.h"

namespace fuzzsession {

// Makes a fresh folder under /dev/shm (or the temporary folder) and enters it.
void EnterScratchFolder();
// Removes every file of the current folder.
void EmptyScratchFolder();
// The names of the files in the current folder.
std::vector<std::string> FolderFiles();

void WriteBytes(const std::string& name, const uint8_t* data, size_t size);
std::string ReadBytes(const std::string& name);

// Turns the bytes into script steps until they run out or `maxSteps` are
// made; `lead` comes first. Returns the script and how many ms it takes.
std::string StepsFrom(randomsteps::ByteSource& in, const randomsteps::Screen& screen, const randomsteps::Aims& aims,
                      int maxSteps, const std::string& lead, long long& ms);

// Thrown out of an input read once the script is used up.
struct ScriptEnded {};

// Runs `body` until it returns or the script ends inside it; then `after`
// (a save, say) with a few more reads allowed, so that a message box it
// shows ends it too.
void UntilScriptEnds(void (*body)(), void (*after)());

// Sets up the headless host in a mode with the script and runs `body`; once
// the script is used up (the reads passed its length and a margin) the next
// input read ends `body`. The graphics are closed and the program's state
// reset afterwards. `check`, when given, runs every few input reads (a step
// lasts longer) and once at the end.
void RunScripted(bool ega, const std::string& script, long long scriptMs, void (*body)(), void (*check)() = nullptr);

// The program's state back to its start: no puzzle, no lock, no construction.
void ResetProgram();

// Stops the run with a finding: prints the problem and aborts.
[[noreturn]] void Fail(const std::string& what, const std::vector<std::string>& problems = {});

// After a run: every file left in the folder is one whole record, and when
// the record the run began with was sound, every record keeps the record's
// invariants. A finding otherwise.
void CheckFolderFiles(bool sound);

// A record from fuzz bytes: the first RecordSize bytes, zeros after the end.
PuzzleRecord RecordFrom(const uint8_t* data, size_t size);

}  // namespace fuzzsession
