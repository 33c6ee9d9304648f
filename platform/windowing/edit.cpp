// SPDX-License-Identifier: MIT
// Single-line edit fields ("EDIT"): a caret, the editing keys, a selection by
// keys and mouse, the clipboard and the primary selection, printable characters
// only. Without ES_AUTOHSCROLL the text cannot grow past the visible width (the
// field's inner width, as the screen measures text). One file, a little over
// the usual size: the keys, the mouse, the clipboard and the painting all work
// on the one caret and selection.
#include <algorithm>
#include <cctype>

#include "platform/windowing/controls.h"

namespace platform::detail {

namespace {

// Runs a one-line text field as a window class: editProc turns messages into edits and caret
// moves, and paintEdit draws the result. The text lives in the Window, while the caret, selection
// and scroll position live in this struct, which WM_CREATE makes and the other handlers rely on.
// Edits alter the text first and then call changed(), which brings the positions back into range
// before it tells the parent. Moves that leave the text alone call clampCaret() directly. Text is
// stored as ANSI and converted to UTF-8 for measuring, painting and the clipboard.
struct EditData : ControlData {
  // Caret and anchor are boundaries between characters, from 0 to the text's length inclusive;
  // either may be the smaller one.
  int caret = 0;
  int anchor = 0;  // the other end of the selection (== caret: none)
  int scroll = 0;  // first visible character (ES_AUTOHSCROLL only)
  // Checked by fits() for typed and pasted characters; WM_SETTEXT does not consult it.
  int limit = 0x7FFE;
  bool dragging = false;  // the left button went down in the field and is held
};

DeviceUnits units() { return state().screen().units(); }

// At least 1, even when the margins use up the whole field.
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
  // The whole run is measured again for each added character, so the result follows the screen's
  // measure of the run, not a sum of single widths.
  while (from + n < length(h) &&
         measured(std::string_view(text).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(n + 1))) <=
             innerWidth(h)) {
    ++n;
  }
  return n;
}

void clampCaret(HWND h) {
  EditData& d = dataOf<EditData>(h);
  // Both positions are limited to the text before anything else, because the substr below needs a
  // valid range. Callers count on this and may pass a position one step outside.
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

// Leaves scrolling and the EN_CHANGE notification to the caller, which calls changed() when this
// returns true.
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

char cased(DWORD style, char ch) {
  // The cast to unsigned char is needed because toupper and tolower are undefined for negative
  // values other than EOF.
  if ((style & ES_UPPERCASE) != 0) return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if ((style & ES_LOWERCASE) != 0) return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ch;
}

// The selection replaced by as many of `chars` as the field takes, one by one
// as if typed. False when some were refused; nothing changes when none fit.
bool insertTyped(HWND h, std::string_view chars) {
  Window& w = get(h);
  // A read-only field reports success, so typing or pasting into it neither beeps nor sends
  // EN_MAXTEXT.
  if ((w.style & ES_READONLY) != 0 || chars.empty()) return true;
  EditData& d = dataOf<EditData>(h);
  const int from = std::min(d.caret, d.anchor);
  // Work goes on in a copy with the selection already removed, so the room it frees counts. With
  // limit 5, "abcd" with "cd" selected and "xyzw" pasted, the copy grows to "abxyz", "w" is
  // refused and the result is false.
  std::string after = w.text;
  after.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(std::abs(d.caret - d.anchor)));
  int at = from;
  for (const char ch : chars) {
    after.insert(static_cast<std::size_t>(at), 1, cased(w.style, ch));
    if (!fits(h, after)) {
      after.erase(static_cast<std::size_t>(at), 1);
      break;
    }
    ++at;
  }
  // When no character was taken, the text and the selection stay as they were and no EN_CHANGE is
  // sent.
  if (at > from) {
    w.text = std::move(after);
    d.caret = d.anchor = at;
    changed(h);
  }
  return at - from == static_cast<int>(chars.size());
}

void refused(HWND h) {
  beep();
  notifyParent(h, EN_MAXTEXT);
}

