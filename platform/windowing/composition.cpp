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
    if (outer.right() > screenArea.w || outer.bottom() > screenArea.h) {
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
  if (cut) {
    painter.notice("Terminal too small (needs " + std::to_string(needed.w) + "x" + std::to_string(needed.h) + ")");
  } else if (scr.keyLineHeight() > 0) {
    // Below every window (a box in front of its owner would otherwise put it
    // inside the owner), from the active window's left edge.
    if (const detail::Window* active = detail::find(s.active); active != nullptr && active->visible) {
      Rect r = detail::placedRect(*active);
      int bottom = r.bottom();
      for (HWND h : s.zorder) {
        const detail::Window* w = detail::find(h);
        if (w != nullptr && w->visible) bottom = std::max(bottom, detail::placedRect(*w).bottom());
      }
      r.h = bottom - r.y;
      scr.keyLine(r, keyHints());
    }
  }
  scr.endFrame();
}

}  // namespace platform
