// Draws QUILLVANE's desktop icon from its logo: the cyan bevelled logo panel
// with the triplex "QUILL" and its larger "X", at each size a desktop asks
// for; the smallest sizes keep only the "X", which stays legible there.
//
// Usage: make_icon OUTPUT-DIR SIZE...   writes OUTPUT-DIR/SIZE/quillvane.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"
#include "platform/graphics/png.h"
#include "shell/kit.h"

namespace {

// The largest scale, in 64ths, at which `text` at heightFactor (in halves)
// stays within `width` and `height` pixels.
int FitScale(const std::string& text, int heightFactor, int width, int height) {
  int scale = 1;
  for (int n = 2; n < 4096; ++n) {
    SetUserCharSize(n, 64, n * heightFactor, 128);
    if (TextWidth(text) > width || TextHeight(text) > height) break;
    scale = n;
  }
  return scale;
}

void DrawIcon(int size) {
  DrawBevel(0, 0, size - 1, size - 1, 3, 11, 8, 0);
  SetColor(8);
  SetTextStyle(TriplexFont, HorizDir, 1);
  SetTextJustify(LeftText, BottomText);
  const int margin = size / 10;
  if (size < 48) {
    const int n = FitScale("X", 2, size - 2 * margin, size - 2 * margin);
    SetUserCharSize(n, 64, 2 * n, 128);
    const int x = (size - TextWidth("X")) / 2;
    OutTextXY(x, (size + TextHeight("X")) / 2, "X");
    return;
  }
  // As on the main screen: "QUILL" at 3/2 of its width, "X" at 4/2, the
  // X's baseline a little higher.
  int n = FitScale("QUILLX", 4, size - 2 * margin, size);
  SetUserCharSize(n, 64, 3 * n, 128);
  const int quillWidth = TextWidth("QUILL");
  const int quillHeight = TextHeight("QUILL");
  SetUserCharSize(n, 64, 4 * n, 128);
  const int xWidth = TextWidth("X");
  const int left = (size - quillWidth - xWidth) / 2;
  const int baseline = (size + quillHeight) / 2;
  SetUserCharSize(n, 64, 3 * n, 128);
  OutTextXY(left, baseline, "QUILL");
  SetUserCharSize(n, 64, 4 * n, 128);
  OutTextXY(left + quillWidth, baseline - quillHeight / 6, "X");
  Line(left, baseline + size / 16, left + quillWidth + xWidth, baseline + size / 16);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icon OUTPUT-DIR SIZE...\n");
    return 2;
  }
  if (RegisterBGIdriver(EgaVgaDriverImage) < 0 || RegisterBGIfont(TriplexFontImage) < 0) {
    std::fprintf(stderr, "make_icon: the graphics driver or the font cannot be registered\n");
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "make_icon: a size from 16 to 1024, not '%s'\n", argv[i]);
      return 2;
    }
    DeviceGeometry geometry;
    geometry.width = size;
    geometry.height = size;
    // Strokes as heavy, for the icon's size, as on the 640-pixel screen.
    geometry.penWidth = geometry.penHeight = std::max(1, size / 64);
    MemoryDevice device(geometry);
    SetScreenDevice(&device);
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    if (GraphResult() != grOk) {
      std::fprintf(stderr, "make_icon: graphics cannot open\n");
      return 1;
    }
    DrawIcon(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / argv[i];
    std::filesystem::create_directories(folder);
    std::string error;
    const bool written = WriteScreenShot((folder / "quillvane.png").string(), error);
    CloseGraph();
    SetScreenDevice(nullptr);
    if (!written) {
      std::fprintf(stderr, "make_icon: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
