// SPDX-License-Identifier: MIT
#include "platform/windowing/dialog_units.h"

#include <algorithm>

namespace platform {

namespace {

// Converts between dialog units and device units in integer arithmetic, and builds rects and hit
// tests for text and spinners on the same DeviceUnits. Plain division rounds towards zero, so the
// two helpers below round down and up instead, and coordinates left of or above the origin behave
// like the others: floorDiv(-1, 8) is -1. Positions go to the nearest unit, while a window's
// client size rounds up.
int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
int ceilDiv(int a, int b) { return -floorDiv(-a, b); }

// Nearest, an exact half down: ceil(du * mul / div - 1/2).
int nearest(const Scale& s, int du) { return ceilDiv(2 * du * s.mul - s.div, 2 * s.div); }

}  // namespace

int toDeviceX(const DeviceUnits& u, int du) { return nearest(u.x, du); }
int toDeviceY(const DeviceUnits& u, int du) { return nearest(u.y, du); }

Rect controlRect(const DeviceUnits& u, int x, int y, int cx, int cy, bool framed) {
  // Both edges are converted, not the width, so controls that meet in dialog units still meet on
  // the device.
  const int left = toDeviceX(u, x);
  int right = toDeviceX(u, x + cx);
  int top = 0;
  int bottom = 0;
  if (framed && u.wholeRowLines) {  // the rows that hold the frame's edges
    top = floorDiv(y * u.y.mul, u.y.div);
    // The -1 steps back from the exclusive bottom edge, so a frame ending on a row boundary takes
    // no extra row: in cells, y 4 and cy 12 give top 0 and bottom 2.
    bottom = floorDiv((y + cy) * u.y.mul - 1, u.y.div) + 1;
  } else {
    top = toDeviceY(u, y);
    bottom = toDeviceY(u, y + cy);
  }
  if (right <= left) right = left + 1;
  if (bottom <= top) bottom = top + 1;
  return {left, top, right - left, bottom - top};
}

Rect windowRect(const DeviceUnits& u, int x, int y, int cx, int cy) {
  return {toDeviceX(u, x), toDeviceY(u, y), ceilDiv(cx * u.x.mul, u.x.div) + u.frame.left + u.frame.right,
          ceilDiv(cy * u.y.mul, u.y.div) + u.frame.top + u.frame.bottom};
}

Rect clientRect(const DeviceUnits& u, const Rect& outer) {
  return {outer.x + u.frame.left, outer.y + u.frame.top, std::max(0, outer.w - u.frame.left - u.frame.right),
          std::max(0, outer.h - u.frame.top - u.frame.bottom)};
}

int textWidth(const DeviceUnits& u, std::string_view utf8) {
  if (u.measure != nullptr) return u.measure(utf8);
  int n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

int textIndexAt(const DeviceUnits& u, std::string_view utf8, int x) {
  int index = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t next = i + 1;
    while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
    const int before = textWidth(u, utf8.substr(0, i));
    const int after = textWidth(u, utf8.substr(0, next));
    // Equal distances go on to the right-hand boundary; a negative x stops at once with index 0.
    if (x < after && x - before < after - x) break;  // nearer its left edge
    ++index;
    i = next;
  }
  return index;
}

SpinnerPart spinnerPartAt(const DeviceUnits& u, const Rect& r, int x, int y) {
  if (!u.stackedArrows) {
    if (y != 0) return SpinnerPart::Item;
    if (x == r.w - 2 * u.arrowWidth) return SpinnerPart::Up;
    if (x == r.w - u.arrowWidth) return SpinnerPart::Down;
    return SpinnerPart::Item;
  }
  if (x < r.w - u.arrowWidth || x >= r.w || y < 0 || y >= r.h) return SpinnerPart::Item;
  return y < r.h / 2 ? SpinnerPart::Up : SpinnerPart::Down;
}

// With 7 pixels to 4 units, 10 pixels become ceil(40 / 7) = 6 units, which toDeviceX turns back
// into 10.
int toDialogX(const DeviceUnits& u, int device) { return ceilDiv(device * u.x.div, u.x.mul); }
int toDialogY(const DeviceUnits& u, int device) { return ceilDiv(device * u.y.div, u.y.mul); }

}  // namespace platform
