// Generates the font tables compiled into the graphics layer:
//   platform/fonts/font8x8_table.cpp  the 8 x 8 bitmap font in code page 437 order,
//                               from a PSF1 console font with a Unicode table;
//   platform/fonts/hershey_tables.cpp the stroked fonts from Hershey fonts in the
//                               JHF text format: ASCII 32 to 126 as drawn
//                               there, and the accented letters of code page
//                               437 composed of a Hershey letter and an
//                               accent stroke.
//
//   platform/fonts/font8x16_table.cpp the text screen's 8 x 16 console font,
//                               from the 16-line font beside the 8-line one;
//
// Usage: make_font_tables [psf.gz] [hershey-dir] [output-dir]
// Defaults: /usr/share/consolefonts/Uni2-VGA8.psf.gz,
// /usr/share/hershey-fonts and ./platform/fonts. The program itself needs none of
// these files; only this generator reads them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Unicode code points of code page 437, bytes 128 to 255.
const uint16_t Cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

uint16_t Cp437ToUnicode(int byte) { return byte < 128 ? uint16_t(byte) : Cp437High[byte - 128]; }

// The symbols a text screen shows for bytes 1 to 31.
uint16_t ControlPicture(int byte) {
  static const uint16_t Pictures[32] = {
      0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
      0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
      0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  return Pictures[byte & 31];
}

bool ReadCommand(const std::string& command, std::vector<uint8_t>& out) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  uint8_t buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.insert(out.end(), buffer, buffer + got);
  return pclose(pipe) == 0 && !out.empty();
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// PSF1: magic 36 04, mode, bytes per glyph; 256 or 512 glyphs; with mode bit 2
// a Unicode table follows: per glyph 16-bit code points ended by FFFF, with
// FFFE starting sequences (skipped here).
// height 8: the graphics default font, Font8x8Glyphs, characters 32 to 255;
// height 16: the text screen's console font, Font8x16Glyphs, all but 0.
bool BuildBitmapTable(const std::string& psfPath, size_t wantedHeight, std::string& source) {
  std::vector<uint8_t> psf;
  if (!ReadCommand("gzip -dc " + ShellQuote(psfPath), psf)) {
    std::cerr << "cannot read " << psfPath << "\n";
    return false;
  }
  if (psf.size() < 4 || psf[0] != 0x36 || psf[1] != 0x04) {
    std::cerr << psfPath << ": not a PSF1 font\n";
    return false;
  }
  const int mode = psf[2];
  const size_t height = psf[3];
  const size_t glyphs = (mode & 1) ? 512 : 256;
  if (height != wantedHeight || !(mode & 2) || psf.size() < 4 + glyphs * height) {
    std::cerr << psfPath << ": need a " << wantedHeight << "-line PSF1 font with a Unicode table\n";
    return false;
  }
  std::map<uint16_t, size_t> glyphOf;
  size_t pos = 4 + glyphs * height;
  for (size_t g = 0; g < glyphs && pos + 1 < psf.size(); ++g) {
    bool inSequence = false;
    while (pos + 1 < psf.size()) {
      const uint16_t u = uint16_t(psf[pos] | (psf[pos + 1] << 8));
      pos += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) inSequence = true;
      if (!inSequence && !glyphOf.count(u)) glyphOf[u] = g;
    }
  }
  const bool console = wantedHeight == 16;
  const std::string table = console ? "Font8x16" : "Font8x8";
  std::ostringstream out;
  out << "// Generated by tools/make_font_tables from the console font Uni2-VGA" << wantedHeight << "\n"
         "// (Debian console-setup-linux, public domain). Do not edit.\n"
         "#include \"platform/fonts/font.h\"\n\n";
  if (console)
    out << "// Sixteen rows per character, top row first, bit 7 the leftmost pixel.\n";
  else
    out << "// Eight rows per character, top row first, bit 7 the leftmost pixel.\n";
  out << "const uint8_t " << table << "Glyphs[256][" << wantedHeight << "] = {\n";
  std::string present;
  int count = 0;
  for (int c = 0; c < 256; ++c) {
    const bool wanted = console ? c != 0 : (c >= 32 && c != 127);
    auto found = glyphOf.find(c < 32 && console ? ControlPicture(c) : Cp437ToUnicode(c));
    if (found == glyphOf.end() && c == 255) found = glyphOf.find(0x0020);  // no-break space
    if (found == glyphOf.end() && c == 127 && console) found = glyphOf.find(0x2302);
    const bool has = wanted && found != glyphOf.end();
    out << "    {";
    for (size_t row = 0; row < height; ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", has ? psf[4 + found->second * height + row] : 0);
      out << hex << (row + 1 < height ? ", " : "");
    }
    out << "},  // " << c << "\n";
    present += has ? '1' : '0';
    count += has;
  }
  out << "};\n";
  if (!console) {
    out << "\nconst bool Font8x8HasGlyph[256] = {\n";
    for (int c = 0; c < 256; ++c)
      out << (c % 16 == 0 ? "    " : "") << (present[c] == '1' ? "1" : "0") << (c % 16 == 15 ? ",\n" : ", ");
    out << "};\n";
  }
  source = out.str();
  std::cerr << "bitmap font: " << count << " characters\n";
  return true;
}

