// SPDX-License-Identifier: MIT
// zelto-rc OUTDIR: writes the Windows resource script of the dialog program from
// its templates and icon in ui/resources, so that both targets build from one
// source: zelto.rc (DIALOG_1, DIALOG_2, ICON_1), no_about.rc (the
// same without DIALOG_2, for the test of its failure) and icon_1.ico (ICON_1 at
// every size Windows shows).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/common/palette.h"
#include "ui/resources/icon_sizes.h"
#include "ui/resources/resources.h"

namespace {

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string hex(uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", value);
  return buffer;
}

void writeDialog(std::ostream& out, const std::string& name, const DialogTemplate& t) {
  out << name << " DIALOG " << t.x << ", " << t.y << ", " << t.cx << ", " << t.cy << "\n"
      << "STYLE " << hex(t.style | DS_SETFONT) << "\n";
  if (!t.className.empty()) out << "CLASS " << quoted(t.className) << "\n";
  out << "CAPTION " << quoted(t.caption) << "\n"
      << "FONT " << t.pointSize << ", " << quoted(t.fontName) << "\n"
      << "BEGIN\n";
  for (const ControlTemplate& c : t.controls) {
    // WS_CHILD is implied in a template; the number -1 is 0xFFFF.
    out << "  CONTROL " << quoted(c.text) << ", " << c.id << ", " << quoted(c.className) << ", "
        << hex(c.style | WS_CHILD) << ", " << c.x << ", " << c.y << ", " << c.cx << ", " << c.cy
        << "\n";
  }
  out << "END\n\n";
}

void put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xFFFF));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// The image of one icon size: a DIB (header, palette if any, the colour rows
// bottom-up, then the 1-bit mask set where the icon is transparent), or for
// 256 pixels a PNG, as Windows keeps that size.
struct IconImage {
  int size;
  int bits;  // 4: the 16 standard colours; 32: colour with alpha
  std::string data;
};

std::string dibHeader(int size, int bits, int bytes) {
  std::string h;
  put32(h, 40);
  put32(h, static_cast<uint32_t>(size));
  put32(h, static_cast<uint32_t>(2 * size));  // colour rows and mask rows
  put16(h, 1);
  put16(h, static_cast<uint16_t>(bits));
  put32(h, 0);
  put32(h, static_cast<uint32_t>(bytes));
  put32(h, 0);
  put32(h, 0);
  put32(h, bits == 4 ? 16 : 0);
  put32(h, 0);
  return h;
}

IconImage indexedImage(const IconResource& icon, int size) {
  const std::vector<int> pixels = iconIndexes(icon, size);
  const int colourRow = ((size * 4 + 31) / 32) * 4;
  const int maskRow = ((size + 31) / 32) * 4;
  std::string image = dibHeader(size, 4, (colourRow + maskRow) * size);
  for (uint32_t rgb : platform::kStandardColors) {
    image += static_cast<char>(rgb & 0xFF);
    image += static_cast<char>((rgb >> 8) & 0xFF);
    image += static_cast<char>((rgb >> 16) & 0xFF);
    image += '\0';
  }
  std::string colours;
  std::string mask;
  for (int y = size - 1; y >= 0; --y) {
    std::string c(static_cast<std::size_t>(colourRow), '\0');
    std::string m(static_cast<std::size_t>(maskRow), '\0');
    for (int x = 0; x < size; ++x) {
      const int index = pixels[static_cast<std::size_t>(y * size + x)];
      if (index < 0) {
        m[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
      } else {
        c[static_cast<std::size_t>(x / 2)] |= static_cast<char>(x % 2 == 0 ? index << 4 : index);
      }
    }
    colours += c;
    mask += m;
  }
  return {size, 4, image + colours + mask};
}

IconImage colourImage(const IconResource& icon, int size) {
  const std::vector<uint32_t> pixels = iconColours(icon, size);
  const int maskRow = ((size + 31) / 32) * 4;
  std::string image = dibHeader(size, 32, (4 * size + maskRow) * size);
  std::string mask;
  for (int y = size - 1; y >= 0; --y) {
    std::string m(static_cast<std::size_t>(maskRow), '\0');
    for (int x = 0; x < size; ++x) {
      const uint32_t argb = pixels[static_cast<std::size_t>(y * size + x)];
      put32(image, argb);  // little-endian: blue, green, red, alpha
      if ((argb >> 24) == 0) m[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
    mask += m;
  }
  return {size, 32, image + mask};
}

void putBig32(std::string& out, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out += static_cast<char>((v >> shift) & 0xFF);
}

void pngChunk(std::string& out, const char* type, const std::string& data) {
  putBig32(out, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  putBig32(out, static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

IconImage pngImage(const IconResource& icon, int size) {
  const std::vector<uint32_t> pixels = iconColours(icon, size);
  std::string raw;
  for (int y = 0; y < size; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < size; ++x) {
      const uint32_t argb = pixels[static_cast<std::size_t>(y * size + x)];
      for (int shift : {16, 8, 0, 24}) raw += static_cast<char>((argb >> shift) & 0xFF);
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  packed.resize(packedSize);
  std::string header;
  putBig32(header, static_cast<uint32_t>(size));
  putBig32(header, static_cast<uint32_t>(size));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits a channel, RGBA
  std::string png = "\x89PNG\r\n\x1a\n";
  pngChunk(png, "IHDR", header);
  pngChunk(png, "IDAT", packed);
  pngChunk(png, "IEND", "");
  return {size, 32, png};
}

// ICON_1 at every size Windows asks for (small icons, menus, 32 px, large
// icons, Explorer's largest views), each in 16 colours and in 32-bit colour.
std::string iconFile(const IconResource& icon) {
  std::vector<IconImage> images;
  for (int size : {16, 24, 32, 48}) images.push_back(indexedImage(icon, size));
  for (int size : {16, 24, 32, 48}) images.push_back(colourImage(icon, size));
  images.push_back(pngImage(icon, 256));

  std::string file;
  put16(file, 0);
  put16(file, 1);  // an icon
  put16(file, static_cast<uint16_t>(images.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (const IconImage& image : images) {
    file += static_cast<char>(image.size & 0xFF);  // 256 is written as 0
    file += static_cast<char>(image.size & 0xFF);
    file += static_cast<char>(image.bits == 4 ? 16 : 0);
    file += '\0';
    put16(file, 1);
    put16(file, static_cast<uint16_t>(image.bits));
    put32(file, static_cast<uint32_t>(image.data.size()));
    put32(file, offset);
    offset += static_cast<uint32_t>(image.data.size());
  }
  for (const IconImage& image : images) file += image.data;
  return file;
}

// Leaves a file that already says the same alone, so that nothing rebuilds.
bool writeFile(const std::string& path, const std::string& content) {
  std::ifstream in(path, std::ios::binary);
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in && old == content) return true;
  std::ofstream out(path, std::ios::binary);
  out << content;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zelto-rc OUTDIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  std::ostringstream common;
  common << "// Written by zelto-rc from ui/resources; not to be edited.\n\n";
  writeDialog(common, "DIALOG_1", mainDialogTemplate());
  common << "ICON_1 ICON \"icon_1.ico\"\n\n";

  std::ostringstream full;
  full << common.str();
  writeDialog(full, "DIALOG_2", aboutDialogTemplate());

  const bool ok = writeFile(dir + "/zelto.rc", full.str()) &&
                  writeFile(dir + "/no_about.rc", common.str()) &&
                  writeFile(dir + "/icon_1.ico", iconFile(programIcon()));
  if (!ok) std::cerr << "zelto-rc: cannot write into " << dir << "\n";
  return ok ? 0 : 1;
}
