// Shared pieces of the solver's fault tests: a folder where no save can
// succeed, and checks of the message box and the yes/no box.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <tuple>

#include "tests/system/harness.h"
#include "tests/system/solver_checks.h"
#include "tests/system/solver_fixture.h"

namespace solverfaults {

using harness::ScratchDir;
using harness::Shot;
using solverfixture::Click;
using solverfixture::Mode;
using namespace solverchecks;
namespace fs = std::filesystem;

// Makes a folder refuse new files and renames for as long as it lives, so
// that no save can succeed in it while its puzzle files stay open for
// reading and writing: read-only for an ordinary user, immutable for root
// (who may write read-only folders).
class LockedFolder {
 public:
  explicit LockedFolder(const fs::path& path) : path_(path) {
    if (geteuid() != 0) {
      locked_ = chmod(path.c_str(), 0555) == 0;
    } else {
      immutable_ = SetImmutable(true);
      locked_ = immutable_;
    }
  }
  ~LockedFolder() {
    if (immutable_) SetImmutable(false);
    chmod(path_.c_str(), 0755);
  }
  bool Locked() const { return locked_; }

 private:
  bool SetImmutable(bool on) {
    const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
  }
  fs::path path_;
  bool locked_ = false;
  bool immutable_ = false;
};

// A folder to play in beside the scratch folder's own files (script, tone
// log, shots: the script writes them as ../NAME).
inline fs::path PlayFolder(const ScratchDir& dir) {
  const fs::path play = dir.File("play");
  fs::create_directories(play);
  return play;
}


// The yes/no box: white with a red outline, (maxX - 12W - 152, 4H) to (maxX - 10W, 8H + 16).
inline void ExpectQuestionBox(const Shot& shot, const Mode& m) {
  const int x0 = solverfixture::QuestionLeft(m);
  EXPECT_EQ(shot.At(x0, 4 * m.H), Red);
  EXPECT_EQ(shot.At(x0 + 4, 4 * m.H + 4), White);
  EXPECT_GT(Count(shot, x0 + m.W, 5 * m.H, m.maxX - 10 * m.W - 4, 6 * m.H, Red), 100) << "Quit without / saving?";
}

// The solver's message box: (12W, 4H)-(14W + 184, 6H + 60), yellow on red.
inline void ExpectMessageBox(const Shot& shot, const Mode& m) {
  EXPECT_EQ(shot.At(12 * m.W, 4 * m.H), Yellow);
  EXPECT_EQ(shot.At(14 * m.W + 184, 6 * m.H + 60), Yellow);
  EXPECT_EQ(shot.At(12 * m.W + 3, 4 * m.H + 3), Red);
  EXPECT_GT(Count(shot, 13 * m.W, 5 * m.H, 14 * m.W + 180, 5 * m.H + 60, Yellow), 200) << "its five lines";
}

// A puzzle with the player's letters at these squares.
inline PuzzleRecord WithLetters(PuzzleRecord p, std::initializer_list<std::tuple<int, int, char>> letters) {
  for (auto [col, row, letter] : letters) p.PlayerGrid[col][row] = static_cast<uint8_t>(letter);
  return p;
}

// True when no save left its scratch file in the folder.
inline bool NoScratchFiles(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".quillvane-save-", 0) == 0) return false;
  return true;
}

inline std::map<std::string, std::string> Adapter(const Mode& m) { return {{"QUILLVANE_ADAPTER", m.adapter}}; }
inline std::string OpenFirst(const Mode& m) { return solverfixture::ClickNew(m) + solverfixture::ClickChooserRow(m, 1); }
inline bool EndedByScript(const harness::RunResult& r) {
  return r.status == 3 && r.err.find("script ended") != std::string::npos;
}

}  // namespace solverfaults
