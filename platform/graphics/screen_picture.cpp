// The screen and its palette kept in memory across a closed graphics mode.
#include <algorithm>

#include "platform/graphics/graph_state.h"

bool SaveScreenPicture(ScreenPicture& picture) {
  if (!Graph.open) return false;
  picture.width = Graph.surface.width;
  picture.height = Graph.surface.height;
  picture.pixels = Graph.surface.pixels;  // as the surface holds them, packed or not
  std::copy(std::begin(Graph.paletteEntries), std::end(Graph.paletteEntries), picture.entries);
  std::copy(std::begin(Graph.registers), std::end(Graph.registers), picture.registers);
  picture.bkColor = Graph.bkColor;
  return true;
}

bool RestoreScreenPicture(const ScreenPicture& picture) {
  if (!Graph.open || picture.width != Graph.surface.width || picture.height != Graph.surface.height ||
      picture.pixels.size() != Graph.surface.pixels.size())
    return false;
  Graph.surface.pixels = picture.pixels;
  std::copy(std::begin(picture.entries), std::end(picture.entries), Graph.paletteEntries);
  std::copy(std::begin(picture.registers), std::end(picture.registers), Graph.registers);
  Graph.bkColor = picture.bkColor;
  TouchSurface();
  return true;
}
