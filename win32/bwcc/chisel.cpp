#include "chisel.h"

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

void drawEdge(HDC dc, RECT box, COLORREF upperLeft, COLORREF lowerRight, int width) {
  for (int i = 0; i < width; ++i) {
    const int l = box.left + i;
    const int t = box.top + i;
    const int r = box.right - 1 - i;
    const int b = box.bottom - 1 - i;
    if (r <= l || b <= t) return;
    drawLine(dc, l, t, r, t, upperLeft);
    drawLine(dc, l, t, l, b, upperLeft);
    drawLine(dc, l, b, r + 1, b, lowerRight);
    drawLine(dc, r, t, r, b, lowerRight);
  }
}

}  // namespace bwcc
