// SPDX-License-Identifier: MIT
// The About box, "DIALOG_2", run modally over the main dialog.
#pragma once

#include <cstdint>

#include "platform/windowing/windows.h"

// 1 when its button closed the box, 0 when Close did or the box could not be made.
int16_t fnDIALOG_2(HWND hParentWnd);
BOOL CALLBACK FNDIALOG_2DLGPROC(HWND hDlg, UINT wMessage, WPARAM wParam, LPARAM lParam);
