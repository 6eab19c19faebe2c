// The fuzz targets' shared session: scratch folder, scripted in-process runs.
#include "fuzz/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "constructor/constructor.h"
#include "platform/graphics/graph.h"
#include "platform/input/input.h"
#include "platform/screen/host.h"
#include "puzzle/invariants.h"
#include "shell/state.h"

namespace fs = std::filesystem;

namespace fuzzsession {

namespace {

// Count of input reads in the current scripted run, reset by RunScripted and compared with
// readBudget on every read.
long long reads = 0;
// The read limit. RunScripted sets it to the script's ms plus 3000, UntilScriptEnds raises it to
// the current count plus 2000, and after a run it becomes 2^60 so later reads never throw.
long long readBudget = 0;
// The check handed to RunScripted; it is null outside a run.
void (*readCheck)() = nullptr;
constexpr long long ReadsBetweenChecks = 50;

// Installed as the input service. It services input first, then throws ScriptEnded once the count
// passes the budget: with a budget of 3500, read 3501 throws. The check runs on reads 50, 100 and
// so on, but only while still within budget.
void ServiceUntilUsedUp() {
  ServiceInput();
  if (++reads > readBudget) throw ScriptEnded{};
  if (readCheck && reads % ReadsBetweenChecks == 0) readCheck();
}

}  // namespace

void EnterScratchFolder() {
  // /dev/shm is used when it exists, so the files sit in memory.
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "quill-fuzz-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in the string's own buffer, so pattern then names the folder it
  // made.
  if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder");
  fs::current_path(pattern);
  // The folder goes when the fuzzer ends.
  static const std::string folder = pattern;
  // The lambda captures nothing, so it converts to the plain function pointer atexit takes; it
  // reaches the folder name through the static. Removal errors are ignored.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(folder, ec);
  });
}

void EmptyScratchFolder() {
  std::error_code ec;
  // The error_code overloads keep a missing folder or a failed removal from throwing; such
  // failures are silently skipped.
  for (const auto& entry : fs::directory_iterator(".", ec)) fs::remove_all(entry.path(), ec);
}

std::vector<std::string> FolderFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(".", ec)) names.push_back(entry.path().filename().string());
  return names;
}

void WriteBytes(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string StepsFrom(randomsteps::ByteSource& in, const randomsteps::Screen& screen, const randomsteps::Aims& aims,
                      int maxSteps, const std::string& lead, long long& ms) {
  std::string script = lead;
  ms = 0;
  // Steps stop at maxSteps or when the byte source is done, whichever comes first. ms is reset
  // first and counts only the generated steps, not `lead`.
  for (int n = 0; n < maxSteps && !in.Done(); ++n) {
    const randomsteps::Step step = randomsteps::NextStep(in, screen, aims);
    script += step.text;
    ms += step.ms + 200;  // a margin for the reads a step may wait
  }
  return script;
}

void RunScripted(bool ega, const std::string& script, long long scriptMs, void (*body)(), void (*check)()) {
  std::string error;
  // A script the headless host refuses is itself a finding.
  if (!StartHeadlessForTests(ega ? AdapterKind::Ega : AdapterKind::Vga, script, error)) Fail("script: " + error);
  SetInputService(ServiceUntilUsedUp);
  reads = 0;
  readBudget = scriptMs + 3000;
  readCheck = check;
  // Only ScriptEnded is swallowed; any other exception leaves RunScripted before the cleanup
  // below.
  try {
    body();
  } catch (const ScriptEnded&) {
  }
  readBudget = 1LL << 60;  // reads after the run end nothing
  readCheck = nullptr;
  // The final check runs even when body returned before the script was used up.
  if (check) check();
  if (GraphicsIsOpen()) CloseGraph();
}

void UntilScriptEnds(void (*body)(), void (*after)()) {
  try {
    body();
  } catch (const ScriptEnded&) {
  }
  // After body ends, 2000 more reads are allowed from the current count for `after`. A ScriptEnded
  // thrown inside `after` is not caught here.
  readBudget = reads + 2000;
  after();
}

void ResetProgram() {
  Program = ProgramState{};
  Constructor = ConstructorState{};
  Board = GridPlacement{};
  MouseState = MouseStateBlock{};
}

void Fail(const std::string& what, const std::vector<std::string>& problems) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
  // abort() ends the process abnormally, which libFuzzer reports as a crash for this input.
  std::abort();
}

PuzzleRecord RecordFrom(const uint8_t* data, size_t size) {
  // A zero-filled buffer: short input leaves trailing zeros, and longer input is cut to
  // RecordSize. For example, 10 bytes give 10 data bytes followed by zeros.
  uint8_t bytes[RecordSize] = {};
  std::memcpy(bytes, data, size < RecordSize ? size : RecordSize);
  PuzzleRecord record;
  DecodeRecord(bytes, record);
  return record;
}

void CheckFolderFiles(bool sound) {
  for (const std::string& file : FolderFiles()) {
    const std::string bytes = ReadBytes(file);
    // A file of any other size is a finding, whether or not the starting record was sound.
    if (bytes.size() != RecordSize) Fail(file + " is " + std::to_string(bytes.size()) + " bytes after the run");
    if (!sound) continue;
    const PuzzleRecord after = RecordFrom(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const auto problems = RecordInvariantProblems(after);
    if (!problems.empty()) Fail(file + " broke the record's invariants", problems);
  }
}

}  // namespace fuzzsession
