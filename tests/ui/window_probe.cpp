// The end-to-end window test's eyes: where the main dialog's controls are in the
// window, and whether the window shows them as a golden image does.
//
//   window_probe where ID            prints the window point "x y" to click control ID
//   window_probe compare WINDOW GOLDEN.png ID...
//                                    exit 0 when each control's pixels in the X window
//                                    WINDOW equal the golden's; else writes window.seen.png
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/windowing/dialog_units.h"
#include "platform/pixels/framebuffer.h"
#include "platform/pixels/pixel_painter.h"
#include "platform/pixels/png.h"
#include "ui/resources/resources.h"

namespace {

// A control's rect in the window: the main dialog fills it, frame and all.
bool controlRect(int id, platform::Rect& out) {
  const platform::DeviceUnits u = platform::pixelUnits();
  for (const ControlTemplate& c : mainDialogTemplate().controls) {
    if (c.id != id) continue;
    out = platform::controlRect(u, c.x, c.y, c.cx, c.cy, false);
    out.x += u.frame.left;
    out.y += u.frame.top;
    return true;
  }
  return false;
}

bool grab(unsigned long window, platform::Framebuffer& out) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return false;
  XWindowAttributes a;
  if (XGetWindowAttributes(d, window, &a) == 0) return false;
  XImage* img = XGetImage(d, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (img == nullptr) return false;
  out = platform::Framebuffer(a.width, a.height);
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) out.pixel(x, y, XGetPixel(img, x, y) & 0xFFFFFF);
  }
  XDestroyImage(img);
  XCloseDisplay(d);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "where") == 0) {
    platform::Rect r;
    if (!controlRect(std::atoi(argv[2]), r)) return 2;
    std::printf("%d %d\n", r.x + std::min(r.w / 3, 10), r.y + r.h / 2);  // left of a spinner's arrows
    return 0;
  }
  if (argc < 5 || std::strcmp(argv[1], "compare") != 0) {
    std::fprintf(stderr, "usage: window_probe where ID | compare WINDOW GOLDEN.png ID...\n");
    return 2;
  }
  platform::Framebuffer seen, golden;
  if (!grab(std::strtoul(argv[2], nullptr, 0), seen)) {
    std::fprintf(stderr, "window_probe: cannot read window %s\n", argv[2]);
    return 2;
  }
  if (!platform::readPng(argv[3], golden)) {
    std::fprintf(stderr, "window_probe: cannot read %s\n", argv[3]);
    return 2;
  }
  int status = 0;
  for (int i = 4; i < argc; ++i) {
    platform::Rect r;
    if (!controlRect(std::atoi(argv[i]), r)) return 2;
    int differ = 0;
    for (int y = r.y; y < r.bottom(); ++y) {
      for (int x = r.x; x < r.right(); ++x) {
        const bool inside = x < seen.width() && y < seen.height() && x < golden.width() && y < golden.height();
        if (!inside || seen.at(x, y) != golden.at(x, y)) ++differ;
      }
    }
    if (differ > 0) {
      std::fprintf(stderr, "window_probe: control %s differs from the golden in %d pixels\n", argv[i], differ);
      status = 1;
    }
  }
  if (status != 0) platform::writePng("window.seen.png", seen);
  return status;
}
