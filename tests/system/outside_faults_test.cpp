// Faults that come from outside the program while a puzzle is played: a
// folder an ordinary user may not write, a file that user may not read, the
// folder taken away, a full disk. Each gets its message box, the program goes
// on, and nothing saved or typed before is lost.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

#include "tests/system/solver_faults.h"

using namespace harness;
using namespace solverchecks;
using namespace solverfixture;
using namespace solverfaults;

namespace {

const Mode m = Vga;
const Placement g = Place(Vga, 10, 8);
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// A folder under /tmp where an ordinary user can reach everything, with its
// own copy of QUILLVANE (the build tree may lie where that user cannot go).
// As root, the program runs as nobody through setpriv; otherwise as the
// user running the tests, for whom permissions apply already.
class OrdinaryUser {
 public:
  OrdinaryUser() {
    std::string pattern = "/tmp/quill-user-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder under /tmp");
    base_ = pattern;
    chmod(base_.c_str(), 0755);
    fs::copy_file(ProgramPath("QUILLVANE"), base_ / "QUILLVANE");
    fs::create_directories(out());
    fs::create_directories(play());
    Give(out());
  }
  ~OrdinaryUser() {
    std::error_code ignored;
    fs::permissions(play(), fs::perms::owner_all, ignored);
    if (!getenv("QUILL_KEEP_SCRATCH")) fs::remove_all(base_, ignored);
  }
  // Where the script, shots and tone log go: the user may write there.
  fs::path out() const { return base_ / "out"; }
  // The folder played in; the test sets what the user may do there.
  fs::path play() const { return base_ / "play"; }
  // Whether permissions stop this user at all (setpriv is needed as root).
  bool Possible() const { return geteuid() != 0 || fs::exists("/usr/bin/setpriv"); }

  // Makes the user the owner of a file or folder.
  void Give(const fs::path& path) const {
    if (geteuid() == 0 && chown(path.c_str(), Nobody, NoGroup) != 0) throw std::runtime_error("chown failed");
  }
  // Takes the folder's write permission from the user.
  void MakeReadOnly(const fs::path& folder) const {
    if (geteuid() != 0) chmod(folder.c_str(), 0555);  // root's own folders are closed to nobody already
  }
  // Takes every permission on the file from the user.
  void MakeUnreadable(const fs::path& file) const { chmod(file.c_str(), geteuid() == 0 ? 0600 : 0000); }

  RunResult Run(const std::string& script) const {
    RunOptions options = InFolder(play());
    options.limit = std::chrono::seconds(60);
    if (geteuid() == 0) {
      options.through = {"/usr/bin/setpriv", "--reuid=" + std::to_string(Nobody),
                         "--regid=" + std::to_string(NoGroup), "--clear-groups", "--"};
    }
    const RunResult r = RunProgramQuillvane(script, options);
    return r;
  }
  fs::path Out(const std::string& name) const { return out() / name; }

 private:
  RunResult RunProgramQuillvane(const std::string& script, const RunOptions& options) const {
    WriteFile(out() / "script.txt", script);
    const std::map<std::string, std::string> env{{"QUILLVANE_VIDEO", "headless"},
                                                 {"QUILLVANE_SCRIPT", (out() / "script.txt").string()},
                                                 {"QUILLVANE_SOUND", "off"},
                                                 {"QUILLVANE_ADAPTER", m.adapter}};
    return RunProgram(out(), (base_ / "QUILLVANE").string(), {}, env, options);
  }
  fs::path base_;
};

std::string Shoot(const fs::path& file) { return "wait 20\nshot " + file.string() + "\n"; }

// QUIT with the puzzle open, then the red box and the yes/no box shot.
std::string QuitThatFails(const fs::path& message, const fs::path& ask) {
  return ClickQuit(m) + ClickBoxQuit(m) + "wait 600\n" + Shoot(message) + Click(13 * m.W, 5 * m.H) + Shoot(ask);
}

TEST(OutsideFaults, AFolderTheUserMayNotWriteKeepsThePuzzleAndLetsThemQuit) {
  OrdinaryUser user;
  if (!user.Possible()) GTEST_SKIP() << "no setpriv to drop to an ordinary user";
  WritePuzzleFile(user.play() / "HAMLET.QLV", Hamlet());
  user.Give(user.play() / "HAMLET.QLV");  // the file is the user's; the folder is not
  user.MakeReadOnly(user.play());

  const std::string s = OpenFirst(m) + ClickSquare(m, g, 1, 1) + "type TO\n" +
                        QuitThatFails(user.Out("message.png"), user.Out("ask.png")) + ClickYes(m);
  const RunResult r = user.Run(s);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(SameBytes(ReadFile(user.play() / "HAMLET.QLV"), Bytes(Hamlet())));
  ExpectMessageBox(ReadShot(user.Out("message.png")), m);
  ExpectQuestionBox(ReadShot(user.Out("ask.png")), m);
  EXPECT_EQ(std::distance(fs::directory_iterator(user.play()), fs::directory_iterator()), 1);
}

