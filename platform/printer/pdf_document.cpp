// The run's PDF through cairo: see pdf_document.h.
#include "platform/printer/pdf_document.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <map>
#include <cstdio>
#include <cstring>

#include "platform/dos/crt.h"
#include "platform/printer/printer_port.h"

namespace {

// Letter paper in points; the sheet (10 x 8 in) in the middle of a
// landscape page, as the PostScript sheets are placed.
constexpr double LetterShort = 612, LetterLong = 792;
constexpr double SheetAcross = 720, SheetDown = 576;
constexpr double TextSize = 12;
// Debian's fonts-dejavu-core; another monospaced font the system names
// stands in for it when it is missing.
const char* const TextFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* const TextFontName = "DejaVu Sans Mono";
// A slanting stroke's corners: the rectangular pen's reach, no spikes.
constexpr double MiterLimit = 2;


struct Point {
  double x, y;
};
using Polyline = std::vector<Point>;

struct Rect {
  int x1, x2, y1, y2;  // pixels, inclusive
  uint8_t value;
};

// A character of stroked text put at a point of the sheet: its strokes are
// made once, as a shape the PDF holds once however often it is put.
struct Placement {
  cairo_surface_t* shape;
  Point at;
};

struct SheetShapes : ShapeRecorder {
  void Stroke(int x1, int y1, int x2, int y2, bool squareEnds, uint8_t value) override;
  void Span(int x1, int x2, int y, uint8_t bits, uint8_t value) override;
  void BeginCharacter() override { inCharacter = true; }
  void EndCharacter() override;

  DeviceGeometry sheet;
  // Ink, in any order: ink on ink needs none. Paper drawn over ink paints
  // the ink gathered so far first.
  std::vector<Polyline> squareStrokes, flushStrokes;
  std::vector<Rect> inkRects;
  std::vector<Placement> placements;
  bool inCharacter = false;
  std::vector<Polyline> character;  // its strokes so far
  // Each character's shape by its strokes, measured from its first point.
  std::map<std::string, cairo_surface_t*> shapes;
  bool spanOpen = false;
  Rect span{};  // rows of the same columns and colour gathered into one rectangle
};

struct Document {
  std::string path, title;
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  bool pageOpen = false;
  int pages = 0;
  SheetShapes shapes;
};

Document& Doc() {
  static Document doc;
  return doc;
}

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Begins a page of that size (points) unless one is begun.
cairo_t* Page(double width, double height) {
  Document& doc = Doc();
  if (doc.pageOpen) return doc.cr;
  if (doc.surface == nullptr) {
    doc.surface = cairo_pdf_surface_create_for_stream(Collect, &doc.bytes, width, height);
    cairo_pdf_surface_set_metadata(doc.surface, CAIRO_PDF_METADATA_TITLE, doc.title.c_str());
    cairo_pdf_surface_set_metadata(doc.surface, CAIRO_PDF_METADATA_CREATOR, "Quillvane printer utility");
    doc.cr = cairo_create(doc.surface);
  } else {
    cairo_pdf_surface_set_size(doc.surface, width, height);
  }
  doc.pageOpen = true;
  return doc.cr;
}

void ShowPage() {
  Document& doc = Doc();
  cairo_show_page(doc.cr);
  doc.pageOpen = false;
  ++doc.pages;
}

// Sheet pixels on the landscape page.
void SheetTransform(cairo_t* cr, const DeviceGeometry& sheet) {
  cairo_translate(cr, (LetterLong - SheetAcross) / 2, (LetterShort - SheetDown) / 2);
  cairo_scale(cr, SheetAcross / sheet.width, SheetDown / sheet.height);
}

void SetValue(cairo_t* cr, uint8_t value) {
  const double shade = value ? 0 : 1;  // ink black, paper white
  cairo_set_source_rgb(cr, shade, shade, shade);
}

// The polylines, in sheet pixels, stroked with the device's pen: a line
// width of one in a space scaled by the pen, so that a pen wider than high
// keeps its shape.
void StrokeInPixels(cairo_t* cr, const DeviceGeometry& sheet, const std::vector<Polyline>& lines,
                    cairo_line_cap_t cap, uint8_t value) {
  for (const Polyline& line : lines) {
    cairo_move_to(cr, line[0].x, line[0].y);
    for (size_t i = 1; i < line.size(); ++i) cairo_line_to(cr, line[i].x, line[i].y);
  }
  cairo_scale(cr, sheet.penWidth, sheet.penHeight);
  cairo_set_line_width(cr, 1);
  cairo_set_line_cap(cr, cap);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, MiterLimit);
  SetValue(cr, value);
  cairo_stroke(cr);
}

