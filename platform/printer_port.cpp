// LPT1: a file or a printer device, as QUILLVANE_LPT1 says.
#include "platform/printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/host.h"

namespace {

constexpr uint8_t Ready = 0x90;
// Not ready: the I/O error bit, with neither "not busy" nor "selected".
constexpr uint8_t NotReady = 0x08;

constexpr unsigned ParallelMajor = 6;  // /dev/lp*
constexpr unsigned UsbPrinterMajor = 180;  // /dev/usb/lp*

constexpr size_t BufferSize = 64 * 1024;

struct Port {
  int fd = -1;
  std::string emptied;   // a file is emptied once a run, at its first opening
  bool failed = false;   // something written was lost
  std::vector<uint8_t> pending;
};

Port& ThePort() {
  static Port port;
  return port;
}

std::string PortPath() {
  const std::string& path = Settings().Lpt1Path;
  return path.empty() ? "LPT1.PRN" : path;
}

// The folder a new file would go into can take it.
bool CanCreate(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

uint8_t DeviceStatus(const std::string& path, const struct stat& info) {
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return NotReady;
  uint8_t status = Ready;
  const unsigned kind = major(info.st_rdev);
  if (kind == ParallelMajor || kind == UsbPrinterMajor) {
    int raw = 0;
    status = ioctl(fd, LPGETSTATUS, &raw) == 0 ? BiosPrinterStatus(raw, kind == UsbPrinterMajor) : NotReady;
  }
  close(fd);
  return status;
}

bool Flush(Port& port) {
  size_t done = 0;
  while (done < port.pending.size()) {
    const ssize_t put = write(port.fd, port.pending.data() + done, port.pending.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      port.failed = true;
      break;
    }
    done += static_cast<size_t>(put);
  }
  port.pending.clear();
  return !port.failed;
}

// Bytes still in the buffer are printed when the program ends without
// closing the port.
void CloseAtEnd() { Lpt1Close(); }

}  // namespace

uint8_t BiosPrinterStatus(int raw, bool usb) {
  // A USB printer reports only paper-out, select and error: its busy and
  // acknowledge lines read as idle.
  if (usb) raw |= LP_PBUSY | LP_PACK;
  return static_cast<uint8_t>((raw ^ 0x48) & 0xF8);
}

uint8_t PrinterStatus() {
  const std::string path = PortPath();
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return errno == ENOENT && CanCreate(path) ? Ready : NotReady;
  if (S_ISCHR(info.st_mode)) return DeviceStatus(path, info);
  if (S_ISDIR(info.st_mode)) return NotReady;
  return access(path.c_str(), W_OK) == 0 ? Ready : NotReady;
}

bool Lpt1Open() {
  Port& port = ThePort();
  if (port.fd >= 0) return true;
  const std::string path = PortPath();
  struct stat info {};
  const bool device = stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
  int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
  if (!device) flags |= O_CREAT | (port.emptied == path ? O_APPEND : O_TRUNC);
  port.fd = open(path.c_str(), flags, 0666);
  if (port.fd < 0) return false;
  if (!device) port.emptied = path;
  port.failed = false;
  port.pending.clear();
  static bool watching = false;
  if (!watching) {
    watching = true;
    std::atexit(CloseAtEnd);
  }
  return true;
}

bool Lpt1Write(const void* data, size_t size) {
  Port& port = ThePort();
  if (port.fd < 0 && !Lpt1Open()) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  port.pending.insert(port.pending.end(), bytes, bytes + size);
  if (port.pending.size() >= BufferSize) Flush(port);
  return !port.failed;
}

bool Lpt1Write(const std::string& text) { return Lpt1Write(text.data(), text.size()); }

bool Lpt1Close() {
  Port& port = ThePort();
  if (port.fd < 0) return !port.failed;
  Flush(port);
  if (close(port.fd) != 0) port.failed = true;
  port.fd = -1;
  return !port.failed;
}
