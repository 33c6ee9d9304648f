// SPDX-License-Identifier: MIT
// The chiselled grey look that the library's classes share: a light-grey face,
// edges lit from the upper left.
#pragma once

#include <windows.h>

#include "platform/common/look.h"

namespace bwcc {

constexpr COLORREF colour(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

inline constexpr COLORREF kFace = colour(look::kFace);
inline constexpr COLORREF kShadow = colour(look::kShadow);
inline constexpr COLORREF kLight = colour(look::kLight);
inline constexpr COLORREF kFrame = colour(look::kFrame);

// One brush of the face colour for every window of the library, made on load.
HBRUSH faceBrush();
void makeBrushes();
void freeBrushes();

// Lines inside `box`: `upperLeftWidth` of `upperLeft` along the top and left,
// `lowerRightWidth` of `lowerRight` along the bottom and right.
void drawEdge(HDC dc, RECT box, COLORREF upperLeft, int upperLeftWidth, COLORREF lowerRight,
              int lowerRightWidth);
void drawLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour);

}  // namespace bwcc