struct Glyph {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> points;  // (-128, -128): pen up
};

// JHF: columns 0-4 glyph number, 5-7 vertex count (including the width pair),
// then pairs of characters, each coordinate its code minus 'R'; " R" lifts the
// pen. A record may run on over further lines.
bool ReadJhf(const std::string& path, std::vector<Glyph>& glyphs) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 10) continue;
    const int vertices = std::atoi(line.substr(5, 3).c_str());
    std::string data = line.substr(8);
    while (int(data.size()) < 2 * vertices && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      data += line;
    }
    if (vertices < 1 || int(data.size()) < 2 * vertices) {
      std::cerr << path << ": damaged record\n";
      return false;
    }
    Glyph g;
    g.left = data[0] - 'R';
    g.right = data[1] - 'R';
    for (int v = 1; v < vertices; ++v) {
      const char a = data[2 * v], b = data[2 * v + 1];
      if (a == ' ' && b == 'R')
        g.points.push_back({-128, -128});
      else
        g.points.push_back({a - 'R', b - 'R'});
    }
    glyphs.push_back(g);
  }
  return glyphs.size() >= 95;
}

// Accents, in font units (y downwards), drawn from a point above the
// letter's ink (below it for the cedilla), centred on the ink.
enum class Accent { Acute, Grave, Circumflex, Diaeresis, Ring, Tilde, Cedilla };

using Stroke = std::vector<std::pair<int, int>>;

std::vector<Stroke> AccentStrokes(Accent accent) {
  switch (accent) {
    case Accent::Acute: return {{{-1, 0}, {2, -4}}};
    case Accent::Grave: return {{{1, 0}, {-2, -4}}};
    case Accent::Circumflex: return {{{-3, 0}, {0, -4}, {3, 0}}};
    case Accent::Diaeresis:
      return {{{-3, -2}, {-2, -1}, {-3, 0}, {-4, -1}, {-3, -2}}, {{3, -2}, {4, -1}, {3, 0}, {2, -1}, {3, -2}}};
    case Accent::Ring: return {{{-1, -4}, {1, -4}, {2, -3}, {2, -1}, {1, 0}, {-1, 0}, {-2, -1}, {-2, -3}, {-1, -4}}};
    case Accent::Tilde: return {{{-4, 0}, {-3, -2}, {-1, -2}, {1, 0}, {3, 0}, {4, -2}}};
    case Accent::Cedilla: return {{{0, 0}, {0, 2}, {2, 2}, {3, 3}, {3, 4}, {2, 5}, {-1, 5}}};
  }
  return {};
}

// The accented letters of code page 437: the byte, its letter, its accent.
struct AccentedLetter {
  int byte;
  char letter;
  Accent accent;
};
const AccentedLetter AccentedLetters[] = {
    {128, 'C', Accent::Cedilla},    {129, 'u', Accent::Diaeresis},  {130, 'e', Accent::Acute},
    {131, 'a', Accent::Circumflex}, {132, 'a', Accent::Diaeresis},  {133, 'a', Accent::Grave},
    {134, 'a', Accent::Ring},       {135, 'c', Accent::Cedilla},    {136, 'e', Accent::Circumflex},
    {137, 'e', Accent::Diaeresis},  {138, 'e', Accent::Grave},      {139, 'i', Accent::Diaeresis},
    {140, 'i', Accent::Circumflex}, {141, 'i', Accent::Grave},      {142, 'A', Accent::Diaeresis},
    {143, 'A', Accent::Ring},       {144, 'E', Accent::Acute},      {147, 'o', Accent::Circumflex},
    {148, 'o', Accent::Diaeresis},  {149, 'o', Accent::Grave},      {150, 'u', Accent::Circumflex},
    {151, 'u', Accent::Grave},      {152, 'y', Accent::Diaeresis},  {153, 'O', Accent::Diaeresis},
    {154, 'U', Accent::Diaeresis},  {160, 'a', Accent::Acute},      {161, 'i', Accent::Acute},
    {162, 'o', Accent::Acute},      {163, 'u', Accent::Acute},      {164, 'n', Accent::Tilde},
    {165, 'N', Accent::Tilde},
};

// Room between a letter's ink and its accent, in font units: enough that
// the printed sheets' pen, up to a third of a lower-case letter's height,
// leaves paper between them.
constexpr int AccentGap = 5;
constexpr int XHeightTop = -5;  // the top of x, u, n in the Hershey fonts

std::vector<Stroke> Strokes(const Glyph& glyph) {
  std::vector<Stroke> strokes(1);
  for (auto point : glyph.points) {
    if (point.first == -128) {
      if (!strokes.back().empty()) strokes.emplace_back();
    } else {
      strokes.back().push_back(point);
    }
  }
  if (strokes.back().empty()) strokes.pop_back();
  return strokes;
}