void StrokePolylines(cairo_t* cr, const DeviceGeometry& sheet, const std::vector<Polyline>& lines,
                     cairo_line_cap_t cap, uint8_t value) {
  if (lines.empty()) return;
  cairo_save(cr);
  SheetTransform(cr, sheet);
  StrokeInPixels(cr, sheet, lines, cap, value);
  cairo_restore(cr);
}

void PutShapes(cairo_t* cr, const DeviceGeometry& sheet, const std::vector<Placement>& placements) {
  for (const Placement& p : placements) {
    cairo_save(cr);
    SheetTransform(cr, sheet);
    cairo_set_source_surface(cr, p.shape, p.at.x, p.at.y);
    cairo_paint(cr);
    cairo_restore(cr);
  }
}

void FillRects(cairo_t* cr, const DeviceGeometry& sheet, const std::vector<Rect>& rects) {
  if (rects.empty()) return;
  cairo_save(cr);
  SheetTransform(cr, sheet);
  for (const Rect& r : rects) cairo_rectangle(cr, r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1);
  SetValue(cr, rects[0].value);
  cairo_fill(cr);
  cairo_restore(cr);
}

cairo_t* SheetPage() { return Page(LetterLong, LetterShort); }

void CloseSpan(SheetShapes& s);

// Level and upright strokes with flush ends along one line that overlap or
// touch make one stroke (a grid's squares share their sides).
std::vector<Polyline> Merged(std::vector<Polyline> strokes) {
  for (Polyline& p : strokes)
    if (p[0].x > p[1].x || p[0].y > p[1].y) std::swap(p[0], p[1]);
  auto level = [](const Polyline& p) { return p[0].y == p[1].y; };
  std::sort(strokes.begin(), strokes.end(), [&](const Polyline& a, const Polyline& b) {
    if (level(a) != level(b)) return level(a);
    if (level(a)) return a[0].y != b[0].y ? a[0].y < b[0].y : a[0].x < b[0].x;
    return a[0].x != b[0].x ? a[0].x < b[0].x : a[0].y < b[0].y;
  });
  std::vector<Polyline> merged;
  for (const Polyline& p : strokes) {
    if (!merged.empty()) {
      Polyline& last = merged.back();
      if (level(p) && level(last) && p[0].y == last[0].y && p[0].x <= last[1].x) {
        last[1].x = std::max(last[1].x, p[1].x);
        continue;
      }
      if (!level(p) && !level(last) && p[0].x == last[0].x && p[0].y <= last[1].y) {
        last[1].y = std::max(last[1].y, p[1].y);
        continue;
      }
    }
    merged.push_back(p);
  }
  return merged;
}

// Paints the ink gathered so far.
void PaintInk(SheetShapes& s) {
  CloseSpan(s);
  if (s.squareStrokes.empty() && s.flushStrokes.empty() && s.inkRects.empty() && s.placements.empty()) return;
  cairo_t* cr = SheetPage();
  StrokePolylines(cr, s.sheet, Merged(std::move(s.flushStrokes)), CAIRO_LINE_CAP_BUTT, 1);
  StrokePolylines(cr, s.sheet, s.squareStrokes, CAIRO_LINE_CAP_SQUARE, 1);
  FillRects(cr, s.sheet, s.inkRects);
  PutShapes(cr, s.sheet, s.placements);
  s.placements.clear();
  s.squareStrokes.clear();
  s.flushStrokes.clear();
  s.inkRects.clear();
}

// A rectangle of paper goes over the ink at once; ink is gathered.
void PutRect(SheetShapes& s, const Rect& r) {
  if (r.value) {
    s.inkRects.push_back(r);
    return;
  }
  PaintInk(s);
  FillRects(SheetPage(), s.sheet, {r});
}

void CloseSpan(SheetShapes& s) {
  if (!s.spanOpen) return;
  s.spanOpen = false;
  PutRect(s, s.span);
}

