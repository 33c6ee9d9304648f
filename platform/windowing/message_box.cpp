// SPDX-License-Identifier: MIT
// MessageBox: an ordinary modal dialog, built on the fly from a template, with
// its own procedure. The screen may answer it at once (scripted screens do).
#include <algorithm>

#include "platform/windowing/state.h"

namespace platform::detail {

namespace {

struct ButtonSpec {
  int id;
  const char* text;
};

std::vector<ButtonSpec> buttonsOf(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

int defaultButton(UINT style) {
  const std::vector<ButtonSpec> b = buttonsOf(style);
  const std::size_t n = ((style & MB_DEFMASK) >> 8);
  return b[n < b.size() ? n : 0].id;
}

const char* iconOf(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return "ICON_HAND";
    case MB_ICONQUESTION: return "ICON_QUESTION";
    case MB_ICONEXCLAMATION: return "ICON_EXCLAMATION";
    case MB_ICONASTERISK: return "ICON_ASTERISK";
    default: return nullptr;
  }
}

bool hasButton(UINT style, int id) {
  for (const ButtonSpec& b : buttonsOf(style)) {
    if (b.id == id) return true;
  }
  return false;
}

// The box's style comes with WM_INITDIALOG and stays with the box.
BOOL messageBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      get(h).user = lParam;
      return TRUE;  // the focus goes to the default button, the only tab stop
    case WM_COMMAND: {
      const auto style = static_cast<UINT>(get(h).user);
      int id = wParam;
      if (id == IDCANCEL && !hasButton(style, IDCANCEL)) {
        if ((style & MB_TYPEMASK) != MB_OK) return TRUE;  // Esc means nothing here
        id = IDOK;
      }
      if (hasButton(style, id)) EndDialog(h, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The box is laid out in device units, in steps of the screen's average
// character and line (a cell each on a terminal), then turned into a template.
DialogTemplate buildTemplate(LPCSTR text, LPCSTR caption, UINT style) {
  const Screen& scr = state().screen();
  const DeviceUnits units = scr.units();
  auto du = [&](int x) { return toDialogX(units, x); };
  auto duRows = [&](int y) { return toDialogY(units, y); };
  const int em = std::max(1, textWidth(units, "0"));
  const int line = units.lineHeight;
  const char* icon = iconOf(style);
  const int iconW = icon != nullptr ? units.iconWidth + 2 * em : 0;  // the icon and a gap
  const std::vector<ButtonSpec> buttons = buttonsOf(style);
  const int buttonW = 10 * em;
  const int buttonsW = static_cast<int>(buttons.size()) * (buttonW + 2 * em) - 2 * em;
  const int maxText = std::max(20 * em, std::min(56 * em, scr.width() - 6 * em - iconW));

  const std::vector<std::string> lines = wrapText(text, maxText, true, units);
  int textW = 0;
  for (const std::string& l : lines) textW = std::max(textW, textWidth(units, ansiToUtf8(l)));
  const int textH = std::max(1, static_cast<int>(lines.size())) * line;
  const int captionW = textWidth(units, ansiToUtf8(caption)) + 8 * em;
  // The text's control gets a character's room to spare, so that rounding to
  // dialog units and back cannot make its lines wrap again.
  const int clientW = std::max({2 * em + iconW + textW + 2 * em, buttonsW + 4 * em, captionW});
  const int bodyH = std::max(textH, icon != nullptr ? units.iconHeight : line);
  const int clientH = line + bodyH + line + units.buttonHeight + line;  // margin, body, gap, buttons, margin
  const Insets& f = units.frame;

  DialogTemplate t;
  t.caption = caption;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
            ((style & MB_SYSTEMMODAL) != 0 ? DS_SYSMODAL : 0);
  t.cx = static_cast<int16_t>(du(clientW));
  t.cy = static_cast<int16_t>(duRows(clientH));
  t.x = static_cast<int16_t>(du(std::max(0, (scr.width() - clientW - f.left - f.right) / 2)));
  t.y = static_cast<int16_t>(duRows(std::max(0, (scr.height() - clientH - f.top - f.bottom) / 2)));
  if (icon != nullptr) {
    t.controls.push_back({-1, "STATIC", icon, static_cast<int16_t>(du(2 * em)), static_cast<int16_t>(duRows(line)),
                          static_cast<int16_t>(du(units.iconWidth)), static_cast<int16_t>(duRows(units.iconHeight)),
                          WS_VISIBLE | SS_ICON});
  }
  const int textTop = line + (bodyH - textH) / 2;
  t.controls.push_back({-1, "STATIC", text, static_cast<int16_t>(du(2 * em + iconW)), static_cast<int16_t>(duRows(textTop)),
                        static_cast<int16_t>(du(textW + em - 1)), static_cast<int16_t>(duRows(textH)),
                        WS_VISIBLE | SS_LEFT | SS_NOPREFIX});
  const int def = defaultButton(style);
  int x = (clientW - buttonsW) / 2;
  for (const ButtonSpec& b : buttons) {
    const DWORD bs = WS_VISIBLE | (b.id == def ? WS_TABSTOP | BS_DEFPUSHBUTTON : WS_TABSTOP | BS_PUSHBUTTON);
    t.controls.push_back({static_cast<int16_t>(b.id), "BUTTON", b.text, static_cast<int16_t>(du(x)),
                          static_cast<int16_t>(duRows(line + bodyH + line)), static_cast<int16_t>(du(buttonW)),
                          static_cast<int16_t>(duRows(units.buttonHeight)), bs});
    x += buttonW + 2 * em;
  }
  // The default button first among the tab stops, so that it takes the focus.
  auto first = std::find_if(t.controls.begin(), t.controls.end(),
                            [&](const ControlTemplate& c) { return c.id == def && c.className == "BUTTON"; });
  std::rotate(t.controls.begin() + (icon != nullptr ? 2 : 1), first, first + 1);
  return t;
}

}  // namespace

}  // namespace platform::detail

using namespace platform::detail;

int MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  State& s = state();
  const DialogTemplate t = buildTemplate(lpText != nullptr ? lpText : "", lpCaption != nullptr ? lpCaption : "Error", uType);
  const HWND owner = topLevelOf(hWndParent);
  const HWND h = createDialogFromTemplate(systemInstance(), t, "", owner, messageBoxProc, uType);
  if (h == 0) return 0;
  std::vector<HWND> disable;
  if (owner != 0) disable.push_back(owner);
  if (owner == 0 && (uType & (MB_SYSTEMMODAL | MB_TASKMODAL)) != 0) {
    for (HWND w : s.zorder) {
      if (w != h) disable.push_back(w);
    }
  }
  return runModal(h, disable);
}
