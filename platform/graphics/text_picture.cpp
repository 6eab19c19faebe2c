// Drawing a text screen with the console font.
#include "platform/graphics/text_picture.h"

#include <cstddef>

#include "platform/fonts/font.h"

namespace {

const uint32_t Colours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr int GlyphWidth = 8;

uint8_t GlyphRow(uint8_t c, int row, int glyphHeight) {
  if (glyphHeight == 16) return Font8x16Glyphs[c][row];
  return Font8x8HasGlyph[c] ? Font8x8Glyphs[c][row] : 0;
}

}  // namespace

uint32_t TextColour(int colour) { return Colours[colour & 15]; }

void DrawTextPicture(const uint8_t* chars, const uint8_t* attrs, int columns, int rows, int glyphHeight,
                     TextPicture& picture) {
  if (glyphHeight != 16) glyphHeight = 8;
  picture.width = columns * GlyphWidth;
  picture.height = rows * glyphHeight;
  picture.rgb.assign(static_cast<size_t>(picture.width) * picture.height, 0);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const uint8_t ch = chars[r * columns + c];
      const uint8_t attr = attrs[r * columns + c];
      const uint32_t ink = Colours[attr & 15];
      const uint32_t paper = Colours[(attr >> 4) & 7];
      for (int y = 0; y < glyphHeight; ++y) {
        const uint8_t bits = GlyphRow(ch, y, glyphHeight);
        uint32_t* out = &picture.rgb[static_cast<size_t>(r * glyphHeight + y) * picture.width + c * GlyphWidth];
        for (int x = 0; x < GlyphWidth; ++x) out[x] = (bits & (0x80 >> x)) ? ink : paper;
      }
    }
  }
}