// Adds a stroke to the polylines, continuing the last one when it starts
// where that one ends.
void AddStroke(std::vector<Polyline>& lines, Point from, Point to) {
  if (!lines.empty() && lines.back().back().x == from.x && lines.back().back().y == from.y) {
    lines.back().push_back(to);
    return;
  }
  lines.push_back({from, to});
}

void SheetShapes::Stroke(int x1, int y1, int x2, int y2, bool squareEnds, uint8_t value) {
  // An even pen is centred on a pixel's corner, an odd one on its middle.
  const double ox = sheet.penWidth % 2 ? 0.5 : 0, oy = sheet.penHeight % 2 ? 0.5 : 0;
  Point from{x1 + ox, y1 + oy}, to{x2 + ox, y2 + oy};
  if (!squareEnds) {
    // A level or upright stroke covering its end pixels whole.
    if (y1 == y2) {
      from.x = std::min(x1, x2);
      to.x = std::max(x1, x2) + 1;
    } else {
      from.y = std::min(y1, y2);
      to.y = std::max(y1, y2) + 1;
    }
  }
  if (value == 0) {
    // Paper over ink, in its place among what was drawn.
    PaintInk(*this);
    StrokePolylines(SheetPage(), sheet, {{from, to}}, squareEnds ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT, 0);
    return;
  }
  CloseSpan(*this);
  // A flush stroke stands alone: its ends are flush on their own.
  if (squareEnds)
    AddStroke(inCharacter ? character : squareStrokes, from, to);
  else
    flushStrokes.push_back({from, to});
}

void SheetShapes::EndCharacter() {
  inCharacter = false;
  if (character.empty()) return;
  const Point origin = character[0][0];
  // Points lie on half pixels: twice each coordinate is a whole number.
  std::string key;
  auto put = [&key](double v) {
    const int32_t twice = static_cast<int32_t>(std::lround(2 * v));
    key.append(reinterpret_cast<const char*>(&twice), sizeof twice);
  };
  for (Polyline& line : character) {
    for (Point& p : line) {
      p.x -= origin.x;
      p.y -= origin.y;
      put(p.x);
      put(p.y);
    }
    put(1e6);  // the polyline ends
  }
  cairo_surface_t*& shape = shapes[key];
  if (shape == nullptr) {
    // Bounded by the strokes and the pen's reach around them (cairo 1.16
    // loses memory with an unbounded recording painted on a PDF page).
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const Polyline& line : character)
      for (const Point& p : line) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
      }
    const double reachX = sheet.penWidth + 1.0, reachY = sheet.penHeight + 1.0;
    const cairo_rectangle_t extents{left - reachX, top - reachY, right - left + 2 * reachX, bottom - top + 2 * reachY};
    shape = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* cr = cairo_create(shape);
    StrokeInPixels(cr, sheet, character, CAIRO_LINE_CAP_SQUARE, 1);
    cairo_destroy(cr);
  }
  placements.push_back({shape, origin});
  character.clear();
}

void SheetShapes::Span(int x1, int x2, int y, uint8_t bits, uint8_t value) {
  if (bits == 0 || bits == 0xFF) {
    const uint8_t v = bits ? value : 0;
    if (spanOpen && span.x1 == x1 && span.x2 == x2 && span.y2 + 1 == y && span.value == v) {
      span.y2 = y;
      return;
    }
    CloseSpan(*this);
    span = Rect{x1, x2, y, y, v};
    spanOpen = true;
    return;
  }
  // A patterned span: its runs of equal bits.
  CloseSpan(*this);
  for (int x = x1; x <= x2;) {
    const bool on = bits & (0x80 >> (x & 7));
    int end = x;
    while (end + 1 <= x2 && static_cast<bool>(bits & (0x80 >> ((end + 1) & 7))) == on) ++end;
    PutRect(*this, Rect{x, end, y, y, on ? value : uint8_t(0)});
    x = end + 1;
  }
}

void Reset() {
  Document& doc = Doc();
  if (doc.cr) cairo_destroy(doc.cr);
  if (doc.surface) cairo_surface_destroy(doc.surface);
  doc.cr = nullptr;
  doc.surface = nullptr;
  doc.pageOpen = false;
  doc.pages = 0;
  doc.bytes.clear();
  doc.shapes.squareStrokes.clear();
  doc.shapes.flushStrokes.clear();
  doc.shapes.inkRects.clear();
  doc.shapes.placements.clear();
  doc.shapes.character.clear();
  doc.shapes.inCharacter = false;
  for (auto& [key, shape] : doc.shapes.shapes) cairo_surface_destroy(shape);
  doc.shapes.shapes.clear();
  doc.shapes.spanOpen = false;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return fsync(fd) == 0;
}

