// SPDX-License-Identifier: MIT
#include "platform/pixels/png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

namespace {

// Saves and loads framebuffers as PNG files through libpng, one row at a time. Both writePng()
// forms share write(), where a null `clear` means plain RGB and a colour means RGBA. When libpng
// meets an error it jumps back to the setjmp() point, and the function returns false. The file
// handle is owned by a smart pointer that closes it.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

namespace {

bool write(const std::string& path, const Framebuffer& image, const Rgb* clear) {
  // A failed open leaves the pointer null, and unique_ptr does not call its closer then.
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // Made before setjmp(), so that a jump back from libpng does not skip its destructor. Four bytes
  // a pixel are enough for both formats.
  std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * 4);
  // setjmp() gives 0 at first; a later libpng error arrives here with a nonzero value. An image of
  // zero width or height ends here too, as libpng refuses such a header.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, image.width(), image.height(), 8,
               clear != nullptr ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb c = image.at(x, y);
      png_byte* p = &row[static_cast<std::size_t>(x) * (clear != nullptr ? 4 : 3)];
      p[0] = static_cast<png_byte>(c >> 16);
      p[1] = static_cast<png_byte>(c >> 8);
      p[2] = static_cast<png_byte>(c);
      // Transparency is all or nothing, by exact colour match: the colour bytes are still written,
      // with alpha 0.
      if (clear != nullptr) p[3] = c == *clear ? 0 : 255;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing here brings out errors in writing buffered data, since the closer ignores what
  // fclose() returns.
  return std::fflush(f.get()) == 0;
}

}  // namespace

bool writePng(const std::string& path, const Framebuffer& image) { return write(path, image, nullptr); }

bool writePng(const std::string& path, const Framebuffer& image, Rgb clear) { return write(path, image, &clear); }

bool readPng(const std::string& path, Framebuffer& image) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  const int w = static_cast<int>(png_get_image_width(png, info));
  const int h = static_cast<int>(png_get_image_height(png, info));
  const int type = png_get_color_type(png, info);
  // No libpng conversions are set up, so palette, grey and 16-bit images are refused: the loop
  // below expects 3 or 4 plain bytes a pixel.
  if (png_get_bit_depth(png, info) != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGBA)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  const int channels = type == PNG_COLOR_TYPE_RGBA ? 4 : 3;
  std::vector<png_byte> row(static_cast<std::size_t>(w) * channels);
  Framebuffer out(w, h);
  for (int y = 0; y < h; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < w; ++x) {
      const png_byte* p = &row[static_cast<std::size_t>(x) * channels];
      // Bytes 0x12, 0x34, 0x56 become 0x123456; a fourth byte, alpha, is stepped over.
      out.pixel(x, y, (static_cast<Rgb>(p[0]) << 16) | (static_cast<Rgb>(p[1]) << 8) | p[2]);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  // The caller's image is replaced only after the last row is read, so a failed read leaves it as
  // it was.
  image = std::move(out);
  return true;
}

}  // namespace platform