// The letter with its accent. An i loses its dot first.
Glyph ComposeAccented(const Glyph& base, char letter, Accent accent) {
  std::vector<Stroke> strokes = Strokes(base);
  if (letter == 'i')
    std::erase_if(strokes, [](const Stroke& s) {
      return std::all_of(s.begin(), s.end(), [](auto p) { return p.second < XHeightTop; });
    });
  int left = 127, right = -127, top = 127, bottom = -127;
  for (const Stroke& s : strokes)
    for (auto [x, y] : s) {
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  const int centre = (left + right) / 2;
  const int anchorY = accent == Accent::Cedilla ? bottom : top - AccentGap;
  for (const Stroke& s : AccentStrokes(accent)) {
    Stroke placed;
    for (auto [x, y] : s) placed.push_back({centre + x, anchorY + y});
    strokes.push_back(placed);
  }
  Glyph out;
  out.left = base.left;
  out.right = base.right;
  for (const Stroke& s : strokes) {
    if (!out.points.empty()) out.points.push_back({-128, -128});
    out.points.insert(out.points.end(), s.begin(), s.end());
  }
  return out;
}

// Glyphs for bytes 32 to 255 in code page 437 order; a byte the fonts do not
// draw gets a glyph without advance.
std::vector<Glyph> CodePageGlyphs(const std::vector<Glyph>& ascii) {
  std::vector<Glyph> glyphs(224);
  for (int c = 32; c <= 126; ++c) glyphs[c - 32] = ascii[c - 32];
  for (const AccentedLetter& a : AccentedLetters)
    glyphs[a.byte - 32] = ComposeAccented(ascii[a.letter - 32], a.letter, a.accent);
  return glyphs;
}

bool AppendStrokeFont(const std::string& path, const std::string& name, std::ostringstream& out) {
  std::vector<Glyph> ascii;
  if (!ReadJhf(path, ascii)) {
    std::cerr << path << ": fewer than 95 glyphs\n";
    return false;
  }
  const std::vector<Glyph> glyphs = CodePageGlyphs(ascii);
  out << "// " << path.substr(path.find_last_of('/') + 1) << "\n";
  out << "static const int8_t " << name << "Points[] = {\n";
  std::vector<std::pair<int, int>> ranges;
  int start = 0;
  for (size_t c = 0; c < glyphs.size(); ++c) {
    const Glyph& g = glyphs[c];
    ranges.push_back({start, int(g.points.size())});
    if (g.left == g.right) continue;  // not drawn by the font
    out << "    ";
    for (auto [x, y] : g.points) out << x << ", " << y << ", ";
    out << " // " << (32 + c) << "\n";
    start += int(g.points.size());
  }
  out << "    0};\n";
  out << "static const StrokeGlyph " << name << "Glyphs[224] = {\n";
  for (size_t c = 0; c < glyphs.size(); ++c)
    out << "    {" << glyphs[c].left << ", " << glyphs[c].right << ", " << ranges[c].first << ", "
        << ranges[c].second << "},\n";
  out << "};\n";
  out << "const StrokeFontData " << name << " = {" << name << "Glyphs, " << name << "Points};\n\n";
  return true;
}

bool BuildStrokeTables(const std::string& dir, std::string& source) {
  std::ostringstream out;
  out << "// Generated by tools/make_font_tables from the Hershey fonts (see\n"
         "// platform/fonts/HERSHEY-FONTS.txt). Do not edit.\n"
         "#include \"platform/fonts/font.h\"\n\n";
  if (!AppendStrokeFont(dir + "/rowmant.jhf", "HersheyTriplex", out)) return false;
  if (!AppendStrokeFont(dir + "/futural.jhf", "HersheySansSerif", out)) return false;
  if (!AppendStrokeFont(dir + "/rowmans.jhf", "HersheySimplex", out)) return false;
  source = out.str();
  return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    return false;
  }
  std::cerr << "wrote " << path << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string psf = argc > 1 ? argv[1] : "/usr/share/consolefonts/Uni2-VGA8.psf.gz";
  const std::string hershey = argc > 2 ? argv[2] : "/usr/share/hershey-fonts";
  const std::string outDir = argc > 3 ? argv[3] : "platform/fonts";
  // The console font beside the 8-line one.
  std::string psf16 = psf;
  const size_t eight = psf16.rfind("VGA8");
  if (eight != std::string::npos) psf16.replace(eight, 4, "VGA16");
  std::string bitmap, console, strokes;
  if (!BuildBitmapTable(psf, 8, bitmap) || !BuildBitmapTable(psf16, 16, console) ||
      !BuildStrokeTables(hershey, strokes))
    return 1;
  if (!WriteFile(outDir + "/font8x8_table.cpp", bitmap)) return 1;
  if (!WriteFile(outDir + "/font8x16_table.cpp", console)) return 1;
  if (!WriteFile(outDir + "/hershey_tables.cpp", strokes)) return 1;
  return 0;
}
