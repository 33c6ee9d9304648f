// The chiselled grey look that the library's classes share: a light-grey face,
// edges lit from the upper left.
#pragma once

#include <windows.h>

namespace bwcc {

inline constexpr COLORREF kFace = RGB(192, 192, 192);
inline constexpr COLORREF kShadow = RGB(128, 128, 128);
inline constexpr COLORREF kLight = RGB(255, 255, 255);
inline constexpr COLORREF kFrame = RGB(0, 0, 0);

// One brush of the face colour for every window of the library, made on load.
HBRUSH faceBrush();
void makeBrushes();
void freeBrushes();

// `width` lines inside `box`: `upperLeft` along the top and left, `lowerRight`
// along the bottom and right.
void drawEdge(HDC dc, RECT box, COLORREF upperLeft, COLORREF lowerRight, int width);
void drawLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour);

}  // namespace bwcc
