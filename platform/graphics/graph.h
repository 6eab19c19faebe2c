// The 16-colour graphics interface every program draws through.
//
// One global graphics state (colours, fill, line style, viewport, current
// position, text style, palette) draws on the current device's surface, an
// 8-bit indexed pixel buffer. The device is chosen by InitGraph: the screen
// (a window or a headless surface) for the auto-detected driver, or a printer
// page for an installed user driver. Coordinates are relative to the viewport
// and clipped to it when clipping is on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Graph results.
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grInvalidDriver = -4;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;
constexpr int grInvalidFont = -13;

// Drivers and screen modes.
constexpr int Detect = 0;
constexpr int EGA = 3;
constexpr int VGA = 9;
constexpr int EGAHi = 1;  // 640 x 350
constexpr int VGAHi = 2;  // 640 x 480

// Fill patterns.
constexpr int EmptyFill = 0;
constexpr int SolidFill = 1;
constexpr int CloseDotFill = 11;
constexpr int InterleaveFill = 9;

// Line styles and widths.
constexpr int SolidLn = 0;
constexpr int NormWidth = 1;
constexpr int ThickWidth = 3;

// Fonts, directions and justification.
constexpr int DefaultFont = 0;
constexpr int TriplexFont = 1;
constexpr int SmallFont = 2;
constexpr int SansSerifFont = 3;
constexpr int HorizDir = 0;
constexpr int LeftText = 0;
constexpr int CenterText = 1;
constexpr int RightText = 2;
constexpr int BottomText = 0;
constexpr int TopText = 2;

// PutImage operations.
constexpr int NormalPut = 0;
constexpr int XORPut = 1;

// Bar3D's top flag.
constexpr bool TopOn = true;
constexpr bool TopOff = false;

struct PointType {
  int x = 0;
  int y = 0;
};

struct FillSettingsType {
  int pattern = SolidFill;
  int color = 0;
};

struct ViewPortType {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool clip = true;
};

struct GraphicsDevice;

// A driver or stroked-font image held in the program. RegisterBGIdriver and
// RegisterBGIfont accept only the images below and the printer drivers of
// page_device.h; anything else is refused with a negative result. A printer
// driver image carries its page device: InstallUserDriver gives a number for
// its name, RegisterBGIdriver binds the device to that name (in either order).
struct GraphicsImage {
  const char* name;
  GraphicsDevice* device = nullptr;
};
extern const GraphicsImage EgaVgaDriverImage;
extern const GraphicsImage TriplexFontImage;
extern const GraphicsImage SmallFontImage;
extern const GraphicsImage SansSerifFontImage;

int RegisterBGIdriver(const GraphicsImage& image);
int RegisterBGIfont(const GraphicsImage& image);
// Driver number of a printer driver registered under that name (page_device.h).
int InstallUserDriver(const std::string& name, void* detect);

void InitGraph(int& driver, int& mode, const std::string& path);
int GraphResult();
void CloseGraph();
void ClearDevice();
int GetMaxX();
int GetMaxY();
void GetAspectRatio(int& xasp, int& yasp);
int GetMaxColor();

void SetColor(int color);
int GetColor();
void SetBkColor(int color);
int GetBkColor();
void SetFillStyle(int pattern, int color);
void GetFillSettings(FillSettingsType& fill);
void SetLineStyle(int style, unsigned pattern, int thickness);
void SetPalette(int entry, int colorRegister);
// Sets a colour register; red, green and blue run 0 to 63.
void SetRGBPalette(int colorRegister, int red, int green, int blue);

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& view);

void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();
void LineTo(int x, int y);
void LineRel(int dx, int dy);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
void Bar(int x1, int y1, int x2, int y2);
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top);
void FillPoly(int count, const PointType* points);

// Every drawing setting but the palette: colour, fill, line, viewport,
// current position and text style. A screen that draws over whatever is
// showing keeps them and puts them back afterwards.
struct DrawingSettings {
  int color = 15;
  FillSettingsType fill;
  int lineStyle = SolidLn;
  unsigned linePattern = 0xFFFF;
  int thickness = NormWidth;
  ViewPortType view;
  int x = 0, y = 0;
  int font = DefaultFont, direction = HorizDir, charSize = 1;
  int multX = 1, divX = 4, multY = 1, divY = 4;
  int horiz = LeftText, vert = TopText;
};
DrawingSettings GetDrawingSettings();
void SetDrawingSettings(const DrawingSettings& settings);

void SetTextStyle(int font, int direction, int charSize);
void SetUserCharSize(int multX, int divX, int multY, int divY);
void SetTextJustify(int horiz, int vert);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);
void OutText(const std::string& text);
void OutTextXY(int x, int y, const std::string& text);

// Image blocks: a 4-byte header (width - 1 and height - 1, little-endian
// 16-bit) followed by one byte per pixel, row by row.
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* block);
void PutImage(int x, int y, const void* block, int op);

// The whole screen with its palette, kept in memory while graphics is closed
// (a child program runs) and given back pixel for pixel afterwards.
struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  uint8_t entries[16] = {};
  uint32_t registers[64] = {};
  int bkColor = 0;
};
// False when graphics is not open.
bool SaveScreenPicture(ScreenPicture& picture);
// False (and nothing drawn) when graphics is not open or its screen is of
// another size.
bool RestoreScreenPicture(const ScreenPicture& picture);
