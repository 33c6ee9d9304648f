// SPDX-License-Identifier: MIT
// The program's resources, "DIALOG_1", "DIALOG_2" and "ICON_1", as data, and the
// control numbers that the templates and the dialog procedures share.
#pragma once

#include "platform/windowing/resources.h"

// Main dialog, "DIALOG_1". The panels 105 and 112 are never looked up; two more
// panels reuse 103 and 108, where a lookup finds the control that comes first.
inline constexpr int IDC_ENCODE = 101;
inline constexpr int IDC_DECODE = 102;
inline constexpr int IDC_EXIT = 103;
inline constexpr int IDC_CODE = 104;
inline constexpr int IDC_MONTH = 106;
inline constexpr int IDC_DAY = 107;
inline constexpr int IDC_YEAR = 108;
inline constexpr int IDC_CHANNEL = 109;
inline constexpr int IDC_START = 110;
inline constexpr int IDC_DURATION = 111;
inline constexpr int IDC_ABOUT = 113;

// About box, "DIALOG_2": its one button.
inline constexpr int IDC_ABOUT_CLOSE = 5;

DialogTemplate mainDialogTemplate();   // "DIALOG_1"
DialogTemplate aboutDialogTemplate();  // "DIALOG_2"
IconResource programIcon();            // "ICON_1"

// All three, by name.
ResourceTable programResources();
