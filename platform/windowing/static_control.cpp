// SPDX-License-Identifier: MIT
// Static texts and icons ("STATIC"), and the control library's "BorShade".
#include "platform/windowing/controls.h"

namespace platform::detail {

namespace {

// Serves both classes in this file. The DLGC_STATIC answer tells dialog code that the control is
// static, and all other messages get the default handling.
LRESULT staticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETDLGCODE) return DLGC_STATIC;
  return DefWindowProc(h, msg, wParam, lParam);
}

void paintStatic(HWND h, PaintContext& ctx) {
  const Window& w = get(h);
  const DWORD type = w.style & kStaticTypeMask;
  if (type == SS_ICON) {
    // An icon resource of the window's own instance wins over a system icon of the same name. If
    // neither is found, nothing is drawn.
    if (const IconResource* icon = findIcon(w.instance, w.text)) {
      ctx.painter.icon(ctx.rect, icon);
    } else if (const std::optional<SystemIcon> system = systemIconNamed(w.text)) {
      ctx.painter.systemIcon(ctx.rect, *system);
    }
    return;
  }
  if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP) return;
  const bool prefixes = (w.style & SS_NOPREFIX) == 0;
  // Wrapping runs on the text with its '&' marks already taken out, so the mnemonic is an index
  // into whole.text and not into w.text.
  const Label whole = Label::parse(w.text, prefixes);
  const DeviceUnits& u = state().screen().units();
  std::vector<std::string> lines = wrapText(whole.text, ctx.rect.w, type != SS_LEFTNOWORDWRAP, u);
  // A rectangle lower than one line still gets one row. With a line height of 16, a height of 40
  // gives 2 rows, and further lines are dropped.
  const int rows = std::max(1, ctx.rect.h / u.lineHeight);
  if (static_cast<int>(lines.size()) > rows) lines.resize(static_cast<std::size_t>(rows));
  std::vector<Label> labels;
  std::size_t pos = 0;
  for (const std::string& line : lines) {
    // Wrapping drops blanks and newlines at breaks, so each line's offset has to be searched for.
    // Starting at the end of the previous match keeps repeated lines apart.
    const std::size_t at = whole.text.find(line, pos);
    Label l{ansiToUtf8(line), -1};
    if (at != std::string::npos) {
      if (whole.mnemonic >= 0 && static_cast<std::size_t>(whole.mnemonic) >= at &&
          static_cast<std::size_t>(whole.mnemonic) < at + line.size()) {
        // Rebases the index to this line: "Save &As" broken into "Save" and "As" has mnemonic 5,
        // the second line starts at 5, and its own mnemonic becomes 0.
        l.mnemonic = whole.mnemonic - static_cast<int>(at);
      }
      pos = at + line.size();
    }
    labels.push_back(std::move(l));
  }
  const Align align = type == SS_CENTER ? Align::Center : type == SS_RIGHT ? Align::Right : Align::Left;
  ctx.painter.text(ctx.rect, labels, align, (w.style & WS_DISABLED) == 0);
}

void paintShade(HWND h, PaintContext& ctx) {
  switch (get(h).style & BSS_TYPE_MASK) {
    case BSS_GROUP: ctx.painter.edge(ctx.rect, Edge::Recessed); break;
    case BSS_HDIP: ctx.painter.line(ctx.rect, Orientation::Horizontal); break;
    case BSS_VDIP: ctx.painter.line(ctx.rect, Orientation::Vertical); break;
    default: break;
  }
}

bool framedShade(DWORD style) { return (style & BSS_TYPE_MASK) == BSS_GROUP; }

}  // namespace

WindowClass staticClass() {
  WindowClass c;
  c.name = "STATIC";
  c.proc = staticProc;
  c.paint = paintStatic;
  c.transparent = true;
  return c;
}

WindowClass borShadeClass() {
  WindowClass c;
  c.name = BORSHADE_CLASS;
  c.proc = staticProc;
  c.paint = paintShade;
  c.transparent = true;
  c.framed = framedShade;
  return c;
}

}  // namespace platform::detail
