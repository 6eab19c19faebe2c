// Graphics devices: where the graphics surface goes.
//
// The graphics state draws on one 8-bit indexed Surface. A device decides what
// becomes of it: the window shows it, the headless screen keeps it in memory,
// a printer page device prints it as a sheet at ClearDevice and CloseGraph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pixels drawn on. A screen's surface holds one palette index a byte.
// A two-colour device's surface (maxColor 1: a printed sheet of ink and
// paper) is packed, a bit a pixel, leftmost pixel in bit 7, each row
// starting on a byte: an eighth of the memory of a sheet of 7200 x 5760
// pixels. There any value but 0 drawn is ink, and reads back as 1.
struct Surface {
  int width = 0;
  int height = 0;
  bool packed = false;
  int stride = 0;  // bytes a row of a packed surface
  std::vector<uint8_t> pixels;

  // The value at (x, y), which must lie on the surface.
  uint8_t Pixel(int x, int y) const {
    if (packed) return (pixels[size_t(y) * size_t(stride) + size_t(x >> 3)] >> (7 - (x & 7))) & 1;
    return pixels[size_t(y) * size_t(width) + size_t(x)];
  }
};

// A blank surface of that size, packed or a byte a pixel.
Surface BlankSurface(int width, int height, bool packed);
// Storing into a surface of either kind, at coordinates on it (not clipped).
void StorePixel(Surface& surface, int x, int y, uint8_t value);
void StoreSpan(Surface& surface, int x1, int x2, int y, uint8_t value);
// Pixels x1..x2 of row y from an 8-pixel pattern aligned to the surface
// (bit 7 at x & 7 == 0): 1-bits take ink, 0-bits take 0.
void StorePatternSpan(Surface& surface, int x1, int x2, int y, uint8_t bits, uint8_t ink);

struct DeviceGeometry {
  int width = 0;
  int height = 0;
  int xasp = 10000;  // GetAspectRatio: a pixel is xasp / yasp as wide as high
  int yasp = 10000;
  int maxColor = 15;
  // The pen that draws lines and stroked text, in pixels across and down.
  // Screens draw with single pixels; a printed sheet needs a pen as wide as
  // ink a reader sees at arm's length, whatever the printer's resolution.
  int penWidth = 1;
  int penHeight = 1;
  // Advance of the stroked fonts' figures in font units, 0 for the fonts'
  // own (as wide as capitals). A sheet whose grid squares are tight for a
  // three-figure number and a letter sets its figures narrower.
  int figureAdvance = 0;
};

// What a device that keeps the drawing as shapes (a PDF page) is told as it
// is drawn, in surface pixels, clipped as drawn; the surface gets the pixels
// as well. A pixel (x, y) is the square from (x, y) to (x + 1, y + 1).
struct ShapeRecorder {
  virtual ~ShapeRecorder() = default;
  // A stroke of the device's pen from pixel to pixel, both drawn. Square
  // ends reach as far past the end pixels as the pen reaches; flush ends
  // of a level or upright stroke end at the end pixels.
  virtual void Stroke(int x1, int y1, int x2, int y2, bool squareEnds, uint8_t value) = 0;
  // Pixels x1..x2 of row y from an 8-pixel pattern aligned to the surface
  // (bit 7 at x & 7 == 0): 1-bits take value, 0-bits take 0.
  virtual void Span(int x1, int x2, int y, uint8_t bits, uint8_t value) = 0;
  // The strokes between these two make one character of stroked text: a
  // recorder may keep the same strokes met again elsewhere as one shape.
  virtual void BeginCharacter() {}
  virtual void EndCharacter() {}
};

struct GraphicsDevice {
  virtual ~GraphicsDevice() = default;
  // The device's shape recorder, or nullptr when pixels are all it keeps.
  virtual ShapeRecorder* Shapes() { return nullptr; }
  // Opens the device in a mode and gives its geometry; returns grOk or a
  // negative graph result.
  virtual int Open(int mode, DeviceGeometry& geometry) = 0;
  // ClearDevice: a page device prints the finished sheet. Screens ignore it.
  virtual void EndSheet(const Surface& surface) { (void)surface; }
  // CloseGraph: a page device prints the last sheet.
  virtual void Close(const Surface& surface) = 0;
};

// The device behind the auto-detected screen driver (window or headless).
void SetScreenDevice(GraphicsDevice* device);

// What devices read of the graphics state.
const Surface& GraphicsSurface();
bool GraphicsIsOpen();
// 0xRRGGBB of a pixel value as shown, after the palette.
uint32_t ShownColour(uint8_t value);
// Raised by every change to the surface or the palette; a window presents
// when it has changed.
uint64_t SurfaceVersion();
