// LPT1: a file or a printer device, as QUILLVANE_LPT1 says.
#include "platform/printer/printer_port.h"

#include "platform/printer/cups_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <vector>


namespace {

constexpr uint8_t Ready = 0x90;
// Not ready: the I/O error bit, with neither "not busy" nor "selected".
constexpr uint8_t NotReady = 0x08;

constexpr unsigned ParallelMajor = 6;  // /dev/lp*
constexpr unsigned UsbPrinterMajor = 180;  // /dev/usb/lp*

constexpr size_t BufferSize = 64 * 1024;

using Clock = std::chrono::steady_clock;
// A port that takes nothing for this long is not ready.
constexpr auto FirstOutputWait = std::chrono::seconds(1);
// Once a port has taken output in this run, a printer busy with a page may
// pause longer before it takes more.
constexpr auto BusyPrinterWait = std::chrono::seconds(30);

struct Port {
  int fd = -1;
  std::string path;      // where the open port goes
  bool file = false;     // the open port is an ordinary file
  std::string emptied;   // a file is emptied once a run, at its first opening
  std::string moving;    // the port that has taken output in this run
  bool failed = false;   // something written was lost
  std::vector<uint8_t> pending;
  // A CUPS queue: the run's one job, open from the first output to the end.
  bool cups = false;
  CupsJob job;
};

Port& ThePort() {
  static Port port;
  return port;
}

std::string& ConfiguredPath() {
  static std::string path;
  return path;
}

std::string& JobTitle() {
  static std::string title;
  return title;
}

std::string PortPath() {
  const std::string& path = ConfiguredPath();
  return path.empty() ? "LPT1.PRN" : path;
}

// The folder a new file would go into can take it.
bool CanCreate(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

// A missing name among the devices is a printer that has gone (unplugged,
// switched off): it is never made as a file.
bool DeviceName(const std::string& path) { return path.rfind("/dev/", 0) == 0; }

// Opened without waiting: a FIFO with no reader fails at once rather than
// blocking, and writes that find no room say so instead of blocking.
int OpenPort(const std::string& path, int flags) {
  return open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags, 0666);
}

// Waits until the port has room for more output. False when the deadline
// passes first or the port has gone (its reader closed, a device unplugged).
bool AwaitRoom(int fd, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd wanted{fd, POLLOUT, 0};
    const int ready = poll(&wanted, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0 && (wanted.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
  }
}

// Writes what is pending. A port with no room is waited for, but only so
// long without taking anything: then the output is lost and the job fails.
// Once output was lost, the rest is dropped without waiting again.
bool Flush(Port& port) {
  if (port.failed) port.pending.clear();
  if (port.cups) {
    if (!CupsJobWrite(port.job, port.pending.data(), port.pending.size())) port.failed = true;
    port.pending.clear();
    return !port.failed;
  }
  size_t done = 0;
  auto lastTaken = Clock::now();
  while (done < port.pending.size()) {
    const ssize_t put = write(port.fd, port.pending.data() + done, port.pending.size() - done);
    if (put > 0) {
      done += static_cast<size_t>(put);
      lastTaken = Clock::now();
      port.moving = port.path;
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    const auto wait = port.moving == port.path ? Clock::duration(BusyPrinterWait) : FirstOutputWait;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && AwaitRoom(port.fd, lastTaken + wait)) continue;
    port.failed = true;
    break;
  }
  port.pending.clear();
  return !port.failed;
}

// Flushes and closes the port; false when anything written was lost.
bool Shut(Port& port) {
  if (port.cups) {
    Flush(port);
    if (!CupsJobFinish(port.job)) port.failed = true;
    port.cups = false;
    port.path.clear();
    return !port.failed;
  }
  if (port.fd < 0) return !port.failed;
  Flush(port);
  if (close(port.fd) != 0) port.failed = true;
  port.fd = -1;
  return !port.failed;
}

// Bytes still in the buffer are printed, and a device closed, when the
// program ends.
void CloseAtEnd() { Shut(ThePort()); }

void Watch() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  std::atexit(CloseAtEnd);
  // A reader that goes away fails the write instead of ending the program.
  std::signal(SIGPIPE, SIG_IGN);
}

// The port of this run from now on.
void TakePort(Port& port, int fd, const std::string& path, bool file) {
  port.fd = fd;
  port.path = path;
  port.file = file;
  port.failed = false;
  port.pending.clear();
  Watch();
}

// Anything but an ordinary file: a printer device, a FIFO. Ready when it
// opens and has room for output within a second. A ready port stays open
// as the run's port: closing it would tell a FIFO's reader the output ended.
uint8_t DeviceStatus(const std::string& path, const struct stat& info) {
  const int fd = OpenPort(path, 0);
  if (fd < 0) return NotReady;
  uint8_t status = Ready;
  const unsigned kind = major(info.st_rdev);
  if (S_ISCHR(info.st_mode) && (kind == ParallelMajor || kind == UsbPrinterMajor)) {
    int raw = 0;
    status = ioctl(fd, LPGETSTATUS, &raw) == 0 ? BiosPrinterStatus(raw, kind == UsbPrinterMajor) : NotReady;
  }
  if (status == Ready && !AwaitRoom(fd, Clock::now() + FirstOutputWait)) status = NotReady;
  Port& port = ThePort();
  if (status != Ready || (port.fd >= 0 && port.path == path)) {
    close(fd);
  } else {
    Shut(port);
    TakePort(port, fd, path, false);
  }
  return status;
}

}  // namespace

