// The one graphics state behind graph.h, shared by the graphics sources, and
// the raster routines they build on. Raster routines take absolute surface
// coordinates and clip to the current clip rectangle.
#pragma once

#include <cstdint>

#include "platform/graphics/device.h"
#include "platform/graphics/graph.h"

struct ClipRect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive; empty when x2 < x1
};

struct TextSettings {
  int font = DefaultFont;
  int direction = HorizDir;
  int charSize = 1;
  // Stroked scale, font units to pixels, as a fraction.
  int multX = 1, divX = 4;
  int multY = 1, divY = 4;
  int horiz = LeftText;
  int vert = TopText;
};

struct GraphState {
  bool open = false;
  GraphicsDevice* device = nullptr;
  ShapeRecorder* shapes = nullptr;  // the device's, while it is open
  DeviceGeometry geometry;
  Surface surface;
  uint64_t version = 0;
  int result = grOk;

  int color = 15;
  int bkColor = 0;
  FillSettingsType fill;
  int lineStyle = SolidLn;
  unsigned linePattern = 0xFFFF;
  int thickness = NormWidth;
  ViewPortType view;
  int cpX = 0, cpY = 0;  // current position, relative to the viewport
  TextSettings text;

  uint8_t paletteEntries[16] = {};
  uint32_t registers[64] = {};
  ClipRect clip;  // derived from the viewport and the surface
};

extern GraphState Graph;

// Marks the surface (or palette) as changed.
inline void TouchSurface() { ++Graph.version; }

// Puts the state back to its defaults for the current geometry; the surface
// keeps its pixels.
void ResetGraphState();
void ResetPalette();
// Recomputes Graph.clip from the viewport and the surface.
void UpdateClip();

// Raster routines (absolute coordinates, clipped to Graph.clip).
void PlotPixel(int x, int y, uint8_t value);
void FillSpan(int x1, int x2, int y, uint8_t value);
// A span in the current fill pattern: 1-bits in the fill colour, 0-bits 0.
void FillPatternSpan(int x1, int x2, int y);
void FillPatternRect(int x1, int y1, int x2, int y2);
// A one-pixel Bresenham line.
void ThinLine(int x1, int y1, int x2, int y2, uint8_t value);
// How far the device's pen reaches from a line's pixel: an odd pen is
// centred on it, an even one reaches a pixel further left and up than right
// and down. All 0 on a screen.
struct PenReach {
  int left, up, right, down;
};
PenReach CurrentPenReach();
// Square ends: the pen's rectangle at every pixel, so a stroke reaches past
// its end points (the strokes of text). Flush ends: a level or upright line
// is widened across only and ends where its end points are (lines drawn by
// Line, LineTo and Rectangle keep their length).
enum class PenEnds { Square, Flush };
// A one-pixel line drawn with the device's pen: on a screen the line itself;
// on a printed sheet every pixel of the line becomes the pen's rectangle
// around it. Whether a pixel is drawn depends on the line's own pixel lying
// in the clip rectangle, so a stroke along a viewport's edge keeps its whole
// weight; the pen's spread is bounded by the surface only.
void PenLine(int x1, int y1, int x2, int y2, uint8_t value, PenEnds ends);
// A line in the current thickness and drawing colour, drawn with the pen
// and flush ends.
void StyledLine(int x1, int y1, int x2, int y2);
// Drawing colour as a pixel value.
uint8_t DrawValue();
