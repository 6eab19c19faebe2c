// Drivers and fonts held in the program, the user-driver table, and opening
// and closing the graphics device.
#include <strings.h>

#include <vector>

#include "platform/graphics/graph_state.h"

const GraphicsImage EgaVgaDriverImage{"EGAVGA"};
const GraphicsImage TriplexFontImage{"TRIP"};
const GraphicsImage SmallFontImage{"LITT"};
const GraphicsImage SansSerifFontImage{"SANS"};

namespace {

struct UserDriver {
  std::string name;
  GraphicsDevice* device = nullptr;
};

constexpr int FirstUserDriver = 10;
constexpr int MaxUserDrivers = 10;
constexpr int MaxSurfaceSide = 20000;

GraphicsDevice* ScreenDevice = nullptr;
std::vector<UserDriver> UserDrivers;

// Index of a user driver by name (without regard to case), added when absent;
// -1 when the table is full.
int UserDriverIndex(const std::string& name) {
  for (size_t i = 0; i < UserDrivers.size(); ++i)
    if (strcasecmp(UserDrivers[i].name.c_str(), name.c_str()) == 0) return int(i);
  if (int(UserDrivers.size()) >= MaxUserDrivers) return -1;
  UserDrivers.push_back(UserDriver{name, nullptr});
  return int(UserDrivers.size()) - 1;
}

int Fail(int result) {
  Graph.result = result;
  return result;
}

bool UsableGeometry(const DeviceGeometry& g) {
  return g.width > 0 && g.height > 0 && g.width <= MaxSurfaceSide && g.height <= MaxSurfaceSide &&
         g.maxColor >= 1 && g.maxColor <= 15 && g.xasp > 0 && g.yasp > 0;
}

}  // namespace

void SetScreenDevice(GraphicsDevice* device) { ScreenDevice = device; }

int RegisterBGIdriver(const GraphicsImage& image) {
  if (&image == &EgaVgaDriverImage) return VGA;
  if (image.device == nullptr || image.name == nullptr) return Fail(grInvalidDriver);
  const int index = UserDriverIndex(image.name);
  if (index < 0) return Fail(grError);
  UserDrivers[index].device = image.device;
  return FirstUserDriver + index;
}

// The stroked fonts are compiled in; registering only checks the image.
int RegisterBGIfont(const GraphicsImage& image) {
  if (&image == &TriplexFontImage) return TriplexFont;
  if (&image == &SmallFontImage) return SmallFont;
  if (&image == &SansSerifFontImage) return SansSerifFont;
  return Fail(grInvalidFont);
}

int InstallUserDriver(const std::string& name, void* detect) {
  (void)detect;
  const int index = UserDriverIndex(name);
  if (index < 0) return Fail(grError);
  return FirstUserDriver + index;
}

// Detect (or an explicit EGA or VGA) opens the screen device; a user driver
// number opens the device bound to it. On failure driver holds the result.
void InitGraph(int& driver, int& mode, const std::string& path) {
  (void)path;
  GraphicsDevice* device = nullptr;
  const bool screen = driver == Detect || driver == EGA || driver == VGA;
  if (screen) {
    device = ScreenDevice;
    if (device == nullptr) {
      driver = Fail(grNotDetected);
      return;
    }
  } else {
    const int index = driver - FirstUserDriver;
    if (index < 0 || index >= int(UserDrivers.size()) || UserDrivers[index].device == nullptr) {
      driver = Fail(grInvalidDriver);
      return;
    }
    device = UserDrivers[index].device;
  }
  DeviceGeometry geometry;
  const int opened = device->Open(driver == Detect ? 0 : mode, geometry);
  if (opened < 0) {
    driver = Fail(screen && driver == Detect ? grNotDetected : opened);
    return;
  }
  if (!UsableGeometry(geometry)) {
    driver = Fail(grInvalidMode);
    return;
  }
  if (screen) {
    const bool vga = geometry.height >= 480;
    driver = vga ? VGA : EGA;
    mode = vga ? VGAHi : EGAHi;
  }
  Graph.device = device;
  Graph.shapes = device->Shapes();
  Graph.geometry = geometry;
  Graph.surface = BlankSurface(geometry.width, geometry.height, geometry.maxColor == 1);
  Graph.open = true;
  Graph.result = grOk;
  ResetGraphState();
  TouchSurface();
}

void CloseGraph() {
  if (!Graph.open) {
    Graph.result = grNoInitGraph;
    return;
  }
  Graph.open = false;
  Graph.device->Close(Graph.surface);
  Graph.device = nullptr;
  Graph.shapes = nullptr;
}

// The finished sheet goes to the device; the surface is cleared to colour 0
// and the current position goes to the viewport's origin. The viewport, the
// colours and the text style stay.
void ClearDevice() {
  if (!Graph.open) {
    Graph.result = grNoInitGraph;
    return;
  }
  Graph.device->EndSheet(Graph.surface);
  std::fill(Graph.surface.pixels.begin(), Graph.surface.pixels.end(), uint8_t(0));
  Graph.cpX = Graph.cpY = 0;
  TouchSurface();
}
