// The text screen a child program's terminal output writes: characters in
// code page 437, colours, cursor moves, clearing, wrapping and scrolling,
// output cut anywhere between two reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/text_screen.h"

namespace {

TextScreenCells Fed(const std::vector<std::string>& pieces) {
  TextScreenCells screen;
  ResetTextScreen(screen);
  for (const std::string& piece : pieces) FeedTextScreen(screen, piece.data(), piece.size());
  return screen;
}

struct Cell {
  int row, column;
  uint8_t character, attribute;
};

struct FeedCase {
  const char* name;
  std::vector<std::string> pieces;  // the output, as the reads gave it
  std::vector<Cell> cells;
  int row, column;  // the cursor afterwards
};

const FeedCase FeedCases[] = {
    {"PlainLinesWithCrLf", {"AB\r\nC"}, {{0, 0, 'A', 0x07}, {0, 1, 'B', 0x07}, {1, 0, 'C', 0x07}}, 1, 1},
    {"BoxDrawingAndAccentsBecomeCp437",
     {"\xE2\x94\x8C\xE2\x94\x80\xC3\xA9\xE2\x96\x88"},
     {{0, 0, 0xDA, 0x07}, {0, 1, 0xC4, 0x07}, {0, 2, 0x82, 0x07}, {0, 3, 0xDB, 0x07}},
     0, 4},
    {"CharacterWithoutCp437GlyphIsAQuestionMark", {"\xE2\x82\xAC" "A"}, {{0, 0, '?', 0x07}, {0, 1, 'A', 0x07}}, 0, 2},
    {"ColoursBrightAndReset",
     {"\x1b[93;44mY\x1b[0mN\x1b[1;31mR\x1b[97;40mW"},
     {{0, 0, 'Y', 0x1E}, {0, 1, 'N', 0x07}, {0, 2, 'R', 0x0C}, {0, 3, 'W', 0x0F}},
     0, 4},
    {"CursorPlacedFromOneAndClamped",
     {"\x1b[10;18HAB\x1b[99;99HZ\x1b[HQ"},
     {{9, 17, 'A', 0x07}, {9, 18, 'B', 0x07}, {24, 79, 'Z', 0x07}, {0, 0, 'Q', 0x07}},
     0, 1},
    {"RelativeMovesBackspaceAndTab",
     {"\x1b[5;5H\x1b[2A\x1b[3CX\bY\tT\x1b[B\x1b[9DU"},
     {{2, 7, 'Y', 0x07}, {2, 16, 'T', 0x07}, {3, 8, 'U', 0x07}},
     3, 9},
    {"ClearScreenTakesTheCurrentColour",
     {"JUNK\x1b[44m\x1b[2J\x1b[1;1H"},
     {{0, 0, ' ', 0x17}, {24, 79, ' ', 0x17}},
     0, 0},
    {"ClearToLineEnd", {"ABCDEF\x1b[1;3H\x1b[K"}, {{0, 1, 'B', 0x07}, {0, 2, ' ', 0x07}, {0, 5, ' ', 0x07}}, 0, 2},
    {"EscapeSequenceSplitBetweenReads",
     {"\x1b", "[3", "3;4", "4mG", "\x1b[2", ";3HK"},
     {{0, 0, 'G', 0x16}, {1, 2, 'K', 0x16}},
     1, 3},
    {"Utf8CharacterSplitBetweenReads", {"\xE2", "\x94", "\x82!"}, {{0, 0, 0xB3, 0x07}, {0, 1, '!', 0x07}}, 0, 2},
    // Modes, a character set choice, a window title, a keypad mode: none
    // leaves a character behind, even cut between reads.
    {"OtherEscapesShowNothing",
     {"\x1b[?25l\x1b(BA\x1b[>0c\x1b]0;QLV2PS\aB\x1b", "]2;t\x1b", "\\C\x1b=D\x1b", "(", "0E"},
     {{0, 0, 'A', 0x07}, {0, 1, 'B', 0x07}, {0, 2, 'C', 0x07}, {0, 3, 'D', 0x07}, {0, 4, 'E', 0x07}},
     0, 5},
};

class TextScreenFeed : public ::testing::TestWithParam<FeedCase> {};
INSTANTIATE_TEST_SUITE_P(Cases, TextScreenFeed, ::testing::ValuesIn(FeedCases),
                         [](const ::testing::TestParamInfo<FeedCase>& info) { return info.param.name; });

TEST_P(TextScreenFeed, WritesTheCells) {
  const FeedCase& c = GetParam();
  const TextScreenCells screen = Fed(c.pieces);
  for (const Cell& cell : c.cells) {
    EXPECT_EQ(screen.chars[cell.row][cell.column], cell.character) << cell.row << "," << cell.column;
    EXPECT_EQ(screen.attrs[cell.row][cell.column], cell.attribute) << cell.row << "," << cell.column;
  }
  EXPECT_EQ(screen.row, c.row);
  EXPECT_EQ(screen.column, c.column);
  EXPECT_TRUE(screen.pending.empty());
}

// Text past the 80th column goes on at the next row; a line feed on the last
// row scrolls the screen up, the new row blank in the current colour.
TEST(TextScreenFeed, WrapsAndScrolls) {
  std::string out = "\x1b[1;1HTOP\x1b[25;1H" + std::string(80, 'L') + "W";
  out += "\x1b[42m\r\nNEW";
  const TextScreenCells screen = Fed({out});
  EXPECT_EQ(TextScreenRow(screen, 0), "");  // the top row scrolled away (TOP was row 0)
  EXPECT_EQ(TextScreenRow(screen, 22), std::string(80, 'L'));
  EXPECT_EQ(TextScreenRow(screen, 23), "W");
  EXPECT_EQ(TextScreenRow(screen, 24), "NEW");
  EXPECT_EQ(screen.attrs[24][50], 0x27);
  EXPECT_EQ(screen.row, 24);
}

// Every read changes the version, so a device knows to show the screen again.
TEST(TextScreenFeed, EveryReadRaisesTheVersion) {
  TextScreenCells screen;
  ResetTextScreen(screen);
  const uint64_t before = screen.version;
  FeedTextScreen(screen, "x", 1);
  EXPECT_GT(screen.version, before);
}

}  // namespace
