// SPDX-License-Identifier: MIT
// The end-to-end window test's eyes: where the main dialog's controls are in the
// window, and whether the window shows them as a golden image does. The window
// shows the whole frame (no window manager) or only its client area (the
// desktop draws the frame), at any scale; its size says which.
//
//   window_probe where WINDOW ID     prints the window point "x y" to click control ID
//   window_probe compare WINDOW GOLDEN.png ID...
//                                    exit 0 when each control's pixels in the X window
//                                    WINDOW equal the golden's; else writes window.seen.png
//   window_probe layout WINDOW       prints "framed SCALE" or "client SCALE", or fails
//   window_probe shot WINDOW OUT.png writes what the X window WINDOW shows (children
//                                    included: a window manager's frame with its client)
//   window_probe managed             exit 0 once a window manager redirects the root's
//                                    children (twm says so no other way)
//   window_probe hold KEYCODE KEY... taps each KEY (a keysym name) while the key KEYCODE
//                                    is held: a keyboard's own key, such as right Alt
//                                    (108), which a keysym alone would not pick
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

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

// A control's rect in the frame: the main dialog fills it.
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

// How the window shows the frame: from (x, y) of the frame on, scale times larger.
struct Layout {
  bool framed = true;
  int scale = 1;
  int x = 0;
  int y = 0;
};

bool windowSize(unsigned long window, int& w, int& h) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return false;
  XWindowAttributes a;
  const bool ok = XGetWindowAttributes(d, window, &a) != 0;
  XCloseDisplay(d);
  w = a.width;
  h = a.height;
  return ok;
}

bool layoutOf(unsigned long window, Layout& out) {
  int w = 0;
  int h = 0;
  if (!windowSize(window, w, h)) return false;
  const platform::DeviceUnits u = platform::pixelUnits();
  const DialogTemplate t = mainDialogTemplate();
  const platform::Rect outer = platform::windowRect(u, 0, 0, t.cx, t.cy);
  const platform::Rect client = platform::clientRect(u, outer);
  for (const platform::Rect& r : {outer, client}) {
    if (w % r.w == 0 && h % r.h == 0 && w / r.w == h / r.h) {
      out = {r.x == outer.x && r.w == outer.w, w / r.w, r.x, r.y};
      return true;
    }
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

bool hold(unsigned keycode, char** keys, int count) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return false;
  bool ok = true;
  XTestFakeKeyEvent(d, keycode, True, CurrentTime);
  for (int i = 0; i < count; ++i) {
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keys[i]));
    if (code == 0) {
      std::fprintf(stderr, "window_probe: no key types %s\n", keys[i]);
      ok = false;
      break;
    }
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
  }
  XTestFakeKeyEvent(d, keycode, False, CurrentTime);
  XCloseDisplay(d);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Layout l;
  if (argc == 2 && std::strcmp(argv[1], "managed") == 0) {
    Display* d = XOpenDisplay(nullptr);
    XWindowAttributes a{};
    const bool managed = d != nullptr && XGetWindowAttributes(d, DefaultRootWindow(d), &a) != 0 &&
                         (a.all_event_masks & SubstructureRedirectMask) != 0;
    if (d != nullptr) XCloseDisplay(d);
    return managed ? 0 : 1;
  }
  if (argc >= 4 && std::strcmp(argv[1], "hold") == 0) {
    return hold(static_cast<unsigned>(std::atoi(argv[2])), argv + 3, argc - 3) ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "shot") == 0) {
    platform::Framebuffer seen;
    return grab(std::strtoul(argv[2], nullptr, 0), seen) && platform::writePng(argv[3], seen) ? 0 : 1;
  }
  if (argc >= 3 && std::strcmp(argv[1], "layout") == 0) {
    if (!layoutOf(std::strtoul(argv[2], nullptr, 0), l)) return 1;
    std::printf("%s %d\n", l.framed ? "framed" : "client", l.scale);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "where") == 0) {
    platform::Rect r;
    if (!layoutOf(std::strtoul(argv[2], nullptr, 0), l) || !controlRect(std::atoi(argv[3]), r)) return 2;
    const int x = r.x + std::min(r.w / 3, 10) - l.x;  // left of a spinner's arrows
    const int y = r.y + r.h / 2 - l.y;
    std::printf("%d %d\n", x * l.scale + l.scale / 2, y * l.scale + l.scale / 2);
    return 0;
  }
  if (argc < 5 || std::strcmp(argv[1], "compare") != 0) {
    std::fprintf(stderr, "usage: window_probe where WINDOW ID | compare WINDOW GOLDEN.png ID... | layout WINDOW | shot WINDOW OUT.png"
                         " | managed | hold KEYCODE KEY...\n");
    return 2;
  }
  if (!layoutOf(std::strtoul(argv[2], nullptr, 0), l)) {
    std::fprintf(stderr, "window_probe: window %s is neither the frame nor its client area\n", argv[2]);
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
        const int sx = (x - l.x) * l.scale;
        const int sy = (y - l.y) * l.scale;
        const bool inside = sx < seen.width() && sy < seen.height() && x < golden.width() && y < golden.height();
        if (!inside || seen.at(sx, sy) != golden.at(x, y)) ++differ;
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
