// Dialog units to a screen's device units, and back. A dialog unit is a quarter
// of the font's average character width across and an eighth of its height down;
// the screen says what that makes in its own units (DeviceUnits), and every
// template rect, window size and message-box layout goes through these functions.
#pragma once

#include "platform/rect.h"

namespace platform {

// n dialog units are n * mul / div device units.
struct Scale {
  int mul = 1;
  int div = 1;
};

struct Insets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct DeviceUnits {
  Scale x;
  Scale y;
  // A line is a whole row thick (cells): a framed control (panel, group box) then
  // takes every row its edges touch, so that its lines lie inside its rect.
  bool wholeRowLines = false;
  Insets frame;  // a top-level window's frame and caption around its client area

  // Cells: 3 dialog units a column, 8 a row, a one-cell frame.
  static DeviceUnits cells() { return {{1, 3}, {1, 8}, true, {1, 1, 1, 1}}; }
  // Pixels from the font's base units (its average width and its height).
  static DeviceUnits pixels(int baseX, int baseY, Insets frame) { return {{baseX, 4}, {baseY, 8}, false, frame}; }
};

// One text line (a list item, a label row) is 8 dialog units high.
inline constexpr int kLineDialogUnits = 8;

// Nearest device unit; an exact half goes to the top (left), so that the cell is
// included.
int toDeviceX(const DeviceUnits& u, int du);
int toDeviceY(const DeviceUnits& u, int du);

// A control's template rect, relative to the client area; at least one unit each way.
Rect controlRect(const DeviceUnits& u, int x, int y, int cx, int cy, bool framed);
// A top-level window's outer rect for a client area of cx x cy dialog units at
// (x, y); the client size is rounded up.
Rect windowRect(const DeviceUnits& u, int x, int y, int cx, int cy);
// The client area inside a window's outer rect.
Rect clientRect(const DeviceUnits& u, const Rect& outer);

// Device units to dialog units, the fewest that cover them: a layout made in
// cells comes back where it was made.
int toDialogX(const DeviceUnits& u, int device);
int toDialogY(const DeviceUnits& u, int device);

}  // namespace platform
