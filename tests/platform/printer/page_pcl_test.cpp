// PCL raster sheets, read back by a small PCL reader and compared with the
// sheet drawn.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/printer/page_pcl.h"
#include "tests/platform/printer/page_sheets.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// TIFF PackBits decoding, written from the format's description.
std::string UnpackBits(const std::string& data) {
  std::string out;
  size_t i = 0;
  while (i < data.size()) {
    const int n = static_cast<signed char>(data[i++]);
    if (n >= 0) {
      out += data.substr(i, static_cast<size_t>(n) + 1);
      i += static_cast<size_t>(n) + 1;
    } else if (n != -128) {
      out += std::string(static_cast<size_t>(1 - n), data[i++]);
    }
  }
  return out;
}

TEST(PackBits, RunsAndLiterals) {
  struct Case {
    std::string data, packed;
  };
  const Case cases[] = {
      {"", ""},
      {"A", Bytes({0, 'A'})},
      {"AAAA", Bytes({253, 'A'})},
      {"ABC", Bytes({2, 'A', 'B', 'C'})},
      {"ABBBC", Bytes({0, 'A', 254, 'B', 0, 'C'})},
      {std::string(130, 'x'), Bytes({129, 'x', 255, 'x'})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PackBits(reinterpret_cast<const uint8_t*>(c.data.data()), static_cast<int>(c.data.size())), c.packed);
  // Long literal stretches go in groups of at most 128.
  std::string mixed;
  for (int i = 0; i < 1000; ++i) mixed += static_cast<char>((i * 7919) % 251);
  mixed += std::string(300, '\0') + "end";
  const std::string packed = PackBits(reinterpret_cast<const uint8_t*>(mixed.data()), static_cast<int>(mixed.size()));
  EXPECT_EQ(UnpackBits(packed), mixed);
  EXPECT_LT(packed.size(), mixed.size() - 250);
}

struct PclPage {
  int top = -1;
  int width = 0;  // raster width (ESC*r#S), 0 when not given
  std::vector<std::string> rows;
};

struct PclJob {
  int resets = 0;
  int resolution = 0;
  std::vector<PclPage> pages;
  std::string error;
};

// Reads a PCL stream as a printer would: parameterised escapes, raster rows,
// form feeds.
PclJob ReadPcl(const std::string& s) {
  PclJob job;
  PclPage page;
  bool raster = false;
  int compression = 0;
  size_t i = 0;
  auto fail = [&](const std::string& why) {
    job.error = why + " at " + std::to_string(i);
    return job;
  };
  while (i < s.size()) {
    const char c = s[i++];
    if (c == '\x0c') {
      if (raster) return fail("form feed inside raster graphics");
      job.pages.push_back(page);
      page = PclPage();
      continue;
    }
    if (c != '\x1b') return fail("stray byte");
    if (i >= s.size()) return fail("escape at the end");
    if (s[i] == 'E') {
      ++i;
      ++job.resets;
      continue;
    }
    const char family = s[i++];
    const char group = s[i++];
    for (;;) {
      std::string number;
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '-')) number += s[i++];
      if (i >= s.size()) return fail("unfinished escape");
      const char parameter = s[i++];
      const int value = number.empty() ? 0 : std::stoi(number);
      const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(parameter)));
      const std::string command = std::string(1, family) + group + key;
      if (command == "*bW") {
        if (!raster) return fail("row outside raster graphics");
        std::string data = s.substr(i, static_cast<size_t>(value));
        i += static_cast<size_t>(value);
        page.rows.push_back(compression == 2 ? UnpackBits(data) : data);
      } else if (command == "*bM") {
        compression = value;
      } else if (command == "*rA") {
        raster = true;
      } else if (command == "*rB") {
        raster = false;
      } else if (command == "*rS") {
        page.width = value;
      } else if (command == "*tR") {
        job.resolution = value;
      } else if (command == "*pY") {
        page.top = value;
      } else if (command != "*pX" && command != "&lA" && command != "&lO" && command != "&lE") {
        return fail("unknown command " + command);
      }
      if (std::isupper(static_cast<unsigned char>(parameter))) break;
    }
  }
  if (raster || !page.rows.empty()) return fail("sheet not ended");
  return job;
}

// The rows of a page as a bitmap of the given size; short rows are paper.
InkBitmap PageBitmap(const PclPage& page, int width, int height) {
  InkBitmap bitmap = BlankInkBitmap(width, height);
  for (int y = 0; y < height && y < static_cast<int>(page.rows.size()); ++y)
    for (int b = 0; b < bitmap.stride && b < static_cast<int>(page.rows[y].size()); ++b)
      bitmap.bits[static_cast<size_t>(y) * bitmap.stride + b] = static_cast<uint8_t>(page.rows[y][b]);
  return bitmap;
}

TEST(PclSheets, RowsReadBackAsTheTurnedSheet) {
  const Surface sheets[] = {pagesheets::PatternSheet(300, 240), pagesheets::PatternSheet(257, 131)};
  for (bool packBits : {false, true}) {
    PclOptions options;
    options.PackBits = packBits;
    std::string stream = PclJobStart();
    for (const Surface& sheet : sheets) {
      const InkBitmap paper = PackSheetTurned(sheet);
      stream += PclSheetStart(paper, options);
      // Rows may be asked for in any slices.
      stream += PclRows(paper, 0, 7, options) + PclRows(paper, 7, 100, options) +
                PclRows(paper, 100, paper.height + 50, options);
      stream += PclSheetEnd();
    }
    stream += PclJobEnd();
    const PclJob job = ReadPcl(stream);
    ASSERT_EQ(job.error, "") << packBits;
    EXPECT_EQ(job.resets, 2);
    EXPECT_EQ(job.resolution, 300);
    ASSERT_EQ(job.pages.size(), 2u);
    for (size_t n = 0; n < 2; ++n) {
      const PclPage& page = job.pages[n];
      EXPECT_EQ(page.top, options.TopDots);
      EXPECT_EQ(page.width, packBits ? sheets[n].height : 0);
      EXPECT_EQ(static_cast<int>(page.rows.size()), sheets[n].width);
      for (const std::string& row : page.rows) EXPECT_LE(static_cast<int>(row.size()), (sheets[n].height + 7) / 8);
      EXPECT_EQ(pagesheets::PaperDifferences(sheets[n], PageBitmap(page, sheets[n].height, sheets[n].width)), 0);
    }
  }
}

TEST(PclSheets, BlankRowsAreEmptyAndPackedRowsAreShorter) {
  const Surface sheet = pagesheets::PatternSheet(3000, 2400);
  const InkBitmap paper = PackSheetTurned(sheet);
  PclOptions plain, packed;
  packed.PackBits = true;
  const std::string a = PclRows(paper, 0, paper.height, plain);
  const std::string b = PclRows(paper, 0, paper.height, packed);
  EXPECT_LT(b.size(), a.size());
  const InkBitmap blank = BlankInkBitmap(2400, 3);
  EXPECT_EQ(PclRows(blank, 0, 3, plain), "\x1b*b0W\x1b*b0W\x1b*b0W");
}

}  // namespace
