// A text screen drawn as a picture: each cell a character of the console font
// in its attribute's colours (foreground bits 0-3, background bits 4-6), in
// the standard 16 text colours. The 8 x 16 font gives 640 x 400 for 80 x 25,
// the 8 x 8 font 640 x 200.
#pragma once

#include <cstdint>
#include <vector>

struct TextPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row
};

// chars and attrs hold rows x columns bytes, row by row; glyphHeight is 16
// or 8.
void DrawTextPicture(const uint8_t* chars, const uint8_t* attrs, int columns, int rows, int glyphHeight,
                     TextPicture& picture);
// The text colours 0 to 15 as 0xRRGGBB.
uint32_t TextColour(int colour);
