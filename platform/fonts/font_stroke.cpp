// Glyph access for the stroked fonts.
#include "platform/fonts/font.h"

const StrokeGlyph* FindStrokeGlyph(const StrokeFontData& font, uint8_t ch) {
  if (ch < 32) return nullptr;
  const StrokeGlyph* glyph = &font.glyphs[ch - 32];
  return glyph->left == glyph->right ? nullptr : glyph;
}

int StrokeAdvance(const StrokeFontData& font, uint8_t ch) {
  const StrokeGlyph* glyph = FindStrokeGlyph(font, ch);
  if (!glyph) glyph = &font.glyphs[0];
  return glyph->right - glyph->left;
}
