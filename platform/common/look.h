// SPDX-License-Identifier: MIT
// The grey 3D look of the control library's windows, as the pixel painter and
// bwcc.dll draw it and the web page styles it: a light-grey face lit from the
// upper left. Colours are 0xRRGGBB from the standard palette; sizes in pixels.
#pragma once

#include "palette.h"

namespace look {

inline constexpr uint32_t kFace = platform::color::kLightGrey;
inline constexpr uint32_t kShadow = platform::color::kDarkGrey;
inline constexpr uint32_t kLight = platform::color::kWhite;
inline constexpr uint32_t kFrame = platform::color::kBlack;  // outlines and text

// A push button: a black outline (the default button's thicker), inside it a lit
// top and left and a shadowed bottom and right; pressed, only a shadow along the
// top and left, and the label one pixel down and right.
inline constexpr int kButtonOutline = 1;
inline constexpr int kDefaultButtonOutline = 2;
inline constexpr int kButtonLight = 1;
inline constexpr int kButtonShadow = 2;
inline constexpr int kPressedShadow = 1;
inline constexpr int kPressedShift = 1;

// A panel's edge (shadow along the top and left, light along the bottom and
// right), and a dividing line: a shadow line beside a light one.
inline constexpr int kPanelEdge = 1;
inline constexpr int kDividingLine = 2;

}  // namespace look
