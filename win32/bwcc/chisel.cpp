// SPDX-License-Identifier: MIT
#include "chisel.h"

#include <algorithm>

namespace bwcc {

namespace {

HBRUSH face = nullptr;

}  // namespace

HBRUSH faceBrush() { return face; }

void makeBrushes() {
  if (face == nullptr) face = CreateSolidBrush(kFace);
}

void freeBrushes() {
  if (face != nullptr) DeleteObject(face);
  face = nullptr;
}

void drawLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Ring by ring from the outside; the lower and right lines go over the corners
// the upper and left ones share with them.
void drawEdge(HDC dc, RECT box, COLORREF upperLeft, int upperLeftWidth, COLORREF lowerRight,
              int lowerRightWidth) {
  for (int i = 0; i < std::max(upperLeftWidth, lowerRightWidth); ++i) {
    const int l = box.left + i;
    const int t = box.top + i;
    const int r = box.right - 1 - i;
    const int b = box.bottom - 1 - i;
    if (r <= l || b <= t) return;
    if (i < upperLeftWidth) {
      drawLine(dc, l, t, r, t, upperLeft);
      drawLine(dc, l, t, l, b, upperLeft);
    }
    if (i < lowerRightWidth) {
      drawLine(dc, l, b, r + 1, b, lowerRight);
      drawLine(dc, r, t, r, b, lowerRight);
    }
  }
}

}  // namespace bwcc