TEST(OutsideFaults, AFileTheUserMayNotReadIsToldAndLeftAlone) {
  OrdinaryUser user;
  if (!user.Possible()) GTEST_SKIP() << "no setpriv to drop to an ordinary user";
  user.Give(user.play());
  const PuzzleRecord other = MakePuzzle(10, 8, "TO BE OR  NOT TO BE THAT IS THE QUESTION", 5);
  WritePuzzleFile(user.play() / "A.QLV", Hamlet());
  WritePuzzleFile(user.play() / "B.QLV", other);
  user.Give(user.play() / "B.QLV");
  user.MakeUnreadable(user.play() / "A.QLV");

  // A cannot be read: the box, and no board. B then opens and saves.
  std::string s = OpenFirst(m) + "wait 600\n" + Shoot(user.Out("message.png")) + Click(13 * m.W, 5 * m.H);
  s += Shoot(user.Out("after.png")) + ClickNew(m) + ClickChooserRow(m, 2) + ClickSquare(m, g, 1, 1) + "type TO\n";
  s += ClickQuit(m) + ClickBoxQuit(m);
  const RunResult r = user.Run(s);
  EXPECT_EQ(r.status, 0) << r.err;
  ExpectMessageBox(ReadShot(user.Out("message.png")), m);
  EXPECT_FALSE(HasLetter(ReadShot(user.Out("after.png")), Inside(m, g, 1, 1), Blue));
  fs::permissions(user.play() / "A.QLV", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(SameBytes(ReadFile(user.play() / "A.QLV"), Bytes(Hamlet()))) << "never renamed or rewritten";
  EXPECT_TRUE(SameBytes(ReadFile(user.play() / "B.QLV"), Bytes(WithLetters(other, {{1, 1, 'T'}, {2, 1, 'O'}}))));
  EXPECT_FALSE(fs::exists(user.play() / "A.BAD"));
}

// A run in `play` during which, once the file `when` appears, `act` changes
// the world and the file `go` is made for the script's until to see.
RunOptions Acting(const fs::path& play, const fs::path& when, std::function<void()> act, const fs::path& go) {
  RunOptions options = InFolder(play);
  options.limit = std::chrono::seconds(60);
  options.signalWhen = when;
  options.act = [act, go] {
    act();
    WriteFile(go, "");
  };
  return options;
}

// The run showed the red box at message.png and the question at ask.png,
// and ended by itself with status 0.
void ExpectToldAndAskedThenEnded(const RunResult& r, const ScratchDir& dir) {
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 0) << r.err;
  ExpectMessageBox(ReadShot(dir.File("message.png")), m);
  ExpectQuestionBox(ReadShot(dir.File("ask.png")), m);
}

// The folder goes while the puzzle is open: the save at QUIT cannot be made,
// the player is told and asked, and NEW finds nothing to open.
TEST(OutsideFaults, AFolderTakenAwayMidGameIsToldAndQuitStillEnds) {
  ScratchDir dir("vanished");
  const fs::path play = PlayFolder(dir);
  WritePuzzleFile(play / "HAMLET.QLV", Hamlet());

  std::string s = OpenFirst(m) + ClickSquare(m, g, 1, 1) + "type TO\n" + Shoot("../typed.png") + "until ../gone\n";
  s += QuitThatFails("../message.png", "../ask.png") + ClickNo(m) + Shoot("../board.png");
  s += ClickNew(m) + "wait 600\n" + Shoot("../new.png") + Click(13 * m.W, 5 * m.H) + "wait 600\n";
  s += QuitThatFails("../message2.png", "../ask2.png") + ClickYes(m);
  const RunResult r = RunQuillvane(dir.path, s, Adapter(m),
                                   Acting(play, dir.File("typed.png"), [&] { fs::remove_all(play); }, dir.File("gone")));
  ExpectToldAndAskedThenEnded(r, dir);
  EXPECT_TRUE(HasLetter(ReadShot(dir.File("board.png")), Inside(m, g, 1, 1), Blue)) << "the letters stay shown";
  ExpectMessageBox(ReadShot(dir.File("message2.png")), m);
}

// A small disk of its own for the puzzle folder, filled to the last byte.
class FullDisk {
 public:
  explicit FullDisk(const fs::path& folder) : folder_(folder) {
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      why_ = std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~FullDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  // Fills what is left with a file of its own.
  void Fill() const {
    std::ofstream filler(folder_ / "FILLER", std::ios::binary);
    const std::string block(512, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  void Empty() const { fs::remove(folder_ / "FILLER"); }

 private:
  fs::path folder_;
  bool mounted_ = false;
  std::string why_;
};

// No room for the save at QUIT: told and asked; NO keeps the board; once
// there is room again QUIT saves the letters, and no scratch file is left.
TEST(OutsideFaults, AFullDiskKeepsTheLettersUntilThereIsRoom) {
  ScratchDir dir("fulldisk");
  const fs::path play = PlayFolder(dir);
  FullDisk disk(play);
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small disk here: " << disk.Why();
  WritePuzzleFile(play / "HAMLET.QLV", Hamlet());
  disk.Fill();

  std::string s = OpenFirst(m) + ClickSquare(m, g, 1, 1) + "type TO\n";
  s += QuitThatFails("../message.png", "../ask.png") + "until ../roomy\n" + ClickNo(m);
  s += ClickQuit(m) + ClickBoxQuit(m);
  const RunResult r =
      RunQuillvane(dir.path, s, Adapter(m), Acting(play, dir.File("ask.png"), [&] { disk.Empty(); }, dir.File("roomy")));
  ExpectToldAndAskedThenEnded(r, dir);
  EXPECT_TRUE(SameBytes(ReadFile(play / "HAMLET.QLV"), Bytes(WithLetters(Hamlet(), {{1, 1, 'T'}, {2, 1, 'O'}}))));
  EXPECT_TRUE(NoScratchFiles(play));
}

}  // namespace
