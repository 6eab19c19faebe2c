// Graphics devices: where the graphics surface goes.
//
// The graphics state draws on one 8-bit indexed Surface. A device decides what
// becomes of it: the window shows it, the headless screen keeps it in memory,
// a printer page device prints it as a sheet at ClearDevice and CloseGraph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row by row, one palette index per pixel
};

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

struct GraphicsDevice {
  virtual ~GraphicsDevice() = default;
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
