// PNG files of the screen and of printed sheets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes an 8-bit RGB image (3 bytes a pixel, row by row).
bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                 std::string& error);
struct Surface;

// Writes a sheet as a 1-bit image: pixels that are not 0 are black ink on
// white paper.
bool WriteSheetPng(const std::string& path, const Surface& sheet, std::string& error);
// The graphics surface as shown (palette applied, no pointer) as an RGB PNG.
bool WriteScreenShot(const std::string& path, std::string& error);
// Reads an RGB PNG back (for tests and tools). False when it cannot.
bool ReadRgbPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb);