std::string selectedText(HWND h) {
  const EditData& d = dataOf<EditData>(h);
  const int from = std::min(d.caret, d.anchor);
  return get(h).text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(std::abs(d.caret - d.anchor)));
}

Clipboard& clipboard() { return state().screen().clipboard(); }

// Select to copy, where the desktop has a primary selection.
void offerSelection(HWND h) {
  const std::string selected = selectedText(h);
  // An empty selection, as after a plain click, leaves the earlier primary selection in place.
  if (!selected.empty()) clipboard().setText(Selection::Primary, ansiToUtf8(selected));
}

// What a paste types: its first line, printable ASCII as the keyboard types it.
std::string typeable(const std::string& utf8) {
  std::string out;
  for (const char c : utf8) {
    if (c == '\r' || c == '\n') break;
    // Bytes of multi-byte UTF-8 characters fail this test whether char is signed or not. Tabs are
    // dropped too: "a\tb\nc" becomes "ab".
    if (c >= 0x20 && c < 0x7F) out += c;
  }
  return out;
}

void paste(HWND h, Selection from) {
  // A paste that fits only in part keeps what fitted, so the parent gets EN_CHANGE and then
  // EN_MAXTEXT.
  if (!insertTyped(h, typeable(clipboard().text(from)))) refused(h);
}

void copy(HWND h) {
  const std::string selected = selectedText(h);
  if (!selected.empty()) clipboard().setText(Selection::Clipboard, ansiToUtf8(selected));
}

void clear(HWND h) {
  if ((get(h).style & ES_READONLY) == 0 && deleteSelection(h)) changed(h);
}

// The character boundary at a point of the field (x from its left edge).
int indexAt(HWND h, LPARAM at) {
  const EditData& d = dataOf<EditData>(h);
  // The coordinate is read as signed because a captured pointer can be left of the field; a
  // negative x then yields the first visible character.
  const int x = static_cast<int16_t>(LOWORD(static_cast<DWORD>(at))) - units().editMargin;
  const std::string shown = get(h).text.substr(std::min(get(h).text.size(), static_cast<std::size_t>(d.scroll)));
  return d.scroll + textIndexAt(units(), ansiToUtf8(shown), x);
}

// A word runs between blanks; a double click on blanks takes the blanks.
void selectWordAt(HWND h, int i) {
  EditData& d = dataOf<EditData>(h);
  const std::string& text = get(h).text;
  const int n = length(h);
  if (n == 0) return;
  // A click past the end counts as one on the last character, so it selects the last word or run
  // of blanks.
  i = std::clamp(i, 0, n - 1);
  const bool blank = text[static_cast<std::size_t>(i)] == ' ';
  auto same = [&](int k) { return (text[static_cast<std::size_t>(k)] == ' ') == blank; };
  int from = i;
  while (from > 0 && same(from - 1)) --from;
  int to = i;
  while (to < n && same(to)) ++to;
  d.anchor = from;
  d.caret = to;
  clampCaret(h);
}

