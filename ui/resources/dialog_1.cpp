// SPDX-License-Identifier: MIT
#include "ui/resources/resources.h"

namespace {

// Builds the main dialog as plain data: a frame, then a list of controls, each with its number,
// class, text, place, size and style. The style constants share a visible-child base and add what
// each kind of control needs. List order carries meaning: Exit and the year list must stay ahead
// of the shaded controls that reuse their numbers, or a lookup would find the wrong one.
constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;
// BS_PUSHBUTTON is 0, so adding BS_DEFPUSHBUTTON to this style is enough to make Encode the
// default button.
constexpr DWORD kButton = kVisibleChild | WS_TABSTOP | BS_PUSHBUTTON;
// No ES_AUTOHSCROLL: the text cannot grow past what the field shows.
constexpr DWORD kEdit = kVisibleChild | WS_TABSTOP | WS_BORDER | ES_LEFT;
// One item high, unsorted, not a tab stop: a spinner whose top item is its value.
constexpr DWORD kSpinner = kVisibleChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
// WS_GROUP starts a new group at each label, which limits how far the arrow keys move among the
// controls before it.
constexpr DWORD kLabel = kVisibleChild | WS_GROUP | SS_LEFT;
constexpr DWORD kPanel = kVisibleChild | BSS_GROUP;
constexpr DWORD kLine = kVisibleChild | BSS_HDIP;

}  // namespace

// Positions and sizes are in dialog units, a quarter of the font's average character width and an
// eighth of its height. A width of 32 thus spans 8 average characters, and changing the font or
// point size rescales the whole dialog.
DialogTemplate mainDialogTemplate() {
  DialogTemplate t;
  t.className = BORDLG_CLASS;
  t.caption = "ZELTO";
  t.fontName = "MS Sans Serif";
  t.pointSize = 8;
  t.x = 13;
  t.y = 66;
  t.cx = 181;
  t.cy = 150;
  // Created hidden: the shell shows it once it is initialised.
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  // Tab follows this order: Encode, Decode, Exit, code, channel, start, duration, About. An
  // ampersand marks the access key, so "E&xit" answers to Alt+X. Controls numbered -1 are not
  // meant to be looked up.
  t.controls = {
      {IDC_ENCODE, "BUTTON", "&Encode", 9, 74, 32, 15, kButton | BS_DEFPUSHBUTTON},
      {IDC_DECODE, "BUTTON", "&Decode", 44, 74, 32, 15, kButton},
      {IDC_EXIT, "BUTTON", "E&xit", 79, 74, 32, 15, kButton},
      {103, BORSHADE_CLASS, "", 0, 68, 183, 2, kLine},
      {IDC_CODE, "EDIT", "", 80, 5, 69, 12, kEdit},
      {-1, "STATIC", "Rec. Code:", 30, 7, 42, 8, kLabel},
      {105, BORSHADE_CLASS, "", 26, 3, 131, 17, kPanel},
      {-1, "STATIC", "Month:", 7, 30, 25, 9, kLabel},
      {-1, "STATIC", "Day:", 61, 30, 25, 9, kLabel},
      {-1, "STATIC", "Year:", 115, 30, 25, 9, kLabel},
      {IDC_MONTH, "LISTBOX", "", 36, 30, 21, 15, kSpinner},
      {IDC_DAY, "LISTBOX", "", 89, 30, 21, 15, kSpinner},
      {IDC_YEAR, "LISTBOX", "", 144, 30, 21, 15, kSpinner},
      {IDC_CHANNEL, "EDIT", "", 30, 45, 27, 12, kEdit},
      {IDC_START, "EDIT", "", 82, 45, 27, 12, kEdit},
      {IDC_DURATION, "EDIT", "", 146, 45, 27, 12, kEdit},
      {-1, "STATIC", "Duration:", 112, 47, 31, 8, kLabel},
      {-1, "STATIC", "Start:", 61, 47, 18, 8, kLabel},
      {-1, "STATIC", "Ch:", 10, 47, 16, 8, kLabel},
      {108, BORSHADE_CLASS, "", 4, 23, 173, 42, kPanel},
      {-1, "STATIC",
       "To ENCODE:  Enter the Date, Channel, Start Time and Duration, then press Encode.", 6, 97,
       168, 18, kLabel},
      {-1, "STATIC",
       "To DECODE, Enter the recording code and the date it applies to, then press Decode.", 5,
       121, 169, 18, kLabel},
      {112, BORSHADE_CLASS, "", 4, 95, 174, 48, kPanel},
      {IDC_ABOUT, "BUTTON", "About...", 138, 74, 35, 15, kButton},
  };
  return t;
}
