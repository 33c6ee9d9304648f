// SPDX-License-Identifier: MIT
// The date lists are spinners: list boxes one item high, whose value is their
// first visible item. The Windows target gives them what the system's list box
// lacks for that use.
#pragma once

#include <windows.h>

namespace win16 {

bool isSpinner(HWND window);

// The dialog manager turns a control's WS_BORDER into a two-pixel sunken edge;
// beside a scroll bar that leaves a list 21 dialog units wide too narrow for
// its two digits. Gives the spinner back the one-pixel border its template asks
// for, one item high.
void restoreBorder(HWND spinner);

// Where the screen's scroll bars grow with its dpi faster than the dialog's
// font (a bitmap face has only some sizes), the list left beside the bar can
// be too narrow for its widest item: widens the spinner by what is missing,
// half to each side, so that every value shows whole.
void fitWidestItem(HWND spinner);

// A key on the focused spinner steps its value, as on our own layer: Up and
// Down one item, Page Up and Page Down one page, Home and End the first and the
// last; Left and Right do nothing. False for any other key. The system's list
// box would move its highlight instead, which is not the value.
bool spinnerKey(HWND spinner, WPARAM key);

// The focus rectangle on the value: the list draws it round its caret item,
// which the keys above do not move and which may be out of sight.
void markValue(HWND spinner);

// A typed character makes the next item that starts with it the value.
void spinnerCharacter(HWND spinner, char character);

}  // namespace win16
