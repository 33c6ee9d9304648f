// SPDX-License-Identifier: MIT
// The window classes of bwcc.dll, registered while the library is loaded.
#pragma once

#include <windows.h>
#include <oleacc.h>

namespace bwcc {

LRESULT CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK shadeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// WM_GETOBJECT's answer: the accessible object of the window's client area,
// in `role` (ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_DIALOG).
LRESULT accessibleObject(HWND window, WPARAM wParam, LPARAM lParam, long role);

// Extra bytes of a BorBtn: its font and its state bits.
inline constexpr int kButtonFont = 0;
inline constexpr int kButtonState = sizeof(LONG_PTR);
inline constexpr int kButtonExtra = 2 * sizeof(LONG_PTR);

}  // namespace bwcc