// The bytes under the path, whole or not at all: written and synced under
// a scratch name beside it (an unnamed file named only when complete, where
// the system allows it), then renamed over it.
bool WriteWhole(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string folder = FolderOf(path);
  std::string scratch;
  int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    bool named = false;
    if (WriteAll(fd, bytes)) {
      for (int attempt = 0; attempt < 100 && !named; ++attempt) {
        scratch = path + ".part" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        named = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, scratch.c_str(), AT_SYMLINK_FOLLOW) == 0;
        if (!named && errno != EEXIST) break;
      }
    }
    const int why = errno;
    close(fd);
    if (!named) {
      error = std::strerror(why);
      return false;
    }
  } else {
    char name[4096];
    std::snprintf(name, sizeof name, "%s.partXXXXXX", path.c_str());
    fd = mkstemp(name);
    if (fd < 0) {
      error = std::strerror(errno);
      return false;
    }
    scratch = name;
    // As a file made by open: what the user's umask allows.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    const bool written = WriteAll(fd, bytes);
    const int why = errno;
    close(fd);
    if (!written) {
      unlink(scratch.c_str());
      error = std::strerror(why);
      return false;
    }
  }
  if (rename(scratch.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    unlink(scratch.c_str());
    return false;
  }
  return true;
}

// The text font read straight from its file (no font configuration to load),
// once; nullptr when the file cannot be read.
cairo_font_face_t* TextFontFace() {
  static cairo_font_face_t* face = [] () -> cairo_font_face_t* {
    static FT_Library library = nullptr;
    FT_Face ft = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    if (FT_New_Face(library, TextFontFile, 0, &ft) != 0) return nullptr;
    cairo_font_face_t* made = cairo_ft_font_face_create_for_ft_face(ft, 0);
    static const cairo_user_data_key_t key{};
    // The FreeType face lives as long as cairo's.
    cairo_font_face_set_user_data(made, &key, ft, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    return made;
  }();
  return face;
}

}  // namespace

void SetPdfOutput(const std::string& path, const std::string& title) {
  Reset();
  Doc().path = path;
  Doc().title = title;
}

void PdfTextPage(const std::vector<PdfTextLine>& lines) {
  cairo_t* cr = Page(LetterShort, LetterLong);
  cairo_save(cr);
  if (cairo_font_face_t* face = TextFontFace())
    cairo_set_font_face(cr, face);
  else
    cairo_select_font_face(cr, TextFontName, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, TextSize);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PdfTextLine& line : lines) {
    // Trailing blanks are no text a reader wants.
    std::string text = Cp437ToUtf8(line.text);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty()) continue;
    cairo_move_to(cr, line.x, LetterLong - line.y);
    cairo_show_text(cr, text.c_str());
  }
  cairo_restore(cr);
  ShowPage();
}

void PdfStartSheets(const DeviceGeometry& sheet) { Doc().shapes.sheet = sheet; }

ShapeRecorder& PdfSheetRecorder() { return Doc().shapes; }

void PdfEndSheet() {
  PaintInk(Doc().shapes);
  SheetPage();  // a sheet with nothing drawn is a blank page
  ShowPage();
}

const std::string& PdfOutputPath() { return Doc().path; }

bool PdfFinish(std::string& error) {
  Document& doc = Doc();
  if (doc.surface == nullptr) {
    Reset();
    return true;
  }
  cairo_destroy(doc.cr);
  doc.cr = nullptr;
  cairo_surface_finish(doc.surface);
  const cairo_status_t status = cairo_surface_status(doc.surface);
  cairo_surface_destroy(doc.surface);
  doc.surface = nullptr;
  if (status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    Reset();
    return false;
  }
  // The queue gets the PDF even when the file cannot be written.
  bool done = WriteWhole(doc.path, doc.bytes, error);
  if (Lpt1IsCupsQueue()) {
    const bool sent = Lpt1Write(doc.bytes);
    if (!(Lpt1Close() && sent)) {
      error = done ? "the printer queue did not take it" : error + "; the printer queue did not take it either";
      done = false;
    }
  }
  Reset();
  return done;
}

void PdfDiscard() { Reset(); }
