// PostScript sheets: the encoded samples decode back to the sheet, and
// Ghostscript prints the sheet turned onto portrait paper, ink where the
// sheet has ink.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/printer/page_postscript.h"
#include "tests/platform/printer/page_sheets.h"

namespace {

namespace fs = std::filesystem;

// ASCII85 and RunLength decoding, written from the formats' description.
std::string Ascii85Decode(const std::string& text) {
  std::string out;
  uint32_t word = 0;
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // '~' begins the end marker, so decoding stops there.
    if (c == '~') break;
    if (c == ' ' || c == '\r' || c == '\n') continue;
    // 'z' stands for a whole group of four zero bytes.
    if (c == 'z') {
      out.append(4, '\0');
      continue;
    }
    // Each character is a base-85 digit counted from '!'; five digits make a 32-bit word, which is
    // written out high byte first.
    word = word * 85 + static_cast<uint32_t>(c - '!');
    if (++count == 5) {
      for (int k = 3; k >= 0; --k) out += static_cast<char>((word >> (8 * k)) & 0xFF);
      word = 0;
      count = 0;
    }
  }
  // A last group of count characters carries count - 1 bytes; padding with the top digit 84 makes
  // the cut-off word round up, and only its high bytes are kept, so two characters give just the
  // byte at k = 3.
  if (count > 0) {
    const int bytes = count - 1;
    for (int k = count; k < 5; ++k) word = word * 85 + 84;
    for (int k = 3; k >= 4 - bytes; --k) out += static_cast<char>((word >> (8 * k)) & 0xFF);
  }
  return out;
}

// A length byte below 128 copies the next n + 1 bytes, and one above 128 repeats the next byte 257
// - n times (253 gives four); 128 ends the data and sets ended, which stays false if the data runs
// out first.
std::string RunLengthDecode(const std::string& data, bool& ended) {
  std::string out;
  ended = false;
  size_t i = 0;
  while (i < data.size()) {
    const int n = static_cast<unsigned char>(data[i++]);
    if (n == 128) {
      ended = true;
      break;
    }
    if (n < 128) {
      out += data.substr(i, static_cast<size_t>(n) + 1);
      i += static_cast<size_t>(n) + 1;
    } else {
      out += std::string(static_cast<size_t>(257 - n), data[i++]);
    }
  }
  return out;
}

TEST(PostScriptSheets, Ascii85AndRunLengthRoundTrip) {
  // Lengths 0 to 5 cover every partial last group, nine zeros cover the 'z' shorthand, the 0xff
  // bytes cover the largest words, and the long string is longer than one 128-byte run.
  const std::string cases[] = {"", "a", "ab", "abc", "abcd", "abcde", std::string(9, '\0'), "\xff\xff\xff\xff\xff",
                               std::string(1000, 'x') + "tail"};
  for (const std::string& data : cases) {
    const std::string encoded = RunLengthEncode(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    const std::string text = Ascii85Encode(encoded);
    EXPECT_EQ(text.substr(text.size() - 2), "~>");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      // Encoded lines stay within 77 characters, and none starts with '%', so no line of data can
      // pass for a PostScript comment.
      EXPECT_LE(line.size(), 77u);
      EXPECT_NE(line[0], '%');
    }
    bool ended = false;
    EXPECT_EQ(RunLengthDecode(Ascii85Decode(text), ended), data);
    EXPECT_TRUE(ended);
  }
}

TEST(PostScriptSheets, StripsHoldTheSheetsRowsAndBlankStripsAreLeftOut) {
  const Surface sheet = pagesheets::PatternSheet(203, 150);
  const InkBitmap bitmap = PackSheet(sheet);
  // 150 rows make strips at 0, 64 and 128, the last only 22 rows long; the image matrix shifts
  // each strip up by its first row.
  for (int first = 0; first < 150; first += 64) {
    const std::string strip = PostScriptStrip(bitmap, first, first + 64);
    const int rows = std::min(64, 150 - first);
    EXPECT_NE(strip.find("/Width 203 /Height " + std::to_string(rows) + " /ImageMatrix [1 0 0 1 0 " +
                         std::to_string(-first) + "]"),
              std::string::npos);
    // 11 is the length of "imagemask\r\n", after which the encoded samples begin.
    const size_t data = strip.find("imagemask\r\n") + 11;
    bool ended = false;
    const std::string samples = RunLengthDecode(Ascii85Decode(strip.substr(data)), ended);
    EXPECT_TRUE(ended);
    // The decoded samples are the bitmap's own packed rows, 26 bytes each for 203 pixels.
    EXPECT_EQ(samples, std::string(reinterpret_cast<const char*>(bitmap.Row(first)),
                                   static_cast<size_t>(rows) * bitmap.stride));
  }
  // A strip with no ink produces no text at all.
  EXPECT_EQ(PostScriptStrip(BlankInkBitmap(203, 64), 0, 64), "");
}

