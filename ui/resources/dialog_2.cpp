// SPDX-License-Identifier: MIT
#include "ui/resources/resources.h"

namespace {

// Describes the About box as data: a frame, static texts, the icon, two shaded panels and one
// button. The button is the sole tab stop. Unlike the main dialog, the frame has WS_VISIBLE, so
// the box appears without a separate ShowWindow call.
constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kVisibleChild | WS_GROUP | SS_LEFT;
constexpr DWORD kPanel = kVisibleChild | BSS_GROUP;

}  // namespace

DialogTemplate aboutDialogTemplate() {
  DialogTemplate t;
  t.className = BORDLG_CLASS;
  t.caption = "About";
  t.fontName = "MS Sans Serif";
  t.pointSize = 8;
  t.x = 59;
  t.y = 35;
  t.cx = 144;
  t.cy = 142;
  t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  // For the SS_ICON control the text is a resource name, not a caption, so "ICON_1" must match the
  // name under which programResources adds the icon.
  t.controls = {
      {-1, "STATIC", "ZELTO", 35, 8, 74, 8, kLabel},
      {-1, "STATIC", "Version 1.0", 52, 18, 39, 8, kLabel},
      {101, BORSHADE_CLASS, "", 27, 5, 89, 25, kPanel},
      {-1, "STATIC", "ICON_1", 63, 35, 18, 20, kVisibleChild | SS_ICON},
      {-1, "STATIC", "I am, of course, not stupid enough to put my name in an About box...", 13,
       82, 117, 18, kLabel},
      {-1, "STATIC", "The Algorithm this is based on is owned by a third party.  Therefore,", 13,
       65, 117, 18, kLabel},
      {102, BORSHADE_CLASS, "", 9, 63, 125, 40, kPanel},
      {IDC_ABOUT_CLOSE, BORBTN_CLASS, "Button", 54, 111, 36, 24,
       kVisibleChild | WS_TABSTOP | BS_PUSHBUTTON},
  };
  return t;
}
