// SPDX-License-Identifier: MIT
// BorShade: a recessed group panel (BSS_GROUP), a horizontal (BSS_HDIP) or a
// vertical (BSS_VDIP) dividing line. It draws only its edges, so the dialog's face and the controls
// it surrounds show through, and clicks pass to what lies beneath. It disables
// itself, so that the arrow keys, which walk every enabled control of a group,
// never put the focus on a line.
#include "chisel.h"
#include "classes.h"
#include "platform/common/control_library.h"

namespace bwcc {

namespace {

void paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT box;
  GetClientRect(window, &box);
  // A dividing line: the first half of its width in shadow, the rest lit.
  constexpr int kShadowPart = look::kDividingLine / 2;
  switch (static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE)) & BSS_TYPE_MASK) {
    case BSS_HDIP:
      for (int i = 0; i < look::kDividingLine; ++i)
        drawLine(dc, box.left, box.top + i, box.right, box.top + i, i < kShadowPart ? kShadow : kLight);
      break;
    case BSS_VDIP:
      for (int i = 0; i < look::kDividingLine; ++i)
        drawLine(dc, box.left + i, box.top, box.left + i, box.bottom, i < kShadowPart ? kShadow : kLight);
      break;
    case BSS_GROUP:
    default:
      drawEdge(dc, box, kShadow, look::kPanelEdge, kLight, look::kPanelEdge);
      break;
  }
  EndPaint(window, &ps);
}

}  // namespace

LRESULT CALLBACK shadeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_CREATE:
      SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | WS_DISABLED);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace bwcc