void SetLpt1Path(const std::string& path) { ConfiguredPath() = path; }

void SetLpt1JobTitle(const std::string& title) { JobTitle() = title; }

uint8_t BiosPrinterStatus(int raw, bool usb) {
  // A USB printer reports only paper-out, select and error: its busy and
  // acknowledge lines read as idle.
  if (usb) raw |= LP_PBUSY | LP_PACK;
  return static_cast<uint8_t>((raw ^ 0x48) & 0xF8);
}

// A file is tested without being opened, so the test neither makes nor
// empties it.
uint8_t PrinterStatus() {
  const std::string path = PortPath();
  std::string queue;
  if (CupsQueueOf(path, queue)) return CupsPrinterStatus(queue);
  struct stat info {};
  if (stat(path.c_str(), &info) != 0)
    return errno == ENOENT && !DeviceName(path) && CanCreate(path) ? Ready : NotReady;
  if (S_ISDIR(info.st_mode)) return NotReady;
  if (S_ISREG(info.st_mode)) return access(path.c_str(), W_OK) == 0 ? Ready : NotReady;
  return DeviceStatus(path, info);
}

bool Lpt1IsCupsQueue() {
  std::string queue;
  return CupsQueueOf(PortPath(), queue);
}

bool Lpt1Open() {
  Port& port = ThePort();
  const std::string path = PortPath();
  if ((port.fd >= 0 || port.cups) && port.path == path) return true;
  Shut(port);
  std::string queue;
  if (CupsQueueOf(path, queue)) {
    TakePort(port, -1, path, false);
    port.cups = true;
    port.job = CupsJob();
    port.job.queue = queue;
    port.job.title = JobTitle();
    return true;
  }
  struct stat info {};
  const bool exists = stat(path.c_str(), &info) == 0;
  if (!exists && DeviceName(path)) return false;
  const bool file = !exists || S_ISREG(info.st_mode);
  const int fd = OpenPort(path, file ? O_CREAT | (port.emptied == path ? O_APPEND : O_TRUNC) : 0);
  if (fd < 0) return false;
  if (file) port.emptied = path;
  TakePort(port, fd, path, file);
  return true;
}

bool Lpt1Write(const void* data, size_t size) {
  if (!Lpt1Open()) return false;
  Port& port = ThePort();
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  port.pending.insert(port.pending.end(), bytes, bytes + size);
  if (port.pending.size() >= BufferSize) Flush(port);
  return !port.failed;
}

bool Lpt1Write(const std::string& text) { return Lpt1Write(text.data(), text.size()); }

bool Lpt1Close() {
  Port& port = ThePort();
  if (port.cups || (port.fd >= 0 && !port.file)) return Flush(port);
  return Shut(port);
}
