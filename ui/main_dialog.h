// SPDX-License-Identifier: MIT
// The main dialog, "DIALOG_1": the date spinners, the four fields and the buttons.
#pragma once

#include "platform/windowing/windows.h"
#include "ui/today.h"

// The dialog's handle, set when it is initialised and never cleared: the owner of
// the engine's warning boxes and the target of its results.
extern HWND hWndGlobal;
// Today's date as read when the dialog was initialised.
extern CalendarDate d;

BOOL CALLBACK MAINWNDPROC(HWND hWnd, UINT wMessage, WPARAM wParam, LPARAM lParam);
void goEncode(HWND hWnd);
void goDecode(HWND hWnd);
