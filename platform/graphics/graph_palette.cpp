// The palette: 16 entries, each naming one of 64 colour registers. The
// registers start with the 64 colours of the EGA (two bits per primary), and
// the default entries pick the standard 16 colours from them.
#include "platform/graphics/graph_state.h"

static const uint8_t DefaultEntries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Register bits: 0 blue, 1 green, 2 red at two thirds; 3 blue, 4 green, 5 red
// at one third.
static uint32_t EgaColour(int reg) {
  auto level = [reg](int high, int low) {
    return uint32_t(((reg >> high) & 1) * 0xAA + ((reg >> low) & 1) * 0x55);
  };
  return level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3);
}

void ResetPalette() {
  for (int i = 0; i < 16; ++i) Graph.paletteEntries[i] = DefaultEntries[i];
  for (int r = 0; r < 64; ++r) Graph.registers[r] = EgaColour(r);
  TouchSurface();
}

void SetPalette(int entry, int colorRegister) {
  if (entry < 0 || entry > 15 || colorRegister < 0 || colorRegister > 63) {
    Graph.result = grError;
    return;
  }
  Graph.paletteEntries[entry] = uint8_t(colorRegister);
  TouchSurface();
}

// Components of 0 to 63 (higher bits are ignored, as on the VGA's DAC).
void SetRGBPalette(int colorRegister, int red, int green, int blue) {
  if (colorRegister < 0 || colorRegister > 63) {
    Graph.result = grError;
    return;
  }
  auto scale = [](int v) { return uint32_t(((v & 63) * 255 + 31) / 63); };
  Graph.registers[colorRegister] = scale(red) << 16 | scale(green) << 8 | scale(blue);
  TouchSurface();
}

// Colour 0 shows as colour c: entry 0 takes the register c names by default.
void SetBkColor(int color) {
  if (color < 0 || color > 15) {
    Graph.result = grError;
    return;
  }
  Graph.bkColor = color;
  Graph.paletteEntries[0] = DefaultEntries[color];
  TouchSurface();
}

int GetBkColor() { return Graph.bkColor; }

uint32_t ShownColour(uint8_t value) { return Graph.registers[Graph.paletteEntries[value & 15]]; }
