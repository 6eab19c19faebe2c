// QLV2PS's sheets as a PostScript printer or a viewer renders them
// (Ghostscript, at 100 and at 600 dpi): no figure or letter of the grid falls
// apart, each number stands clear of its letter, the strokes are heavy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/printutil/print_fixture.h"
#include "tests/support/sheet_ink.h"
#include "tests/system/harness.h"

namespace {

namespace fs = std::filesystem;
using sheetink::InkImage;
using sheetink::Rect;

bool HaveGhostscript() { return std::system("gs -v > /dev/null 2>&1") == 0; }

// The first page Ghostscript renders at `dpi`, turned back so that it lies
// as the landscape sheet does: sheet pixel (X, Y), a tenth of a point, lands
// at ((36 + X / 10) k, (18 + Y / 10) k) with k = dpi / 72.
InkImage RenderSheet(const fs::path& job, const fs::path& folder, int dpi) {
  const fs::path pbm = folder / ("page-" + std::to_string(dpi) + ".pbm");
  const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pbmraw -dFirstPage=1 -dLastPage=1 -r" +
                              std::to_string(dpi) + " -sOutputFile=" + pbm.string() + " " + job.string() +
                              " > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(pbm, std::ios::binary);
  std::string magic, token;
  in >> magic;
  while (in >> token && token[0] == '#') std::getline(in, token);
  const int width = std::stoi(token);
  int height = 0;
  in >> height;
  in.get();
  std::ostringstream rest;
  rest << in.rdbuf();
  const std::string bits = rest.str();
  const int stride = (width + 7) / 8;
  InkImage sheet{height, width, std::vector<uint8_t>(static_cast<size_t>(width) * height, 0)};
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px)
      if (static_cast<unsigned char>(bits[static_cast<size_t>(py) * stride + px / 8]) & (0x80 >> (px % 8)))
        sheet.ink[static_cast<size_t>(px) * sheet.width + (height - 1 - py)] = 1;
  return sheet;
}

TEST(PostScriptSheets, GridStaysLegibleAt100And600Dpi) {
  if (!HaveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  harness::ScratchDir folder("postscript-legible");
  // 372 squares; clue k's letter in squares 12k - 11 to 12k (A to e).
  printfixture::WritePuzzleFile(folder.File("FULL.QLV"), printfixture::ManyClues(31, 12));
  const harness::RunResult run =
      harness::RunProgram(folder.path, "QLV2PS", {"full", "/n"}, {{"QUILLVANE_SOUND", "off"}});
  ASSERT_EQ(run.status, 0);
  // The PostScript sheet: 7200 x 5760 pixels, squares W = H = 7199 div 31.
  constexpr int W = 232, H = 232, Pen = 8;
  for (const int dpi : {100, 600}) {
    const InkImage page = RenderSheet(folder.File("LPT1.PRN"), folder.path, dpi);
    const double k = dpi / 72.0;
    auto across = [&](double x) { return (36 + x / 10) * k; };
    auto down = [&](double y) { return (18 + y / 10) * k; };
    const int halfMm = static_cast<int>(std::ceil(0.5 * dpi / 25.4));
    int faults = 0, number = 0, narrowest = 1 << 30;
    for (int r = 1; r <= 12; ++r)
      for (int c = 1; c <= 31; ++c) {
        ++number;
        const int x1 = (c - 1) * W, y1 = H + (r - 1) * H;
        const Rect square{static_cast<int>(std::ceil(across(x1 + Pen))), static_cast<int>(std::ceil(down(y1 + Pen))),
                          static_cast<int>(across(x1 + W - Pen)), static_cast<int>(down(y1 + H / 2))};
        // At 600 dpi every figure and the letter a whole mark of its own. At
        // 100 dpi a figure is 4 pixels high and two may touch, but none falls
        // apart and the letter stands whole and apart.
        const size_t glyphs = std::to_string(number).size() + 1;
        const auto runs = sheetink::InkColumnRuns(page, square);
        const size_t marks = static_cast<size_t>(sheetink::Marks(page, square));
        const bool apart = dpi == 600 ? runs.size() == glyphs && marks == glyphs
                                      : runs.size() >= 2 && runs.size() <= glyphs && marks <= glyphs &&
                                            sheetink::Marks(page, Rect{runs.back().first, square.y1,
                                                                       runs.back().second, square.y2}) == 1;
        if (!apart) {
          if (++faults <= 3)
            ADD_FAILURE() << dpi << " dpi, square " << number << ": " << marks << " marks, " << runs.size()
                          << " apart across, for " << glyphs << " glyphs";
          continue;
        }
        narrowest = std::min(narrowest, runs.back().first - runs[runs.size() - 2].second - 1);
      }
    EXPECT_EQ(faults, 0) << dpi << " dpi";
    EXPECT_GE(narrowest, halfMm) << dpi << " dpi: the narrowest gap before a clue letter";
    // Strokes at least 0.25 mm at 600 dpi (6 pixels), in the grid's squares.
    if (dpi == 600) {
      const sheetink::Weight thinnest = sheetink::ThinnestInk(
          page, Rect{static_cast<int>(across(Pen)), static_cast<int>(down(H + Pen)),
                     static_cast<int>(across(31 * W - Pen)), static_cast<int>(down(13 * H - Pen))});
      EXPECT_GE(thinnest.across, 6);
      EXPECT_GE(thinnest.down, 6);
    }
  }
}

}  // namespace
