// Runs the built programs in a scratch folder, as a user would, and reads
// back what they left: files, screenshots, the tone log.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace harness {

struct RunResult {
  int status = -1;      // exit status
  std::string out;      // standard output
  std::string err;      // standard error
  bool timedOut = false;  // killed at the time limit
};

// A fresh empty folder under the build tree, removed when the test ends.
struct ScratchDir {
  explicit ScratchDir(const std::string& name);
  ~ScratchDir();
  std::filesystem::path path;
  std::filesystem::path File(const std::string& name) const { return path / name; }
};

// Path of a built program (QUILLVANE, QLV2HPLJ, ...); a path is kept as it is.
std::string ProgramPath(const std::string& program);
// A file of the source tree, such as "samples/..." .
std::string SourcePath(const std::string& relative);

// How a program is run beyond its arguments and environment.
struct RunOptions {
  // A program still running when the limit is up is killed (zero: no limit).
  std::chrono::milliseconds limit = std::chrono::milliseconds::zero();
  // The folder it runs in (empty: the scratch folder itself).
  std::filesystem::path work;
  // Once the file `signalWhen` exists, `signal` is sent to the program once.
  std::filesystem::path signalWhen;
  int signal = 0;
  // Once that file exists, `act` runs once too (in the test, while the
  // program goes on): a folder taken away, a disk given room again.
  std::function<void()> act;
  // A command the program is run through, such as setpriv dropping to
  // another user: {"/usr/bin/setpriv", "--reuid=...", ...}.
  std::vector<std::string> through;
};
RunOptions TimeLimit(std::chrono::milliseconds limit);
RunOptions InFolder(const std::filesystem::path& work);
RunOptions SignalWhenFileAppears(const std::filesystem::path& file, int signal);

// Runs a program in `dir` (or in options.work) with the given arguments and
// extra environment (every other QUILLVANE_* variable is cleared first).
// Standard input is empty; its outputs are kept in `dir`.
RunResult RunProgram(const std::filesystem::path& dir, const std::string& program,
                     const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                     const RunOptions& options = {});

// Runs QUILLVANE headless with a script (written to dir/script.txt) and the
// tone log in dir/tones.log.
RunResult RunQuillvane(const std::filesystem::path& dir, const std::string& script,
                       const std::map<std::string, std::string>& env = {}, const RunOptions& options = {});

// An RGB screenshot read back from a PNG.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  // 0xRRGGBB of a pixel.
  uint32_t At(int x, int y) const;
};
Shot ReadShot(const std::filesystem::path& png);

std::string ReadFile(const std::filesystem::path& path);
std::vector<std::string> ReadLines(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace harness
