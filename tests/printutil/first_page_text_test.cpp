// Where the first-page text is looked for and how its lines are read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "printutil/first_page_text.h"

namespace {

namespace fs = std::filesystem;

TEST(FirstPageTextPath, XwpthNamesTheFolder) {
  struct Case {
    std::vector<std::string> environment;
    std::string path;
  };
  const Case cases[] = {
      {{}, "QLV2PRN.INF"},
      {{"HOME=/root", "PATH=/bin"}, "QLV2PRN.INF"},
      {{"XWPTH=/srv/quill"}, "/srv/quill/QLV2PRN.INF"},
      {{"XWPTH="}, "/QLV2PRN.INF"},  // the root folder
      {{"XWPTH=a", "XWPTH=b"}, "b/a/QLV2PRN.INF"},
      {{"XWPTHX=/nope", "xwpth=/nope"}, "QLV2PRN.INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstPageTextPath(c.environment), c.path);
}

// Read as a DOS text file: CR LF, LF or a lone CR ends a line, and Ctrl-Z
// ends the file.
TEST(ReadFirstPageText, LinesAsAPascalTextFileGivesThem) {
  const fs::path dir = fs::temp_directory_path() / ("qlv2-first-page-" + std::to_string(getpid()));
  fs::create_directories(dir);
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {""}},
      {"One\r\n", {"One"}},
      {"One\r\nTwo", {"One", "Two"}},
      {"One\n\nThree\n", {"One", "", "Three"}},
      {"\r\n", {""}},
      {"\xb0\xe9", {"\xb0\xe9"}},
      {"One\rTwo\r", {"One", "Two"}},
      {"One\r\rThree", {"One", "", "Three"}},
      {"One\n\rThree", {"One", "", "Three"}},
      {"One\r\nTwo\r\n\x1a", {"One", "Two"}},
      {"One\x1aTwo\r\n", {"One"}},
      {"One\r\x1a\r\n", {"One"}},
      {"\x1a", {""}},
      {"\x1a\x1a\r\nlost", {""}},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "qlv2prn.inf", std::ios::binary) << c.bytes;
    const FirstPageText text = ReadFirstPageText((dir / "QLV2PRN.INF").string());
    EXPECT_TRUE(text.Present);
    EXPECT_EQ(text.Lines, c.lines) << c.bytes;
  }
  EXPECT_FALSE(ReadFirstPageText((dir / "MISSING.INF").string()).Present);
  EXPECT_FALSE(ReadFirstPageText(dir.string()).Present);  // a folder is no text file
  fs::remove_all(dir);
}

}  // namespace
