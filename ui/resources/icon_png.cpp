// Build tool: ICON_1 as the PNG that desktops show for the program.
//
//   icon_png OUT.png
#include <cstdio>

#include "platform/pixels/framebuffer.h"
#include "platform/pixels/png.h"
#include "ui/resources/resources.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_png OUT.png\n");
    return 2;
  }
  const IconResource icon = programIcon();
  constexpr platform::Rgb kClear = 0x010203;  // no palette colour: the icon's transparent pixels
  platform::Framebuffer picture(icon.width, icon.height, kClear);
  picture.icon(0, 0, icon);
  if (!platform::writePng(argv[1], picture, kClear)) {
    std::fprintf(stderr, "icon_png: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
