// Single-line edit fields ("EDIT"): a caret, the editing keys, a selection,
// printable characters only. Without ES_AUTOHSCROLL the text cannot grow past
// the visible width (the field's inner width, as the screen measures text).
#include <algorithm>
#include <cctype>

#include "platform/windowing/controls.h"

namespace platform::detail {

namespace {

struct EditData : ControlData {
  int caret = 0;
  int anchor = 0;  // the other end of the selection (== caret: none)
  int scroll = 0;  // first visible character (ES_AUTOHSCROLL only)
  int limit = 0x7FFE;
};

DeviceUnits units() { return state().screen().units(); }

int innerWidth(HWND h) { return std::max(1, get(h).rect.w - 2 * units().editMargin); }

int measured(std::string_view ansi) { return textWidth(units(), ansiToUtf8(ansi)); }

// Whether `text` may stand in the field: within the limit and, unless it
// scrolls, within the visible width.
bool fits(HWND h, const std::string& text) {
  if (static_cast<int>(text.size()) > dataOf<EditData>(h).limit) return false;
  return (get(h).style & ES_AUTOHSCROLL) != 0 || measured(text) <= innerWidth(h);
}

int length(HWND h) { return static_cast<int>(get(h).text.size()); }

// The characters from `from` on that fit in the visible width.
int visibleCount(HWND h, int from) {
  const std::string& text = get(h).text;
  int n = 0;
  while (from + n < length(h) &&
         measured(std::string_view(text).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(n + 1))) <=
             innerWidth(h)) {
    ++n;
  }
  return n;
}

void clampCaret(HWND h) {
  EditData& d = dataOf<EditData>(h);
  d.caret = std::clamp(d.caret, 0, length(h));
  d.anchor = std::clamp(d.anchor, 0, length(h));
  if ((get(h).style & ES_AUTOHSCROLL) != 0) {
    // The caret stays inside the field, with a unit of room for itself.
    if (d.caret < d.scroll) d.scroll = d.caret;
    const std::string& text = get(h).text;
    auto before = [&] {
      return measured(std::string_view(text).substr(static_cast<std::size_t>(d.scroll),
                                                    static_cast<std::size_t>(d.caret - d.scroll)));
    };
    while (d.scroll < d.caret && before() > innerWidth(h) - 1) ++d.scroll;
    d.scroll = std::clamp(d.scroll, 0, std::max(0, length(h)));
  } else {
    d.scroll = 0;
  }
}

bool deleteSelection(HWND h) {
  EditData& d = dataOf<EditData>(h);
  if (d.caret == d.anchor) return false;
  const int from = std::min(d.caret, d.anchor);
  const int to = std::max(d.caret, d.anchor);
  get(h).text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  d.caret = d.anchor = from;
  return true;
}

void changed(HWND h) {
  clampCaret(h);
  notifyParent(h, EN_CHANGE);
}

void typeChar(HWND h, char ch) {
  Window& w = get(h);
  if ((w.style & ES_READONLY) != 0) return;
  if ((w.style & ES_UPPERCASE) != 0) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if ((w.style & ES_LOWERCASE) != 0) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EditData& d = dataOf<EditData>(h);
  std::string after = w.text;
  const int from = std::min(d.caret, d.anchor);
  after.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(std::abs(d.caret - d.anchor)));
  after.insert(static_cast<std::size_t>(from), 1, ch);
  if (!fits(h, after)) {
    beep();
    notifyParent(h, EN_MAXTEXT);
    return;
  }
  deleteSelection(h);
  w.text.insert(static_cast<std::size_t>(d.caret), 1, ch);
  d.anchor = ++d.caret;
  changed(h);
}

