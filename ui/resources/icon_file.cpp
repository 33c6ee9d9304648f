// SPDX-License-Identifier: MIT
// Build tool: ICON_1 as the files desktops show for the program.
//
//   icon_file OUT.png SIZE   a SIZE x SIZE PNG, each icon pixel a square of
//                            whole pixels, centred (pixel art stays sharp)
//   icon_file OUT.svg        the same squares as a scalable picture
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/pixels/framebuffer.h"
#include "platform/pixels/png.h"
#include "ui/resources/resources.h"

namespace {

constexpr platform::Rgb kClear = 0x010203;  // no palette colour: the icon's transparent pixels

platform::Framebuffer picture(const IconResource& icon) {
  platform::Framebuffer image(icon.width, icon.height, kClear);
  image.icon(0, 0, icon);
  return image;
}

bool writeScaledPng(const std::string& path, const IconResource& icon, int size) {
  const platform::Framebuffer small = picture(icon);
  const int scale = size / icon.width;
  const int margin = (size - icon.width * scale) / 2;
  platform::Framebuffer image(size, size, kClear);
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x)
      image.fill({margin + x * scale, margin + y * scale, scale, scale}, small.at(x, y));
  return platform::writePng(path, image, kClear);
}

// One rectangle per run of a colour along a row.
bool writeSvg(const std::string& path, const IconResource& icon) {
  const platform::Framebuffer image = picture(icon);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  char line[160];
  std::snprintf(line, sizeof line,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                "viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n",
                image.width(), image.height(), image.width(), image.height());
  svg += line;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width();) {
      const platform::Rgb c = image.at(x, y);
      int run = 1;
      while (x + run < image.width() && image.at(x + run, y) == c) ++run;
      if (c != kClear) {
        std::snprintf(line, sizeof line,
                      "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06x\"/>\n", x, y,
                      run, static_cast<unsigned>(c));
        svg += line;
      }
      x += run;
    }
  }
  svg += "</svg>\n";
  std::ofstream out(path, std::ios::binary);
  out << svg;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view out = argc > 1 ? argv[1] : "";
  const bool svg = argc == 2 && out.ends_with(".svg");
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  const IconResource icon = programIcon();
  if (!svg && (argc != 3 || !out.ends_with(".png") || size < icon.width)) {
    std::fprintf(stderr, "usage: icon_file OUT.png SIZE | icon_file OUT.svg\n");
    return 2;
  }
  if (!(svg ? writeSvg(argv[1], icon) : writeScaledPng(argv[1], icon, size))) {
    std::fprintf(stderr, "icon_file: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
