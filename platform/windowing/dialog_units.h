// SPDX-License-Identifier: MIT
// Dialog units to a screen's device units, and back. A dialog unit is a quarter
// of the font's average character width across and an eighth of its height down;
// the screen says what that makes in its own units (DeviceUnits), and every
// template rect, window size and message-box layout goes through these functions.
#pragma once

#include <string_view>

#include "platform/windowing/rect.h"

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

  // Text and the parts of controls, which hit tests and layouts share with the
  // painter. Cells: a character a unit, a line a row, parts a cell each.
  int (*measure)(std::string_view utf8) = nullptr;  // a text's width; nullptr: a unit a character
  int lineHeight = 1;         // a line of text: a list item, a label row
  int editMargin = 1;         // from an edit's edge to its text
  int border = 0;             // a bordered control's outline
  Rect closeBox{1, 0, 3, 1};  // the system-menu box, from a window's outer top-left
  int arrowWidth = 1;         // a spinner's arrows: one each, side by side in the first row
  bool stackedArrows = false; //   or up over down in a column of arrowWidth
  int iconWidth = 5;          // a message box's icon
  int iconHeight = 3;
  int buttonHeight = 1;       // a message box's buttons

  // Cells: 3 dialog units a column, 8 a row, a one-cell frame.
  static DeviceUnits cells() { return {{1, 3}, {1, 8}, true, {1, 1, 1, 1}}; }
  // Pixels from the font's base units (its average width and its height).
  static DeviceUnits pixels(int baseX, int baseY, Insets frame) { return {{baseX, 4}, {baseY, 8}, false, frame}; }
};

// How wide text is, in device units.
int textWidth(const DeviceUnits& u, std::string_view utf8);
// The character boundary of `utf8` nearest to x (0 before the text, its length past it).
int textIndexAt(const DeviceUnits& u, std::string_view utf8, int x);
// The part of a spinner (a one-item list of rect r) at (x, y) inside it.
enum class SpinnerPart { Item, Up, Down };
SpinnerPart spinnerPartAt(const DeviceUnits& u, const Rect& r, int x, int y);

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
