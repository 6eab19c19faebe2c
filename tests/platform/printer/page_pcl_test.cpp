// PCL raster sheets, read back by a small PCL reader and compared with the
// sheet drawn.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/printer/page_pcl.h"
#include "tests/platform/printer/page_sheets.h"
#include "tests/support/printer_streams.h"

namespace {

using namespace printerstreams;

// Builds a byte string from values 0 to 255, each narrowed to a char, so control bytes above 127
// can be written as numbers.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST(PackBits, RunsAndLiterals) {
  struct Case {
    std::string data, packed;
  };
  // A control byte n up to 127 is followed by n + 1 literal bytes, and one above 128 repeats the
  // next byte 257 - n times: 253 gives four A's and 254 three B's, and 130 x's split into a run of
  // 128 (129) and a run of 2 (255).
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
  // Consecutive values always differ by 138 mod 251, so this part packs only as literals; the 300
  // zeros pack into runs of 128, 128 and 44, six bytes, which outweighs the literal control bytes
  // and gives the saving of over 250 checked below.
  for (int i = 0; i < 1000; ++i) mixed += static_cast<char>((i * 7919) % 251);
  mixed += std::string(300, '\0') + "end";
  const std::string packed = PackBits(reinterpret_cast<const uint8_t*>(mixed.data()), static_cast<int>(mixed.size()));
  std::string unpacked;
  ASSERT_TRUE(UnpackBits(packed, unpacked));
  EXPECT_EQ(unpacked, mixed);
  EXPECT_LT(packed.size(), mixed.size() - 250);
}

TEST(PclSheets, RowsReadBackAsTheTurnedSheet) {
  const Surface sheets[] = {pagesheets::PatternSheet(300, 240), pagesheets::PatternSheet(257, 131)};
  for (bool packBits : {false, true}) {
    PclOptions options;
    options.PackBits = packBits;
    std::string stream = PclJobStart();
    for (const Surface& sheet : sheets) {
      // The paper is the sheet turned, so a 257 x 131 sheet becomes paper 131 dots wide with 257
      // rows.
      const InkBitmap paper = PackSheetTurned(sheet);
      // The last slice ends 50 rows past the paper, so PclRows must stop at paper.height, and the
      // reader must still find exactly one row for each sheet column.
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
      // The reader reports a raster width equal to the paper width (the sheet height) only when
      // PackBits is on, and 0 otherwise.
      EXPECT_EQ(page.width, packBits ? sheets[n].height : 0);
      EXPECT_EQ(static_cast<int>(page.rows.size()), sheets[n].width);
      // A row is never longer than the paper's stride, for example (131 + 7) / 8 = 17 bytes.
      for (const std::string& row : page.rows) EXPECT_LE(static_cast<int>(row.size()), (sheets[n].height + 7) / 8);
      EXPECT_EQ(pagesheets::PaperDifferences(sheets[n], PclPageBitmap(page, sheets[n].height, sheets[n].width)), 0);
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
  // A blank row is sent as a zero-length transfer, one for each row.
  EXPECT_EQ(PclRows(blank, 0, 3, plain), "\x1b*b0W\x1b*b0W\x1b*b0W");
}

}  // namespace
