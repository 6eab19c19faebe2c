/*
 * Runs the built programs as child processes for the whole-program tests and reads back what they
 * leave behind. RunProgram builds a filtered environment and an argument list, starts the child
 * with posix_spawn in a given folder, and hands it to Wait, which blocks, polls for a trigger file
 * or enforces a time limit. The child's output goes to files, which are collected and deleted
 * afterwards. RunQuillvane adds a script file and headless, silent defaults on top of RunProgram.
 * ScratchDir, ReadFile, WriteFile and Shot give each test a fresh folder and a way to inspect
 * files and PNG screenshots.
 */
#include "tests/system/harness.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/graphics/png.h"

extern char** environ;

namespace harness {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const std::string& name) {
  // Each name gets its own folder under the build tree, emptied first so a previous run's files
  // cannot satisfy a test's checks.
  path = fs::path(QUILL_BINARY_DIR) / "scratch" / name;
  fs::remove_all(path);
  fs::create_directories(path);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // Setting QUILL_KEEP_SCRATCH leaves the folder for inspection; removal errors are ignored
  // because a destructor must not throw.
  if (!getenv("QUILL_KEEP_SCRATCH")) fs::remove_all(path, ignored);
}

std::string ProgramPath(const std::string& program) {
  // A name with a slash is used as a path as it stands; a bare name means a built program in the
  // bin folder.
  if (program.find('/') != std::string::npos) return program;
  return (fs::path(QUILL_BINARY_DIR) / "bin" / program).string();
}

std::string SourcePath(const std::string& relative) {
  return (fs::path(QUILL_SOURCE_DIR) / relative).string();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> ReadLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

namespace {

// Waits for the program to end; past the time limit (if any) it is killed.
// The signal asked for is sent once its file has appeared.
int Wait(pid_t pid, const RunOptions& options, bool& timedOut) {
  int status = 0;
  const bool limited = options.limit != std::chrono::milliseconds::zero();
  // True when there is nothing to send, so the trigger file is never looked for; with no limit
  // either, a plain blocking wait is enough.
  bool signalled = options.signal == 0 && !options.act;
  if (!limited && signalled) {
    waitpid(pid, &status, 0);
    return status;
  }
  const auto deadline = std::chrono::steady_clock::now() + options.limit;
  // Polls every 5 ms while the child runs; with a zero limit the deadline is never checked and the
  // loop ends only when the child does.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    // The signal and the action fire at most once, on the first poll that finds the file.
    if (!signalled && fs::exists(options.signalWhen)) {
      if (options.signal != 0) kill(pid, options.signal);
      if (options.act) options.act();
      signalled = true;
    }
    if (limited && std::chrono::steady_clock::now() >= deadline) {
      timedOut = true;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status;
}

}  // namespace

RunOptions TimeLimit(std::chrono::milliseconds limit) {
  RunOptions options;
  options.limit = limit;
  return options;
}

RunOptions InFolder(const fs::path& work) {
  RunOptions options;
  options.work = work;
  return options;
}

RunOptions SignalWhenFileAppears(const fs::path& file, int signal) {
  RunOptions options;
  options.signalWhen = file;
  options.signal = signal;
  return options;
}

RunResult RunProgram(const fs::path& dir, const std::string& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env, const RunOptions& options) {
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    // The runner's own QUILLVANE_ settings and XWPTH are dropped so each test sets the child's
    // configuration only through env.
    if (strncmp(*e, "QUILLVANE_", 10) != 0 && strncmp(*e, "XWPTH=", 6) != 0) environment.push_back(*e);
  }
  for (const auto& [k, v] : env) environment.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& s : environment) envp.push_back(s.data());
  envp.push_back(nullptr);

  const std::string path = ProgramPath(program);
  std::vector<std::string> argStrings = options.through;
  // Without a wrapper the bare program name is argv[0]; with one, the full path becomes an
  // argument after the wrapper's words.
  argStrings.push_back(options.through.empty() ? program : path);
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);

  const fs::path outPath = dir / ".stdout";
  const fs::path errPath = dir / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, (options.work.empty() ? dir : options.work).c_str());
  pid_t pid = 0;
  // posix_spawn does not search PATH, so a wrapper's first word must itself be a path.
  const std::string started = options.through.empty() ? path : options.through.front();
  RunResult result;
  if (posix_spawn(&pid, started.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    throw std::runtime_error("cannot start " + started);
  }
  posix_spawn_file_actions_destroy(&actions);
  const int status = Wait(pid, options, result.timedOut);
  // A child killed by a signal reports 128 plus its number, as a shell does: SIGKILL on timeout
  // gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return result;
}

RunResult RunQuillvane(const fs::path& dir, const std::string& script, const std::map<std::string, std::string>& env,
                       const RunOptions& options) {
  WriteFile(dir / "script.txt", script);
  std::map<std::string, std::string> all{{"QUILLVANE_VIDEO", "headless"},
                                         {"QUILLVANE_SCRIPT", (dir / "script.txt").string()},
                                         {"QUILLVANE_SOUND", "off"},
                                         {"QUILLVANE_SOUND_LOG", (dir / "tones.log").string()}};
  // Caller entries replace the defaults, so a test can turn sound or video back on.
  for (const auto& [k, v] : env) all[k] = v;
  return RunProgram(dir, "QUILLVANE", {}, all, options);
}

uint32_t Shot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside the shot");
  // Rows hold width pixels of 3 bytes each: (2,1) in a shot 10 wide starts at byte (1*10+2)*3 =
  // 36, and the result is packed as 0xRRGGBB.
  const size_t i = (static_cast<size_t>(y) * width + x) * 3;
  return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

Shot ReadShot(const fs::path& png) {
  Shot shot;
  if (!ReadRgbPng(png.string(), shot.width, shot.height, shot.rgb))
    throw std::runtime_error("cannot read " + png.string());
  return shot;
}

}  // namespace harness
