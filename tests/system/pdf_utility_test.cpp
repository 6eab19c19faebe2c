// QLV2PDF as a reader meets its file: the pages QLV2PS prints, as many and
// in the same order, portrait text pages and landscape sheets that poppler
// renders, the manuscript read back as text, the sheets drawn as QLV2PS's
// are; nothing partial is ever left, and LPT1 is left alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/printutil/print_fixture.h"
#include "tests/system/harness.h"

using namespace harness;
namespace fs = std::filesystem;

namespace {

bool HavePoppler() { return std::system("pdfinfo -v > /dev/null 2>&1") == 0; }
bool HaveGhostscript() { return std::system("gs -v > /dev/null 2>&1") == 0; }

// What a command prints on standard output.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  pclose(pipe);
  return out;
}

// The size of each page in points, as pdfinfo gives it.
std::vector<std::string> PageSizes(const fs::path& pdf) {
  const std::string info = Output("pdfinfo -f 1 -l 999 '" + pdf.string() + "' 2>/dev/null");
  // Lines "Page    1 size: 612 x 792 pts (letter)".
  std::vector<std::string> sizes;
  std::istringstream lines(info);
  for (std::string line; std::getline(lines, line);) {
    const size_t size = line.find(" size: ");
    const size_t pts = line.find(" pts");
    if (line.rfind("Page ", 0) != 0 || size == std::string::npos || pts == std::string::npos || pts < size) continue;
    std::string text = line.substr(size + 7, pts - size - 7);
    text.erase(0, text.find_first_not_of(' '));
    sizes.push_back(text);
  }
  return sizes;
}

// Pages of QLV2PS's output: its manuscript's pages and its sheets.
int PostScriptPages(const std::string& job) {
  int pages = 0;
  for (size_t at = job.find("showpage"); at != std::string::npos; at = job.find("showpage", at + 1)) ++pages;
  return pages;
}

// A puzzle whose clues have an accented letter and a bracket in them.
PuzzleRecord Accented() {
  PuzzleRecord p = printfixture::ToBe();
  SetClueText(p, 1, "Caf\x82 cr\x8Ame (day)");
  return p;
}

const char* const Switches[] = {"/M", "/N", "/S", "/1"};

// Ink (darker than middle gray) or paper, a pixel, row by row.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> ink;
};
// An 8-bit PGM (P5) file.
Picture ReadPgm(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string token;
  Picture p;
  in >> token;  // P5
  // Comments may stand before the size.
  while (in >> token && token[0] == '#') std::getline(in, token);
  p.width = std::stoi(token);
  int maxval = 0;
  in >> p.height >> maxval;
  in.get();
  std::string bytes(static_cast<size_t>(p.width) * p.height, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  for (char c : bytes) p.ink.push_back(static_cast<uint8_t>(c) < 128);
  return p;
}

}  // namespace

// Every switch alone and all together: as many pages as QLV2PS prints, the
// manuscript's portrait and the sheets landscape (letter), each rendered by
// poppler; the manuscript's text read back, accents and brackets included.
TEST(PdfUtility, SamePagesAsPostScriptReadableAndRendered) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are not installed";
  std::vector<std::vector<std::string>> runs;
  for (const char* s : Switches) runs.push_back({"PUZ", s});
  runs.push_back({"PUZ", "/M", "/N", "/S", "/1"});
  for (const auto& args : runs) {
    std::string what;
    for (const std::string& a : args) what += a + " ";
    ScratchDir dir("pdf_pages_" + std::to_string(&args - runs.data()));
    printfixture::WritePuzzleFile(dir.File("PUZ.QLV"), Accented());
    const RunResult ps = RunProgram(dir.path, "QLV2PS", args, {});
    ASSERT_EQ(ps.status, 0) << ps.err;
    const int expected = PostScriptPages(ReadFile(dir.File("LPT1.PRN")));
    fs::remove(dir.File("LPT1.PRN"));

    const RunResult r = RunProgram(dir.path, "QLV2PDF", args, {});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Written to PUZ.pdf"), std::string::npos) << what << r.out;
    EXPECT_FALSE(fs::exists(dir.File("LPT1.PRN"))) << what;
    const fs::path pdf = dir.File("PUZ.pdf");
    ASSERT_TRUE(fs::exists(pdf)) << what;
    const std::vector<std::string> sizes = PageSizes(pdf);
    ASSERT_EQ(int(sizes.size()), expected) << what;
    const bool manuscript = args[1] == "/M";
    for (size_t k = 0; k < sizes.size(); ++k)
      EXPECT_EQ(sizes[k], manuscript && k == 0 ? "612 x 792" : "792 x 612") << what << " page " << k + 1;

    EXPECT_EQ(std::system(("pdftoppm -r 20 -png '" + pdf.string() + "' '" + dir.File("page").string() + "'").c_str()),
              0);
    for (size_t k = 1; k <= sizes.size(); ++k)
      EXPECT_TRUE(fs::exists(dir.File("page-" + std::to_string(k) + ".png"))) << what << " page " << k;

    const std::string text = Output("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
    if (manuscript) {
      EXPECT_NE(text.find("A. Caf\u00e9 cr\u00e8me (day)"), std::string::npos) << text;
      EXPECT_NE(text.find("B. Up"), std::string::npos) << text;
      EXPECT_NE(text.find("TO BE OR NOT"), std::string::npos) << text;  // the quotation
    } else {
      EXPECT_EQ(text.find("Caf"), std::string::npos) << "sheets are drawings, not text";
    }
  }
}