void key(HWND h, int vk) {
  EditData& d = dataOf<EditData>(h);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  auto move = [&](int to) {
    d.caret = to;
    // With Shift held the anchor stays behind, and the selection stretches to the new caret.
    if (!shift) d.anchor = to;
    clampCaret(h);
  };
  switch (vk) {
    case VK_LEFT:
      // Without Shift, an arrow key first collapses the selection to the side it points to,
      // instead of moving by one.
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
    case VK_INSERT:
      if (GetKeyState(VK_CONTROL) < 0) copy(h);
      if (shift) paste(h, Selection::Clipboard);
      break;
    case VK_DELETE:
      // Tested here because the single-character erase below has no read-only check of its own.
      if ((get(h).style & ES_READONLY) != 0) break;
      if (shift) {
        copy(h);
        // Without a selection, Shift+Delete does nothing: copy() and clear() both ignore an empty
        // one.
        clear(h);
      } else if (deleteSelection(h)) {
        changed(h);
      } else if (d.caret < length(h)) {
        get(h).text.erase(static_cast<std::size_t>(d.caret), 1);
        changed(h);
      }
      break;
    default:
      break;
  }
  if (shift && (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME || vk == VK_END)) offerSelection(h);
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
      } else if (ch == 3) {  // Ctrl+C, Ctrl+V, Ctrl+X
        copy(h);
      } else if (ch == 0x16) {
        paste(h, Selection::Clipboard);
      } else if (ch == 0x18) {
        copy(h);
        clear(h);
      } else if (ch >= 0x20 && ch < 0x7F) {
        const char typed = static_cast<char>(ch);
        if (!insertTyped(h, std::string_view(&typed, 1))) refused(h);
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
      d.caret = indexAt(h, lParam);
      if ((wParam & MK_SHIFT) == 0) d.anchor = d.caret;
      d.dragging = true;
      SetCapture(h);  // the selection follows the pointer beyond the field
      clampCaret(h);
      return 0;
    }
    case WM_MOUSEMOVE: {
      EditData& d = dataOf<EditData>(h);
      if (!d.dragging) return 0;
      d.caret = indexAt(h, lParam);
      clampCaret(h);
      return 0;
    }
    case WM_LBUTTONUP:
      if (dataOf<EditData>(h).dragging) {
        dataOf<EditData>(h).dragging = false;
        if (GetCapture() == h) ReleaseCapture();
        offerSelection(h);
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      selectWordAt(h, indexAt(h, lParam));
      offerSelection(h);
      return 0;
    case WM_MBUTTONDOWN: {
      SetFocus(h);
      if (find(h) == nullptr) return 0;
      EditData& d = dataOf<EditData>(h);
      d.caret = d.anchor = indexAt(h, lParam);
      clampCaret(h);
      paste(h, Selection::Primary);
      return 0;
    }
    case WM_CUT:
      copy(h);
      clear(h);
      return 0;
    case WM_COPY:
      copy(h);
      return 0;
    case WM_PASTE:
      paste(h, Selection::Clipboard);
      return 0;
    case WM_CLEAR:
      clear(h);
      return 0;
    case WM_SETFOCUS:
      notifyParent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (dataOf<EditData>(h).dragging && GetCapture() == h) ReleaseCapture();
      dataOf<EditData>(h).dragging = false;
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
    case EM_REPLACESEL: {
      // As typed: what the field refuses (past its limit, not printable) is dropped.
      if ((get(h).style & ES_READONLY) != 0) return 0;
      const auto* text = static_cast<const char*>(MapSL(lParam));
      const bool removed = deleteSelection(h);
      const int before = length(h);
      const bool all = insertTyped(h, typeable(text != nullptr ? text : ""));
      if (removed && length(h) == before) changed(h);
      if (!all) refused(h);
      return 0;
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
  // Relative to the first visible character and not clamped: scroll 3 with a selection from 1 to 5
  // gives -2 and 2.
  look.selStart = std::min(d.caret, d.anchor) - d.scroll;
  look.selEnd = std::max(d.caret, d.anchor) - d.scroll;
  ctx.painter.edit(ctx.rect, ansiToUtf8(visible), look);
  if (ctx.focused) {
    const int before = std::clamp(d.caret - d.scroll, 0, static_cast<int>(visible.size()));
    // Measured on the string as drawn, so in a password field the caret stands between the stars.
    const int x = ctx.rect.x + units().editMargin + measured(std::string_view(visible).substr(0, static_cast<std::size_t>(before)));
    ctx.painter.caret(x, ctx.rect.y + (ctx.rect.h - units().lineHeight) / 2);
  }
}

}  // namespace

void editSelection(HWND h, int& caret, int& anchor) {
  const EditData& d = dataOf<EditData>(h);
  caret = d.caret;
  anchor = d.anchor;
}

WindowClass editClass() {
  WindowClass c;
  c.name = "EDIT";
  c.proc = editProc;
  c.paint = paintEdit;
  c.doubleClicks = true;  // a double click selects a word
  return c;
}

}  // namespace platform::detail
