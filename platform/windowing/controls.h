// SPDX-License-Identifier: MIT
// Internal: the classes of the built-in controls and of the control library.
#pragma once

#include "platform/windowing/state.h"

namespace platform::detail {

WindowClass buttonClass();   // "BUTTON": push buttons, group boxes
WindowClass editClass();     // "EDIT": single-line edit fields
WindowClass listBoxClass();  // "LISTBOX": lists; one item high, a spinner
WindowClass staticClass();   // "STATIC": texts and icons

// Whether a list box is a spinner (one item high).
bool isSpinner(HWND list);
// An edit's caret and the other end of its selection.
void editSelection(HWND edit, int& caret, int& anchor);

// The control library "bwcc.dll".
WindowClass borDlgClass();    // "BORDLG": its dialog class
WindowClass borShadeClass();  // "BorShade": panels and dividing lines
WindowClass borBtnClass();    // "BorBtn": its push button

// The dialog a control sits in, or 0.
inline HWND dialogOf(HWND control) {
  Window* w = find(control);
  return w == nullptr ? 0 : w->parent;
}

template <class T>
T& dataOf(HWND h) {
  return static_cast<T&>(*get(h).data);
}

}  // namespace platform::detail
