// SPDX-License-Identifier: MIT
// The system menu of a top-level window: Move and Close, opened under the
// system-menu box by a click on it or by Alt+Space. Like Windows' menus it runs
// a loop of its own on the screen's input until an item is chosen (its
// WM_SYSCOMMAND is posted to the window) or it is dismissed; a second click on
// the box soon after the first closes the window, as a double click did.
#include <algorithm>
#include <cctype>

#include "platform/windowing/state.h"

namespace platform::detail {

namespace {

constexpr WPARAM kCommands[] = {SC_MOVE, SC_CLOSE};

// The menu under the box, at the top of the client area, kept on the screen.
OpenMenu layout(HWND top) {
  const Screen& scr = state().screen();
  const DeviceUnits u = scr.units();
  OpenMenu m;
  m.owner = top;
  m.items = {{Label::parse("&Move"), ""}, {Label::parse("&Close"), "Alt+F4"}};
  m.itemHeight = u.lineHeight + 4 * u.border;
  const int em = std::max(1, textWidth(u, "0"));
  int labels = 0;
  int keys = 0;
  for (const MenuItem& item : m.items) {
    labels = std::max(labels, textWidth(u, item.label.text));
    keys = std::max(keys, textWidth(u, item.shortcut));
  }
  const int w = 2 + em + labels + 2 * em + keys + em;
  const int h = 2 + static_cast<int>(m.items.size()) * m.itemHeight;
  const Window& win = get(top);
  const Rect outer = placedRect(win);
  m.rect = {std::clamp(outer.x + u.closeBox.x, 0, std::max(0, scr.width() - w)),
            std::clamp(clientRect(win).y, 0, std::max(0, scr.height() - h)), w, h};
  return m;
}

int itemAt(const OpenMenu& m, int x, int y) {
  if (!m.rect.contains(x, y) || y < m.rect.y + 1) return -1;
  const int i = (y - m.rect.y - 1) / m.itemHeight;
  return i < static_cast<int>(m.items.size()) ? i : -1;
}

WPARAM commandOf(int item) { return kCommands[item]; }

}  // namespace

void trackSystemMenu(HWND top, bool byKeyboard) {
  State& s = state();
  if (find(top) == nullptr || s.menu) return;
  Screen& scr = s.screen();
  const DeviceUnits u = scr.units();
  const Rect outer = placedRect(get(top));
  const Rect box{outer.x + u.closeBox.x, outer.y + u.closeBox.y, u.closeBox.w, u.closeBox.h};
  s.menu = layout(top);
  s.menu->selected = byKeyboard ? 0 : -1;
  const int count = static_cast<int>(s.menu->items.size());
  // A second press on the box within this time is a double click; the loop
  // waits no longer than it, so that the screen's clock tells when it is over.
  const int64_t doubleClickUntil = byKeyboard ? scr.now() : scr.now() + kDoubleClickMs;
  WPARAM chosen = 0;
  bool open = true;
  using Kind = InputEvent::Kind;
  while (open && chosen == 0) {
    redraw();
    const int64_t left = doubleClickUntil - scr.now();
    const InputEvent e = scr.nextEvent(left > 0 ? static_cast<int>(left) : -1);
    OpenMenu& m = *s.menu;
    switch (e.kind) {
      case Kind::Key:
        if (e.vk == VK_DOWN || e.vk == VK_UP) {
          m.selected = m.selected < 0 ? (e.vk == VK_DOWN ? 0 : count - 1)
                                      : (m.selected + (e.vk == VK_DOWN ? 1 : count - 1)) % count;
        } else if (e.vk == VK_RETURN) {
          if (m.selected >= 0) chosen = commandOf(m.selected);
          open = m.selected >= 0;
        } else if (e.alt && e.vk == VK_F4) {
          chosen = SC_CLOSE;
        } else if (e.vk == VK_ESCAPE || e.alt) {
          open = false;
        } else {
          const int letter = std::toupper(static_cast<unsigned char>(e.ch != 0 ? e.ch : static_cast<char>(e.vk)));
          for (int i = 0; i < count; ++i) {
            const Label& l = m.items[static_cast<std::size_t>(i)].label;
            if (l.mnemonic >= 0 && std::toupper(static_cast<unsigned char>(l.text[static_cast<std::size_t>(l.mnemonic)])) == letter) {
              chosen = commandOf(i);
            }
          }
        }
        break;
      case Kind::MouseMove:
        if (const int i = itemAt(m, e.x, e.y); i >= 0) m.selected = i;
        break;
      case Kind::MouseDown:
        if (e.button != InputEvent::Button::Left) break;
        if (box.contains(e.x, e.y)) {
          if (scr.now() < doubleClickUntil) chosen = SC_CLOSE;
          open = false;
        } else if (const int i = itemAt(m, e.x, e.y); i >= 0) {
          m.selected = i;
        } else {
          open = false;  // a press elsewhere only dismisses the menu
        }
        break;
      case Kind::MouseUp:
        if (const int i = itemAt(m, e.x, e.y); i >= 0 && e.button == InputEvent::Button::Left) chosen = commandOf(i);
        break;
      case Kind::Interrupt:
        chosen = SC_CLOSE;
        break;
      case Kind::Activated:
      case Kind::Deactivated:
        s.screenFocused = e.kind == Kind::Activated;
        open = s.screenFocused;
        break;
      case Kind::End:
        open = false;  // the screen says End again to the loop outside
        break;
      default:
        break;
    }
  }
  s.menu.reset();
  if (chosen != 0 && find(top) != nullptr) PostMessage(top, WM_SYSCOMMAND, chosen, 0);
}

}  // namespace platform::detail
