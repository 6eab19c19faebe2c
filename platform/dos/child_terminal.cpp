// Running a child program on a pseudo-terminal.
#include "platform/dos/child_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"

extern char** environ;

namespace {

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

bool Fail(ChildRun& run, const std::string& what, int error) {
  run.error = what + ": " + std::strerror(error);
  CloseFd(run.terminal);
  CloseFd(run.childSide);
  run.ended = true;
  return false;
}

// The child's side as a console: 80 x 25, no echo of the keys passed in
// (the program shows what it wants), and line ends as CR LF.
void SetUpConsole(int fd) {
  winsize size{};
  size.ws_row = TextRows;
  size.ws_col = TextColumns;
  ioctl(fd, TIOCSWINSZ, &size);
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) return;
  mode.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
  mode.c_oflag |= OPOST | ONLCR;
  tcsetattr(fd, TCSANOW, &mode);
}

// Reads what is there; false when the child's side is gone.
bool Drain(ChildRun& run, TextScreenCells& screen) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(run.terminal, buffer, sizeof buffer);
    if (got > 0) {
      FeedTextScreen(screen, buffer, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

}  // namespace

bool StartChild(const std::string& program, const std::vector<std::string>& args, ChildRun& run) {
  run = ChildRun();
  const std::string path = ResolveDosName(program);
  if (access(path.c_str(), X_OK) != 0) return Fail(run, path, errno);
  run.terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (run.terminal < 0) return Fail(run, "terminal", errno);
  if (grantpt(run.terminal) != 0 || unlockpt(run.terminal) != 0) return Fail(run, "terminal", errno);
  char name[128];
  if (ptsname_r(run.terminal, name, sizeof name) != 0) return Fail(run, "terminal", errno);
  run.childSide = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (run.childSide < 0) return Fail(run, name, errno);
  SetUpConsole(run.childSide);
  fcntl(run.terminal, F_SETFL, fcntl(run.terminal, F_GETFL) | O_NONBLOCK);

  std::vector<std::string> words = args;
  words.insert(words.begin(), path);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // A session of its own whose controlling terminal is the new one: the
  // child is its foreground job and may read keys from it.
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, name, O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, 0, 1);
  posix_spawn_file_actions_adddup2(&actions, 0, 2);
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (spawned != 0) return Fail(run, path, spawned);
  run.pid = pid;
  return true;
}

bool TendChild(ChildRun& run, TextScreenCells& screen, int waitMs) {
  if (run.terminal < 0) return false;
  if (!run.ended) {
    int status = 0;
    const pid_t done = waitpid(run.pid, &status, WNOHANG);
    if (done == run.pid) {
      run.ended = true;
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
      // With the child's side closed here too, a read finds the end of its
      // output instead of waiting for more.
      CloseFd(run.childSide);
    } else if (done < 0 && errno != EINTR) {
      run.ended = true;
      CloseFd(run.childSide);
    }
  }
  pollfd wanted{run.terminal, POLLIN, 0};
  if (poll(&wanted, 1, run.ended ? 0 : waitMs) < 0 && errno != EINTR) wanted.revents = POLLERR;
  const bool open = Drain(run, screen);
  if (run.ended && !open) {
    CloseFd(run.terminal);
    return false;
  }
  if (run.ended && (wanted.revents & POLLIN) == 0) {
    // Everything written before the end has been read; a grandchild that
    // kept the terminal open does not hold the program up.
    CloseFd(run.terminal);
    return false;
  }
  return true;
}

void SendToChild(ChildRun& run, const std::string& bytes) {
  if (run.terminal < 0 || run.ended) return;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(run.terminal, bytes.data() + done, bytes.size() - done);
    if (put > 0) {
      done += static_cast<size_t>(put);
    } else if (put < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the child reads nothing: the keys are dropped
    }
  }
}
