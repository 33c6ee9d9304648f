// Single-line edit fields ("EDIT"): a caret, the editing keys, a selection,
// printable characters only. Without ES_AUTOHSCROLL the text cannot grow past
// the visible width (the field's inner width in cells).
#include <algorithm>
#include <cctype>

#include "platform/controls.h"

namespace platform::detail {

namespace {

// State of one field, made at WM_CREATE. Positions are byte offsets into the window's text, one
// byte a character; the selection runs from the smaller of caret and anchor up to, not including,
// the larger. Code that moves them or changes the text calls clampCaret afterwards to bring them
// back into range.
struct EditData : ControlData {
  int caret = 0;
  int anchor = 0;  // the other end of the selection (== caret: none)
  int scroll = 0;  // first visible character (ES_AUTOHSCROLL only)
  int limit = 0x7FFE;
};

// One cell is left out at each side; a very narrow field still counts as one cell wide.
int innerWidth(HWND h) { return std::max(1, get(h).rect.w - 2); }

int capacity(HWND h) {
  const int limit = dataOf<EditData>(h).limit;
  if ((get(h).style & ES_AUTOHSCROLL) != 0) return limit;
  return std::min(limit, innerWidth(h));
}

int length(HWND h) { return static_cast<int>(get(h).text.size()); }

// Brings caret and anchor into the text, then scrolls just far enough to show the caret. The caret
// needs a cell of its own even at the end of the text: with width 10 and scroll 0, caret 10 moves
// scroll to 1.
void clampCaret(HWND h) {
  EditData& d = dataOf<EditData>(h);
  d.caret = std::clamp(d.caret, 0, length(h));
  d.anchor = std::clamp(d.anchor, 0, length(h));
  if ((get(h).style & ES_AUTOHSCROLL) != 0) {
    const int width = innerWidth(h);
    if (d.caret < d.scroll) d.scroll = d.caret;
    if (d.caret > d.scroll + width - 1) d.scroll = d.caret - width + 1;
    d.scroll = std::clamp(d.scroll, 0, std::max(0, length(h)));
  } else {
    d.scroll = 0;
  }
}

// Returns whether there was anything to delete and does not notify the parent, so that typing over
// a selection sends a single EN_CHANGE.
bool deleteSelection(HWND h) {
  EditData& d = dataOf<EditData>(h);
  if (d.caret == d.anchor) return false;
  const int from = std::min(d.caret, d.anchor);
  const int to = std::max(d.caret, d.anchor);
  get(h).text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  d.caret = d.anchor = from;
  return true;
}

// Clamps first, so that the parent's handler finds the field consistent. Callers do this last and
// touch no field state afterwards.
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
  const int selected = std::abs(d.caret - d.anchor);
  // The selection counts as already gone: a full field of 10 refuses a character, but with 3
  // selected it needs only 8. Testing before the deletion leaves the selection intact on refusal.
  if (length(h) - selected + 1 > capacity(h)) {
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
  // With Shift the anchor stays and the selection grows or shrinks; without it the selection
  // collapses. `to` may be one step outside the text, as clampCaret corrects it.
  auto move = [&](int to) {
    d.caret = to;
    if (!shift) d.anchor = to;
    clampCaret(h);
  };
  switch (vk) {
    case VK_LEFT:
      // Without Shift, an arrow first drops the selection at its edge: caret 5 and anchor 2 go to
      // 2 on the left arrow, to 5 on the right.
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
      // Old positions mean nothing in the new text. The parent gets EN_CHANGE here as well, so a
      // handler that sets this field's text triggers itself again.
      d.caret = d.anchor = d.scroll = 0;
      changed(h);
      return TRUE;
    }
    case WM_CHAR: {
      const auto ch = static_cast<unsigned char>(wParam);
      if (ch == 8) {
        // Read-only is tested here because a backspace does not pass through typeChar.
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
      // Handlers run by the focus change may destroy this window, so it is looked up again before
      // its data is used.
      if (find(h) == nullptr) return 0;
      EditData& d = dataOf<EditData>(h);
      // Takes off the left border cell and adds the scroll: column 4 with scroll 3 is character 6.
      // The signed cast keeps a position left of the field negative, and a click past the text
      // ends at its end.
      d.caret = d.anchor = d.scroll + std::max(0, static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))) - 1);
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
      // The smaller position is in the low word, whichever way the selection was made.
      return MAKELONG(static_cast<WORD>(std::min(d.caret, d.anchor)), static_cast<WORD>(std::max(d.caret, d.anchor)));
    }
    case EM_SETSEL: {
      EditData& d = dataOf<EditData>(h);
      const int from = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
      const int to = static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)));
      // A negative position means the end of the text, so 0 and -1 select everything with the
      // caret at the end.
      d.anchor = from < 0 ? length(h) : from;
      d.caret = to < 0 ? length(h) : to;
      clampCaret(h);
      return TRUE;
    }
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. Text already longer is not cut; the limit is tested only
      // when a character is typed.
      dataOf<EditData>(h).limit = wParam == 0 ? 0xFFFF : wParam;
      return 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

void paintEdit(HWND h, PaintContext& ctx) {
  const Window& w = get(h);
  const EditData& d = dataOf<EditData>(h);
  const int width = std::max(1, ctx.rect.w - 2);
  // The start is held to the text's size because substr throws beyond it.
  std::string visible = w.text.substr(std::min(w.text.size(), static_cast<std::size_t>(d.scroll)),
                                      static_cast<std::size_t>(width));
  // One star a character, so that caret and selection positions still fit.
  if ((w.style & ES_PASSWORD) != 0) visible.assign(visible.size(), '*');
  EditLook look;
  look.focused = ctx.focused;
  look.enabled = (w.style & WS_DISABLED) == 0;
  // Relative to the first visible character, so either end may lie outside the visible part:
  // selection 2 to 8 with scroll 5 gives -3 and 3.
  look.selStart = std::min(d.caret, d.anchor) - d.scroll;
  look.selEnd = std::max(d.caret, d.anchor) - d.scroll;
  ctx.painter.edit(ctx.rect, ansiToUtf8(visible), look);
  if (ctx.focused) ctx.painter.caret(ctx.rect.x + kEditMargin + std::clamp(d.caret - d.scroll, 0, width), ctx.rect.y);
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
