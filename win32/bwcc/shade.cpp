// BorShade: style 1 a recessed group panel, 2 a horizontal and 3 a vertical
// dividing line. It draws only its edges, so the dialog's face and the controls
// it surrounds show through, and clicks pass to what lies beneath. It disables
// itself, so that the arrow keys, which walk every enabled control of a group,
// never put the focus on a line.
#include "chisel.h"
#include "classes.h"

namespace bwcc {

namespace {

constexpr LONG kGroup = 1;
constexpr LONG kHorizontal = 2;
constexpr LONG kVertical = 3;

void paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT box;
  GetClientRect(window, &box);
  switch (GetWindowLongA(window, GWL_STYLE) & 0xF) {
    case kHorizontal:
      drawLine(dc, box.left, box.top, box.right, box.top, kShadow);
      drawLine(dc, box.left, box.top + 1, box.right, box.top + 1, kLight);
      break;
    case kVertical:
      drawLine(dc, box.left, box.top, box.left, box.bottom, kShadow);
      drawLine(dc, box.left + 1, box.top, box.left + 1, box.bottom, kLight);
      break;
    case kGroup:
    default:
      drawEdge(dc, box, kShadow, kLight, 1);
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
