// SPDX-License-Identifier: MIT
// List boxes ("LISTBOX"). One item high (by its template height) a list is a
// spinner: its value is its top index, its two arrows and the Up/Down keys step
// that index by one, and clicking the item only highlights it.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/windowing/controls.h"

namespace platform::detail {

namespace {

// `top` is the first item shown, and in a spinner the value itself; `selected` is the highlighted
// item, -1 for none. The two move independently, except where a selection is scrolled into view.
struct ListData : ControlData {
  std::vector<std::string> items;
  int top = 0;
  int selected = -1;
  // A spinner's arrow held down: it steps again on its timer while the pointer
  // is over it, as a scroll bar's arrow does.
  SpinnerPart held = SpinnerPart::Item;
  // Follows the pointer while an arrow is held: leaving the arrow pauses the repeat and draws it
  // unpressed, coming back resumes it.
  bool overHeld = false;
};

constexpr UINT kRepeatTimer = 1;
constexpr UINT kRepeatDelay = 400;  // milliseconds to the first repeat
constexpr UINT kRepeatEvery = 60;   // and between repeats

ListData& data(HWND h) { return dataOf<ListData>(h); }
int count(HWND h) { return static_cast<int>(data(h).items.size()); }

DeviceUnits units() { return state().screen().units(); }

int visibleItems(HWND h) {
  // Only whole rows count: a height of 100 with borders of 1 and lines of 16 gives 98 / 16 = 6.
  // The minimum of 1 keeps page steps from becoming zero.
  return isSpinner(h) ? 1 : std::max(1, (get(h).rect.h - 2 * units().border) / units().lineHeight);
}

// A spinner is one item high, whatever its template says.
Rect drawnRect(HWND h, Rect r) {
  // Painting and hit testing both go through this, so the arrows are pressed where they are drawn.
  if (isSpinner(h)) r.h = std::min(r.h, units().lineHeight + 2 * units().border);
  return r;
}

// A list stops when its last page is full: 10 items in 4 rows give 6. A spinner must reach each
// item as its value, so 10 items give 9.
int maxTop(HWND h) { return isSpinner(h) ? std::max(0, count(h) - 1) : std::max(0, count(h) - visibleItems(h)); }

void setTop(HWND h, int top) { data(h).top = std::clamp(top, 0, maxTop(h)); }

void ensureVisible(HWND h, int index) {
  ListData& d = data(h);
  if (index < d.top) setTop(h, index);
  // Scrolls just far enough to make the item the last row: with 4 rows and top 0, index 6 gives
  // top 3, showing 3 to 6.
  if (index >= d.top + visibleItems(h)) setTop(h, index - visibleItems(h) + 1);
}

// An index out of range changes nothing and sends nothing. Selecting the current item again still
// notifies.
void select(HWND h, int index, bool scroll) {
  if (index < 0 || index >= count(h)) return;
  data(h).selected = index;
  if (scroll) ensureVisible(h, index);
  // The notice comes last, when selection and scrolling are settled, because the parent's handler
  // may act on this window.
  if ((get(h).style & LBS_NOTIFY) != 0) notifyParent(h, LBN_SELCHANGE);
}

bool lessNoCase(const std::string& a, const std::string& b) { return upper(a) < upper(b); }

// The search begins after `start` and wraps round, so `start` itself is tried last: with 3 items
// and start 1 the order is 2, 0, 1. Case is ignored; without `exact` a matching beginning is
// enough.
int findItem(HWND h, WPARAM start, const char* text, bool exact) {
  if (text == nullptr) return LB_ERR;
  const int n = count(h);
  const std::string want = upper(text);
  // The cast turns a 16-bit 0xFFFF back into -1, which begins the search at item 0, as does an
  // index out of range.
  int from = static_cast<int16_t>(start);
  if (from < -1 || from >= n) from = -1;
  for (int k = 1; k <= n; ++k) {
    const int i = (from + k) % n;
    const std::string item = upper(data(h).items[static_cast<std::size_t>(i)]);
    if (exact ? item == want : item.compare(0, want.size(), want) == 0) return i;
  }
  return LB_ERR;
}

LRESULT insert(HWND h, int index, const char* text) {
  ListData& d = data(h);
  std::string item = text != nullptr ? text : "";
  if (index < 0 || index > count(h)) index = count(h);
  // Sorting applies only to an item headed for the end; an index inside the list is used as given.
  if ((get(h).style & LBS_SORT) != 0 && index == count(h)) {
    // The upper bound puts an item after those equal to it, so equal items keep the order they
    // were added in.
    index = static_cast<int>(std::upper_bound(d.items.begin(), d.items.end(), item, lessNoCase) - d.items.begin());
  }
  d.items.insert(d.items.begin() + index, std::move(item));
  // Keeps the same item highlighted: with 2 selected, an insertion at 1 makes it 3. A selection of
  // -1 is below any index and stays.
  if (d.selected >= index) ++d.selected;
  return index;
}

// Moves the top index only, never the selection. `setTop` clamps the result, so steps past either
// end need no check here.
void scroll(HWND h, WPARAM code) {
  const int page = visibleItems(h);
  const int top = data(h).top;
  switch (code) {
    case SB_LINEUP: setTop(h, top - 1); break;
    case SB_LINEDOWN: setTop(h, top + 1); break;
    case SB_PAGEUP: setTop(h, top - page); break;
    case SB_PAGEDOWN: setTop(h, top + page); break;
    case SB_TOP: setTop(h, 0); break;
    case SB_BOTTOM: setTop(h, maxTop(h)); break;
    default: break;
  }
}

void keyDown(HWND h, int vk) {
  // An empty list would give the clamp at the end the range 0 to -1, which `std::clamp` does not
  // allow.
  if (count(h) == 0) return;
  if (isSpinner(h)) {  // keys step the value: the top index
    switch (vk) {
      case VK_UP: scroll(h, SB_LINEUP); break;
      case VK_DOWN: scroll(h, SB_LINEDOWN); break;
      // A spinner's page is one item, so the page keys step it just as the arrows do.
      case VK_PRIOR: scroll(h, SB_PAGEUP); break;
      case VK_NEXT: scroll(h, SB_PAGEDOWN); break;
      case VK_HOME: scroll(h, SB_TOP); break;
      case VK_END: scroll(h, SB_BOTTOM); break;
      default: break;
    }
    return;
  }
  const int sel = data(h).selected < 0 ? data(h).top : data(h).selected;
  const int page = visibleItems(h);
  int to = sel;
  switch (vk) {
    case VK_UP: to = sel - 1; break;
    // With nothing selected, the first Down picks the top visible item instead of skipping it.
    case VK_DOWN: to = data(h).selected < 0 ? sel : sel + 1; break;
    case VK_PRIOR: to = sel - page + 1; break;
    // One less than a page: with 4 rows and item 0 selected it goes to 3, the last visible row,
    // and then to 6.
    case VK_NEXT: to = sel + page - 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count(h) - 1; break;
    default: return;
  }
  // At either end the clamp selects the same item again, and the parent is still notified.
  select(h, std::clamp(to, 0, count(h) - 1), true);
}

// Typing a character goes to the next item that starts with it.
void typeAhead(HWND h, char ch) {
  const int n = count(h);
  if (n == 0 || !std::isprint(static_cast<unsigned char>(ch))) return;
  const int from = isSpinner(h) ? data(h).top : data(h).selected;
  const char want = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (int k = 1; k <= n; ++k) {
    // Starts after the current item, so repeating a letter walks through the items that begin with
    // it and wraps round. With nothing selected it starts at item 0.
    const int i = ((from < 0 ? -1 : from) + k) % n;
    const std::string& item = data(h).items[static_cast<std::size_t>(i)];
    if (!item.empty() && std::toupper(static_cast<unsigned char>(item[0])) == want) {
      select(h, i, true);
      // The parent has just been notified and may have destroyed the window, so it is looked up
      // before being touched again.
      if (isSpinner(h) && find(h) != nullptr) setTop(h, i);
      return;
    }
  }
}

void step(HWND h, SpinnerPart arrow) { scroll(h, arrow == SpinnerPart::Up ? SB_LINEUP : SB_LINEDOWN); }

SpinnerPart partAt(HWND h, int x, int y) { return spinnerPartAt(units(), drawnRect(h, get(h).rect), x, y); }

void release(HWND h) {
  ListData& d = data(h);
  // Makes a second call harmless: both the button's release and the loss of focus come through
  // here.
  if (d.held == SpinnerPart::Item) return;
  d.held = SpinnerPart::Item;
  KillTimer(h, kRepeatTimer);
  if (GetCapture() == h) ReleaseCapture();
}

void click(HWND h, int x, int y) {
  SetFocus(h);
  // Moving the focus can notify the parent, whose handler may destroy this window.
  if (find(h) == nullptr) return;
  const Rect r = drawnRect(h, get(h).rect);
  if (isSpinner(h)) {
    const SpinnerPart part = spinnerPartAt(units(), r, x, y);
    if (part != SpinnerPart::Item) {
      // The press itself makes the first step; the timer adds further ones only if the button
      // stays down.
      step(h, part);
      ListData& d = data(h);
      d.held = part;
      d.overHeld = true;
      // With the capture, moves and the release arrive here even when the pointer has left the
      // control.
      SetCapture(h);
      SetTimer(h, kRepeatTimer, kRepeatDelay, nullptr);
      return;
    }
    if (count(h) > 0) select(h, data(h).top, false);
    return;
  }
  // The scroll bar is the last column alone, with an arrow at each end. Between them the halves
  // page: in a height of 6, rows 1 and 2 go up, 3 and 4 down.
  if ((get(h).style & WS_VSCROLL) != 0 && x == r.w - 1) {
    if (y == 0) return scroll(h, SB_LINEUP);
    if (y == r.h - 1) return scroll(h, SB_LINEDOWN);
    return scroll(h, y < r.h / 2 ? SB_PAGEUP : SB_PAGEDOWN);
  }
  // With top 3, a border of 1 and lines of 16, y = 40 gives 3 + 39 / 16 = 5. A click below the
  // last item does nothing.
  const int index = data(h).top + (y - units().border) / units().lineHeight;
  if (index < count(h)) select(h, index, false);
}

LRESULT listProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      get(h).data = std::make_unique<ListData>();
      return 0;
    case WM_GETDLGCODE:
      // Wanting characters lets pasted text reach `typeAhead`. Wanting arrows without
      // DLGC_HASSETSEL is how the key hints recognise a list.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      keyDown(h, wParam);
      return 0;
    case WM_CHAR:
      typeAhead(h, static_cast<char>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      click(h, static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
            static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam))));
      return 0;
    case WM_MOUSEMOVE:
      if (data(h).held != SpinnerPart::Item) {
        // With the capture the pointer may be left of or above the control, so the coordinates are
        // read as signed: 65535 is -1.
        data(h).overHeld = partAt(h, static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                                  static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))) == data(h).held;
      }
      return 0;
    case WM_LBUTTONUP:
      release(h);
      return 0;
    case WM_TIMER:
      // A timer message still queued after the release finds no arrow held and does nothing.
      if (wParam == kRepeatTimer && data(h).held != SpinnerPart::Item) {
        if (data(h).overHeld) step(h, data(h).held);
        // Replaces the first, longer delay with the short one. It is set even while the pointer is
        // off the arrow, so the repeat can resume.
        SetTimer(h, kRepeatTimer, kRepeatEvery, nullptr);
      }
      return 0;
    case WM_MOUSEWHEEL: {
      // One item a notch, as the arrows step: away from the user is up.
      const int notches = static_cast<int16_t>(wParam) / WHEEL_DELTA;
      // A turn of -240 is two notches towards the user, so two steps down.
      for (int i = 0; i < std::abs(notches); ++i) scroll(h, notches > 0 ? SB_LINEUP : SB_LINEDOWN);
      return 0;
    }
    case WM_VSCROLL:
      scroll(h, wParam);
      return 0;
    case WM_SETFOCUS:
      if ((get(h).style & LBS_NOTIFY) != 0) notifyParent(h, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Losing the focus in mid-press must end the repeat and the capture, before the parent hears
      // of it.
      release(h);
      if ((get(h).style & LBS_NOTIFY) != 0) notifyParent(h, LBN_KILLFOCUS);
      return 0;
    case LB_ADDSTRING:
      return insert(h, -1, static_cast<const char*>(MapSL(lParam)));
    case LB_INSERTSTRING:
      return insert(h, static_cast<int16_t>(wParam), static_cast<const char*>(MapSL(lParam)));
    case LB_DELETESTRING: {
      const int i = static_cast<int16_t>(wParam);
      if (i < 0 || i >= count(h)) return LB_ERR;
      ListData& d = data(h);
      d.items.erase(d.items.begin() + i);
      if (d.selected == i) d.selected = -1;
      // An item above the selection has gone, so its index drops by one. A selection just cleared
      // to -1 is not touched.
      if (d.selected > i) --d.selected;
      // Clamps again for the shorter list: 10 items in 4 rows with top 6 become 9 items, and top
      // 5.
      setTop(h, d.top);
      return count(h);
    }
    case LB_RESETCONTENT:
      data(h) = ListData{};
      return 0;
    case LB_GETCOUNT:
      return count(h);
    case LB_GETTEXT: {
      const int i = static_cast<int16_t>(wParam);
      if (i < 0 || i >= count(h)) return LB_ERR;
      const std::string& item = data(h).items[static_cast<std::size_t>(i)];
      // The buffer needs room for the text and its final zero, one byte more than LB_GETTEXTLEN
      // reports.
      if (char* out = static_cast<char*>(MapSL(lParam))) std::memcpy(out, item.c_str(), item.size() + 1);
      return static_cast<LRESULT>(item.size());
    }
    case LB_GETTEXTLEN: {
      const int i = static_cast<int16_t>(wParam);
      if (i < 0 || i >= count(h)) return LB_ERR;
      return static_cast<LRESULT>(data(h).items[static_cast<std::size_t>(i)].size());
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return findItem(h, wParam, static_cast<const char*>(MapSL(lParam)), msg == LB_FINDSTRINGEXACT);
    case LB_SETTOPINDEX: {
      const int i = static_cast<int16_t>(wParam);
      if (i < 0 || i >= count(h)) return LB_ERR;
      // The index may be clamped and still count as success: 8 becomes 6 with 10 items in 4 rows.
      setTop(h, i);
      return LB_OKAY;
    }
    case LB_GETTOPINDEX:
      return data(h).top;
    case LB_SETCURSEL: {
      const int i = static_cast<int16_t>(wParam);
      if (i < 0 || i >= count(h)) {
        // An index such as -1 clears the selection, and the answer is LB_ERR even so.
        data(h).selected = -1;
        return LB_ERR;
      }
      // Set directly, not through `select`, so a change made by message sends no LBN_SELCHANGE.
      data(h).selected = i;
      ensureVisible(h, i);
      return i;
    }
    case LB_GETCURSEL:
      return data(h).selected < 0 ? LB_ERR : data(h).selected;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

void paintList(HWND h, PaintContext& ctx) {
  const Window& w = get(h);
  const ListData& d = data(h);
  ListLook look;
  look.focused = ctx.focused;
  look.enabled = (w.style & WS_DISABLED) == 0;
  look.spinner = isSpinner(h);
  look.scrollBar = (w.style & WS_VSCROLL) != 0;
  look.selected = d.selected;
  look.top = d.top;
  look.upPressed = d.held == SpinnerPart::Up && d.overHeld;
  look.downPressed = d.held == SpinnerPart::Down && d.overHeld;
  std::vector<std::string> items;
  items.reserve(d.items.size());
  // Items are stored as the program's ANSI bytes and converted only for painting, so LB_GETTEXT
  // returns them unchanged.
  for (const std::string& item : d.items) items.push_back(ansiToUtf8(item));
  ctx.painter.list(drawnRect(h, ctx.rect), items, look);
}

}  // namespace

// One item fits the template height (less the border), as Windows computes it.
bool isSpinner(HWND h) {
  const Window* w = find(h);
  if (w == nullptr || w->cls->name != "LISTBOX") return false;
  const int border = (w->style & WS_BORDER) != 0 ? 2 : 0;
  // The division rounds down, so anything less than two lines high counts as a spinner. It uses
  // the template's dialog units, so the answer does not depend on the screen's own units.
  return (w->duRect.h - border) / kLineDialogUnits <= 1;
}

WindowClass listBoxClass() {
  WindowClass c;
  // `isSpinner` compares this name exactly, so the two must stay the same.
  c.name = "LISTBOX";
  c.proc = listProc;
  c.paint = paintList;
  return c;
}

}  // namespace platform::detail