// Ghostscript counts as installed when gs -v runs and exits with 0.
bool HaveGhostscript() { return std::system("gs -v > /dev/null 2>&1") == 0; }

// A PBM file's pixels (1 = black).
struct Pbm {
  // Rows are (width + 7) / 8 bytes long, with the leftmost pixel in each byte's high bit.
  int width = 0, height = 0;
  std::string bits;
  bool Black(int x, int y) const {
    const int stride = (width + 7) / 8;
    return (static_cast<unsigned char>(bits[static_cast<size_t>(y) * stride + x / 8]) & (0x80 >> (x % 8))) != 0;
  }
};

// Reads the magic token, skips comment lines starting with '#', then reads the width and height;
// the single byte after the height separates the header from the raw bits, so it is dropped before
// the rest is taken.
Pbm ReadPbm(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  Pbm pbm;
  in >> magic;
  std::string token;
  while (in >> token && token[0] == '#') std::getline(in, token);
  pbm.width = std::stoi(token);
  in >> pbm.height;
  in.get();
  std::ostringstream rest;
  rest << in.rdbuf();
  pbm.bits = rest.str();
  return pbm;
}

// A whole job of one 720-dpi sheet with two one-inch blocks, printed by
// Ghostscript at 72 dpi: a sheet pixel (X, Y) lands at (18 + Y/10,
// 756 - X/10) on the portrait page, counted from its top left.
TEST(PostScriptSheets, GhostscriptPrintsTheSheetTurnedOntoPortraitPaper) {
  if (!HaveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  Surface sheet;
  sheet.width = 7200;
  sheet.height = 5760;
  // 7200 x 5760 pixels at 720 dpi is a 10 by 8 inch sheet, and each block of 720 pixels is one
  // inch.
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, 0);
  auto block = [&](int x0, int y0) {
    for (int y = y0; y < y0 + 720; ++y)
      for (int x = x0; x < x0 + 720; ++x) sheet.pixels[static_cast<size_t>(y) * sheet.width + x] = 1;
  };
  block(0, 0);        // the sheet's top left corner
  block(3600, 2880);  // its middle
  const InkBitmap bitmap = PackSheet(sheet);
  std::string job = PostScriptJobStart() + PostScriptSheetStart(1, PostScriptPage{});
  // The 5760 rows go out as 90 strips of 64.
  for (int row = 0; row < bitmap.height; row += 64) job += PostScriptStrip(bitmap, row, row + 64);
  job += PostScriptSheetEnd() + PostScriptJobEnd(1);

  // The process number keeps runs happening at the same time from sharing a folder.
  const fs::path dir = fs::temp_directory_path() / ("qlv2-ps-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "sheet.ps", std::ios::binary) << job;
  // pbmraw at 72 dpi writes one dot for each point; Ghostscript's messages go to gs.txt, which
  // must stay empty.
  const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pbmraw -r72 -sOutputFile=" +
                              (dir / "sheet.pbm").string() + " " + (dir / "sheet.ps").string() + " > " +
                              (dir / "gs.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream messages(dir / "gs.txt");
  const std::string said((std::istreambuf_iterator<char>(messages)), std::istreambuf_iterator<char>());
  EXPECT_EQ(said, "");
  const Pbm page = ReadPbm(dir / "sheet.pbm");
  // 612 x 792 dots is 8.5 by 11 inches at 72 dpi.
  ASSERT_EQ(page.width, 612);
  ASSERT_EQ(page.height, 792);
  int black = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) black += page.Black(x, y);
  // Two blocks of 72 x 72 points, give or take their edges.
  EXPECT_NEAR(black, 2 * 72 * 72, 4 * 72);
  // The top left block's centre (360, 360) lands at (18 + 36, 756 - 36), and the middle block's
  // centre (3960, 3240) lands at (18 + 324, 756 - 396).
  EXPECT_TRUE(page.Black(18 + 36, 756 - 36));    // top left block: paper's bottom left
  EXPECT_TRUE(page.Black(18 + 324, 756 - 396));  // middle block
  // These two spots are the top left block's place mirrored top to bottom and left to right (612 -
  // 54 = 558).
  EXPECT_FALSE(page.Black(18 + 36, 36));         // not mirrored to the top
  EXPECT_FALSE(page.Black(612 - 54, 756 - 36));  // nor to the right
  fs::remove_all(dir);
}

}  // namespace
