// SPDX-License-Identifier: MIT
// Composition: each frame painted anew through the screen's painter, from the
// desktop up, the front-most window last.
#include <algorithm>
#include <string>

#include "platform/windowing/state.h"

using namespace platform::detail;

namespace platform {

namespace {

void paintChildren(detail::Window& top, Painter& painter, const Rect& client) {
  const HWND focus = GetFocus();
  // Later controls first, so that earlier ones end on top.
  for (auto it = top.children.rbegin(); it != top.children.rend(); ++it) {
    detail::Window* c = detail::find(*it);
    if (c == nullptr || !c->visible || c->cls->paint == nullptr) continue;
    // A screen without the keyboard shows no focus: no caret, no focus rectangle.
    PaintContext ctx{painter, detail::screenRect(*c),
                     focus == c->handle && state().active == top.handle && state().screenFocused};
    painter.setClip(client);
    c->cls->paint(c->handle, ctx);
  }
  painter.clearClip();
}

// A window that does not fit the screen is drawn cut.
bool cutBy(const Screen& scr, const Rect& outer) { return outer.right() > scr.width() || outer.bottom() > scr.height(); }

}  // namespace

void redraw() {
  detail::State& s = detail::state();
  Screen& scr = s.screen();
  Painter& painter = scr.beginFrame();
  const Rect screenArea{0, 0, scr.width(), scr.height()};
  painter.desktop(screenArea);
  bool cut = false;
  Rect needed;
  for (auto it = s.zorder.rbegin(); it != s.zorder.rend(); ++it) {
    detail::Window* w = detail::find(*it);
    if (w == nullptr || !w->visible) continue;
    const Rect outer = detail::placedRect(*w);
    if (cutBy(scr, outer)) {
      cut = true;
      needed.w = std::max(needed.w, outer.w);
      needed.h = std::max(needed.h, outer.h);
    }
    const Rect client = detail::clientRect(*w);
    const FrameLook look{s.active == w->handle && s.screenFocused, (w->style & WS_SYSMENU) != 0,
                         w->cls->name == detail::standardDialogClass()};
    const WindowView view{w->handle, outer, client, ansiToUtf8(w->text), (w->style & WS_DISABLED) == 0};
    Painter& p = scr.windowPainter(view, painter);
    p.frame(outer, view.title, look);
    p.face(client, look);
    paintChildren(*w, p, client);
  }
  if (s.menu) painter.menu(s.menu->rect, s.menu->items, s.menu->itemHeight, s.menu->selected);
  if (cut) painter.tooSmall(needed.w, needed.h);
  if (scr.describesWindows()) scr.describe(accessibleTree());
  scr.endFrame();
}

std::optional<Rect> activeSpan() {
  detail::State& s = detail::state();
  const Screen& scr = s.screen();
  const detail::Window* active = detail::find(s.active);
  if (active == nullptr || !active->visible) return std::nullopt;
  Rect span = detail::placedRect(*active);
  int bottom = span.bottom();
  for (HWND h : s.zorder) {
    const detail::Window* w = detail::find(h);
    if (w == nullptr || !w->visible) continue;
    const Rect r = detail::placedRect(*w);
    if (cutBy(scr, r)) return std::nullopt;
    bottom = std::max(bottom, r.bottom());
  }
  span.h = bottom - span.y;
  return span;
}

}  // namespace platform
