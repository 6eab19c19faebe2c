// PNG files through libpng: the screen as shown, printed sheets, and reading
// an image back as RGB.
#include "platform/graphics/png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/graphics/device.h"

namespace {

// Lets every early return close the file. On success the file is released and closed by hand so
// that fclose's result can be checked.
struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Writes rows of bytes already packed for the colour type and bit depth.
bool WritePng(const std::string& path, int width, int height, int colorType, int bitDepth,
              const std::vector<std::vector<uint8_t>>& rows, std::string& error) {
  // There must be exactly one row for each line of the image.
  if (width <= 0 || height <= 0 || int(rows.size()) != height) {
    error = path + ": empty image";
    return false;
  }
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = path + ": out of memory";
    return false;
  }
  // libpng reports errors by jumping back here. Both structures are destroyed, and FilePtr closes
  // the file on return.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = path + ": cannot write the image";
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (const auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing first makes buffered write failures show up before the close.
  if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // Released so that FileCloser does not close the file a second time.
  FILE* raw = file.release();
  if (std::fclose(raw) != 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                 std::string& error) {
  // The buffer must hold exactly 3 bytes a pixel: a 2 x 2 image needs 12.
  if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3) {
    error = path + ": image size does not match its pixels";
    return false;
  }
  std::vector<std::vector<uint8_t>> rows(height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = rgb.data() + size_t(y) * size_t(width) * 3;
    rows[y].assign(src, src + size_t(width) * 3);
  }
  return WritePng(path, width, height, PNG_COLOR_TYPE_RGB, 8, rows, error);
}

bool WriteSheetPng(const std::string& path, const Surface& sheet, std::string& error) {
  const int width = sheet.width, height = sheet.height;
  // A byte surface's row is its width in bytes.
  const size_t stride = sheet.packed ? size_t(sheet.stride) : size_t(width);
  if (width <= 0 || height <= 0 || (sheet.packed && sheet.stride != (width + 7) / 8) ||
      sheet.pixels.size() != stride * size_t(height)) {
    error = path + ": image size does not match its pixels";
    return false;
  }
  // One bit a pixel, 1 = white paper, 0 = black ink, leftmost pixel in bit 7:
  // a packed sheet's rows inverted, the bits past the width left 0.
  const size_t bytes = (size_t(width) + 7) / 8;
  // Keeps only the bits of the last byte that lie inside the width. For width 10: 10 % 8 = 2, (8 -
  // 2) % 8 = 6, and 0xFF << 6 = 0xC0, keeping two bits. For width 16 the shift is 0 and the whole
  // byte is kept.
  const uint8_t lastMask = uint8_t(0xFF << ((8 - width % 8) % 8));
  std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(bytes, 0));
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = sheet.pixels.data() + size_t(y) * stride;
    uint8_t* dst = rows[y].data();
    if (sheet.packed) {
      // In a grey 1-bit PNG, 0 is black, so packed ink (1) must become 0.
      for (size_t i = 0; i < bytes; ++i) dst[i] = uint8_t(~src[i]);
      dst[bytes - 1] &= lastMask;
      continue;
    }
    // A byte surface's 0 pixels become white 1-bits. All other values stay 0, which is black.
    for (int x = 0; x < width; ++x)
      if (src[x] == 0) dst[x >> 3] |= uint8_t(0x80 >> (x & 7));
  }
  return WritePng(path, width, height, PNG_COLOR_TYPE_GRAY, 1, rows, error);
}

bool WriteScreenShot(const std::string& path, std::string& error) {
  const Surface& s = GraphicsSurface();
  // The shown colour of each of the 256 values is computed once instead of once a pixel. Red is
  // read from bits 16 to 23, green from 8 to 15 and blue from 0 to 7.
  uint32_t shown[256];
  for (int v = 0; v < 256; ++v) shown[v] = ShownColour(uint8_t(v));
  std::vector<uint8_t> rgb(size_t(s.width) * size_t(s.height) * 3);
  size_t i = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x, ++i) {
      const uint32_t c = shown[s.Pixel(x, y)];
      rgb[3 * i] = uint8_t(c >> 16);
      rgb[3 * i + 1] = uint8_t(c >> 8);
      rgb[3 * i + 2] = uint8_t(c);
    }
  return WriteRgbPng(path, s.width, s.height, rgb, error);
}

// The outputs are changed only when the whole read succeeds.
bool ReadRgbPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Asking for PNG_FORMAT_RGB has libpng convert any source colour type to 3 bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
  // A row stride of 0 gives tightly packed rows of width * 3 bytes, the same layout WriteRgbPng
  // takes.
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = int(image.width);
  height = int(image.height);
  rgb = std::move(buffer);
  return true;
}
