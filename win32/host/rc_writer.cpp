// SPDX-License-Identifier: MIT
// zelto-rc OUTDIR: writes the Windows resource script of the dialog program from
// its templates and icon in ui/resources, so that both targets build from one
// source: zelto.rc (DIALOG_1, DIALOG_2, ICON_1, the version), no_about.rc (the
// same without DIALOG_2, for the test of its failure) and icon_1.ico.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/palette.h"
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

void writeVersion(std::ostream& out) {
  // The four numbers of the binary form; the text form as the project states it.
  const std::string numbers = std::to_string(ZELTO_VERSION_MAJOR) + "," + std::to_string(ZELTO_VERSION_MINOR) + ",0,0";
  out << "1 VERSIONINFO\n"
         "FILEVERSION " << numbers << "\n"
         "PRODUCTVERSION " << numbers << "\n"
         "FILEFLAGSMASK 0x3F\n"
         "FILEFLAGS 0\n"
         "FILEOS 0x40004\n"
         "FILETYPE 1\n"
         "FILESUBTYPE 0\n"
         "BEGIN\n"
         "  BLOCK \"StringFileInfo\"\n"
         "  BEGIN\n"
         "    BLOCK \"040904E4\"\n"
         "    BEGIN\n"
         "      VALUE \"FileDescription\", \"ZELTO recording codes\"\n"
         "      VALUE \"FileVersion\", \"" ZELTO_VERSION "\"\n"
         "      VALUE \"InternalName\", \"ZELTO\"\n"
         "      VALUE \"OriginalFilename\", \"zelto.exe\"\n"
         "      VALUE \"ProductName\", \"ZELTO\"\n"
         "      VALUE \"ProductVersion\", \"" ZELTO_VERSION "\"\n"
         "    END\n"
         "  END\n"
         "  BLOCK \"VarFileInfo\"\n"
         "  BEGIN\n"
         "    VALUE \"Translation\", 0x409, 1252\n"
         "  END\n"
         "END\n";
}

void put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xFFFF));
  put16(out, static_cast<uint16_t>(v >> 16));
}

int paletteIndex(char p) {
  if (p >= '0' && p <= '9') return p - '0';
  if (p >= 'A' && p <= 'F') return p - 'A' + 10;
  if (p >= 'a' && p <= 'f') return p - 'a' + 10;
  return -1;  // transparent
}

// A 32 x 32 icon in 16 colours: the colour image bottom-up, 4 bits a pixel, then
// the 1-bit mask that is set where the icon is transparent.
std::string iconFile(const IconResource& icon) {
  const int w = icon.width;
  const int h = icon.height;
  const int colourRow = ((w * 4 + 31) / 32) * 4;
  const int maskRow = ((w + 31) / 32) * 4;
  std::string image;
  put32(image, 40);
  put32(image, static_cast<uint32_t>(w));
  put32(image, static_cast<uint32_t>(2 * h));
  put16(image, 1);
  put16(image, 4);
  put32(image, 0);
  put32(image, static_cast<uint32_t>((colourRow + maskRow) * h));
  put32(image, 0);
  put32(image, 0);
  put32(image, 16);
  put32(image, 0);
  for (uint32_t rgb : platform::kStandardColors) {
    image += static_cast<char>(rgb & 0xFF);
    image += static_cast<char>((rgb >> 8) & 0xFF);
    image += static_cast<char>((rgb >> 16) & 0xFF);
    image += '\0';
  }
  std::string colours;
  std::string mask;
  for (int y = h - 1; y >= 0; --y) {
    const std::string& row = icon.pixels[static_cast<std::size_t>(y)];
    std::string c(static_cast<std::size_t>(colourRow), '\0');
    std::string m(static_cast<std::size_t>(maskRow), '\0');
    for (int x = 0; x < w; ++x) {
      const int index = paletteIndex(row[static_cast<std::size_t>(x)]);
      if (index < 0) {
        m[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
      } else {
        c[static_cast<std::size_t>(x / 2)] |= static_cast<char>(x % 2 == 0 ? index << 4 : index);
      }
    }
    colours += c;
    mask += m;
  }
  image += colours + mask;

  std::string file;
  put16(file, 0);
  put16(file, 1);  // an icon
  put16(file, 1);  // one image
  file += static_cast<char>(w);
  file += static_cast<char>(h);
  file += static_cast<char>(16);
  file += '\0';
  put16(file, 1);
  put16(file, 4);
  put32(file, static_cast<uint32_t>(image.size()));
  put32(file, 6 + 16);
  return file + image;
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
  writeVersion(full);

  const bool ok = writeFile(dir + "/zelto.rc", full.str()) &&
                  writeFile(dir + "/no_about.rc", common.str()) &&
                  writeFile(dir + "/icon_1.ico", iconFile(programIcon()));
  if (!ok) std::cerr << "zelto-rc: cannot write into " << dir << "\n";
  return ok ? 0 : 1;
}
