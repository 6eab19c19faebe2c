// Glyph access for the stroked fonts.
#include "platform/font.h"

const StrokeGlyph* FindStrokeGlyph(const StrokeFontData& font, uint8_t ch) {
  if (ch < 32 || ch > 126) return nullptr;
  return &font.glyphs[ch - 32];
}

int StrokeAdvance(const StrokeFontData& font, uint8_t ch) {
  const StrokeGlyph* glyph = FindStrokeGlyph(font, ch);
  if (!glyph) glyph = &font.glyphs[0];
  return glyph->right - glyph->left;
}
