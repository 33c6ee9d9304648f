// SPDX-License-Identifier: MIT
// The control library "bwcc.dll": the classes that loading it registers and the
// styles of its panels. Plain data without dependencies, read by our window
// system, by bwcc.dll itself, by the resource writer and by the web exporter.
#pragma once

#include <cstdint>

inline constexpr const char* BORDLG_CLASS = "BORDLG";      // the dialog, on the grey face
inline constexpr const char* BORSHADE_CLASS = "BorShade";  // panels and dividing lines
inline constexpr const char* BORBTN_CLASS = "BorBtn";      // the push button
inline constexpr const char* kControlLibraryClasses[] = {BORDLG_CLASS, BORSHADE_CLASS, BORBTN_CLASS};

// BorShade's kind is the low four bits of its style.
inline constexpr uint32_t BSS_TYPE_MASK = 0xF;
inline constexpr uint32_t BSS_GROUP = 1;  // a recessed group box (a panel)
inline constexpr uint32_t BSS_HDIP = 2;   // a horizontal dividing line
inline constexpr uint32_t BSS_VDIP = 3;   // a vertical dividing line