void key(HWND h, int vk) {
  EditData& d = dataOf<EditData>(h);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  auto move = [&](int to) {
    d.caret = to;
    if (!shift) d.anchor = to;
    clampCaret(h);
  };
  switch (vk) {
    case VK_LEFT:
      if (!shift && d.caret != d.anchor) {
        move(std::min(d.caret, d.anchor));
      } else {
        move(d.caret - 1);
      }
      break;
    case VK_RIGHT:
      if (!shift && d.caret != d.anchor) {
        move(std::max(d.caret, d.anchor));
      } else {
        move(d.caret + 1);
      }
      break;
    case VK_HOME:
      move(0);
      break;
    case VK_END:
      move(length(h));
      break;
    case VK_DELETE:
      if ((get(h).style & ES_READONLY) != 0) break;
      if (deleteSelection(h)) {
        changed(h);
      } else if (d.caret < length(h)) {
        get(h).text.erase(static_cast<std::size_t>(d.caret), 1);
        changed(h);
      }
      break;
    default:
      break;
  }
}

LRESULT editProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      get(h).data = std::make_unique<EditData>();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
      DefWindowProc(h, msg, wParam, lParam);
      EditData& d = dataOf<EditData>(h);
      d.caret = d.anchor = d.scroll = 0;
      changed(h);
      return TRUE;
    }
    case WM_CHAR: {
      const auto ch = static_cast<unsigned char>(wParam);
      if (ch == 8) {
        if ((get(h).style & ES_READONLY) != 0) return 0;
        EditData& d = dataOf<EditData>(h);
        if (deleteSelection(h)) {
          changed(h);
        } else if (d.caret > 0) {
          get(h).text.erase(static_cast<std::size_t>(--d.caret), 1);
          d.anchor = d.caret;
          changed(h);
        }
      } else if (ch >= 0x20 && ch < 0x7F) {
        typeChar(h, static_cast<char>(ch));
      }
      return 0;
    }
    case WM_KEYDOWN:
      key(h, wParam);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(h);
      if (find(h) == nullptr) return 0;
      EditData& d = dataOf<EditData>(h);
      const int x = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))) - units().editMargin;
      const std::string shown = get(h).text.substr(std::min(get(h).text.size(), static_cast<std::size_t>(d.scroll)));
      d.caret = d.anchor = d.scroll + textIndexAt(units(), ansiToUtf8(shown), x);
      clampCaret(h);
      return 0;
    }
    case WM_SETFOCUS:
      notifyParent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(h, EN_KILLFOCUS);
      return 0;
    case EM_GETSEL: {
      const EditData& d = dataOf<EditData>(h);
      return MAKELONG(static_cast<WORD>(std::min(d.caret, d.anchor)), static_cast<WORD>(std::max(d.caret, d.anchor)));
    }
    case EM_SETSEL: {
      EditData& d = dataOf<EditData>(h);
      const int from = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
      const int to = static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)));
      d.anchor = from < 0 ? length(h) : from;
      d.caret = to < 0 ? length(h) : to;
      clampCaret(h);
      return TRUE;
    }
    case EM_LIMITTEXT:
      dataOf<EditData>(h).limit = wParam == 0 ? 0xFFFF : wParam;
      return 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

void paintEdit(HWND h, PaintContext& ctx) {
  const Window& w = get(h);
  const EditData& d = dataOf<EditData>(h);
  std::string visible = w.text.substr(std::min(w.text.size(), static_cast<std::size_t>(d.scroll)),
                                      static_cast<std::size_t>(visibleCount(h, d.scroll)));
  if ((w.style & ES_PASSWORD) != 0) visible.assign(visible.size(), '*');
  EditLook look;
  look.focused = ctx.focused;
  look.enabled = (w.style & WS_DISABLED) == 0;
  look.selStart = std::min(d.caret, d.anchor) - d.scroll;
  look.selEnd = std::max(d.caret, d.anchor) - d.scroll;
  ctx.painter.edit(ctx.rect, ansiToUtf8(visible), look);
  if (ctx.focused) {
    const int before = std::clamp(d.caret - d.scroll, 0, static_cast<int>(visible.size()));
    const int x = ctx.rect.x + units().editMargin + measured(std::string_view(visible).substr(0, static_cast<std::size_t>(before)));
    ctx.painter.caret(x, ctx.rect.y + (ctx.rect.h - units().lineHeight) / 2);
  }
}

}  // namespace

WindowClass editClass() {
  WindowClass c;
  c.name = "EDIT";
  c.proc = editProc;
  c.paint = paintEdit;
  return c;
}

}  // namespace platform::detail
