// SPDX-License-Identifier: MIT
// The windows as an assistive technology sees them: a plain-data view of every
// shown window (its kind, name, text, label, states and value), which a screen
// maps to its desktop's accessibility interfaces, and the requests that come
// back (press, focus, edit, set a value). Knows nothing of any such interface.
#pragma once

#include <string>
#include <vector>

#include "platform/windowing/rect.h"
#include "platform/windowing/windows.h"

namespace platform {

enum class AccessibleRole {
  Dialog,      // a top-level window
  Alert,       // a message box
  PushButton,
  Edit,        // a single-line field
  SpinButton,  // a one-item list: its value steps
  List,
  Label,       // static text
  Icon,
  Panel,       // a group box or the control library's recessed panel
  Separator,   // a dividing line
};

struct AccessibleNode {
  HWND handle = 0;
  HWND parent = 0;  // 0: a top-level window
  AccessibleRole role = AccessibleRole::Label;
  std::string name;         // UTF-8: a caption, a button's text, a field's label
  std::string description;  // a message box's text
  std::string text;         // an edit's contents, a label's text (UTF-8, one character a byte of the window's text)
  std::string shortcut;     // "Alt+E", "" for none
  HWND labelledBy = 0;      // a field: the label that names it
  HWND labelFor = 0;        // a label: the field it names
  Rect rect;                // on the screen, in device units
  bool enabled = true;
  bool focusable = false;
  bool focused = false;     // the keyboard's focus, in the active window of a screen that has the keyboard
  bool active = false;      // a top-level window: the active one
  bool modal = false;       // a top-level window that others wait for
  bool isDefault = false;   // a push button wearing the default look
  bool readOnly = false;
  int caret = 0;            // an edit: the caret and the other end of the selection, in characters
  int anchor = 0;
  double value = 0;         // a spin button: its value and range (items as numbers, else their indices)
  double minimum = 0;
  double maximum = 0;
  std::string valueText;    // the item shown
  friend bool operator==(const AccessibleNode&, const AccessibleNode&) = default;
};

// Every shown top-level window in the order made, each followed by its
// children in template order.
struct AccessibleTree {
  std::vector<AccessibleNode> nodes;
};

// What an assistive technology asks of a window; done as the user would do it,
// and not at all where the user could not (a disabled control, a dialog that
// waits for a box).
struct AccessibleRequest {
  enum class Kind { Press, Focus, ReplaceText, SetValue };
  Kind kind = Kind::Press;
  HWND target = 0;
  int from = 0;  // ReplaceText: the characters replaced, [from, to); to -1: to the end
  int to = 0;
  std::string text = {};  // ReplaceText: UTF-8, taken as typed
  double value = 0;  // SetValue
};

// The tree now.
AccessibleTree accessibleTree();

// A field's label, as every screen names it: of the texts, the nearest one
// to the field's left on its row (all rectangles in one unit); -1 for none.
int labelOf(const std::vector<Rect>& texts, const Rect& field);

}  // namespace platform