// A sheet is the same picture as QLV2PS's: rendered at 100 dpi by poppler
// and by Ghostscript, the two differ only along the edges of the ink (a
// stroke there is a pixel or two wide: a tenth of the ink at most).
TEST(PdfUtility, SheetIsDrawnAsPostScriptPrintsIt) {
  if (!HavePoppler() || !HaveGhostscript()) GTEST_SKIP() << "poppler-utils or Ghostscript is not installed";
  ScratchDir dir("pdf_sheet");
  printfixture::WritePuzzleFile(dir.File("FULL.QLV"), printfixture::ManyClues(31, 12));
  ASSERT_EQ(RunProgram(dir.path, "QLV2PS", {"FULL", "/N"}, {}).status, 0);
  ASSERT_EQ(RunProgram(dir.path, "QLV2PDF", {"FULL", "/N"}, {}).status, 0);
  ASSERT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r100 -sOutputFile='" +
                         dir.File("ps.pgm").string() + "' '" + dir.File("LPT1.PRN").string() + "' >/dev/null 2>&1")
                            .c_str()),
            0);
  ASSERT_EQ(std::system(("pdftoppm -gray -r 100 '" + dir.File("FULL.pdf").string() + "' '" +
                         dir.File("pdf").string() + "'").c_str()),
            0);
  const Picture ps = ReadPgm(dir.File("ps.pgm"));     // portrait: the sheet turned
  const Picture pdf = ReadPgm(dir.File("pdf-1.pgm"));  // landscape
  ASSERT_EQ(pdf.width, ps.height);
  ASSERT_EQ(pdf.height, ps.width);
  int ink = 0, differing = 0;
  for (int y = 0; y < pdf.height; ++y)
    for (int x = 0; x < pdf.width; ++x) {
      // The portrait page holds the sheet turned: its top edge along the
      // paper's left edge.
      const bool a = pdf.ink[static_cast<size_t>(y) * pdf.width + x];
      const bool b = ps.ink[static_cast<size_t>(ps.height - 1 - x) * ps.width + y];
      ink += a;
      differing += a != b;
    }
  EXPECT_GT(ink, 40000);
  EXPECT_LT(differing, ink / 10) << "of " << ink << " inked pixels";
}

// The PDF is written whole or not at all: where it cannot go (a folder is
// in its place) the utility says so and leaves no scratch file.
TEST(PdfUtility, APdfThatCannotBeWrittenIsToldAndLeavesNothing) {
  ScratchDir dir("pdf_unwritable");
  printfixture::WritePuzzleFile(dir.File("PUZ.QLV"), printfixture::ToBe());
  fs::create_directory(dir.File("PUZ.pdf"));
  const RunResult r = RunProgram(dir.path, "QLV2PDF", {"PUZ", "/N"}, {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("PDF not written: PUZ.pdf"), std::string::npos) << r.out;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"PUZ.QLV", "PUZ.pdf"}));
  EXPECT_TRUE(fs::is_empty(dir.File("PUZ.pdf")));
}
