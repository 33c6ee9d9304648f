// SPDX-License-Identifier: MIT
// The key line's hints: what the keys do for the focused control's kind, and the
// window's own mnemonics. Nothing here knows any program's texts.
#include <string>

#include "platform/windowing/platform.h"
#include "platform/windowing/state.h"

namespace platform {

namespace {

using detail::Window;

LRESULT codeOf(HWND h) { return SendMessage(h, WM_GETDLGCODE, 0, 0); }
bool isList(LRESULT code) { return (code & DLGC_WANTARROWS) != 0 && (code & DLGC_HASSETSEL) == 0; }
bool usable(const Window& w) { return w.visible && (w.style & WS_DISABLED) == 0; }

// A button's text as its hint names it: no '&', no trailing dots.
std::string label(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  return out;
}

}  // namespace

KeyHints keyHints() {
  KeyHints k;
  const detail::State& s = detail::state();
  const Window* top = detail::find(s.active);
  if (top == nullptr || !top->visible) return k;
  const HWND focus = GetFocus();
  const LRESULT focusCode = focus != 0 && detail::isChildOf(s.active, focus) ? codeOf(focus) : 0;

  // F6 matters where some control is off the Tab round; it names them when they
  // are all lists.
  bool offRound = false;
  bool allLists = true;
  for (HWND c : top->children) {
    const Window& w = detail::get(c);
    if (!usable(w) || (w.style & WS_TABSTOP) != 0) continue;
    const LRESULT code = codeOf(c);
    if ((code & DLGC_STATIC) != 0) continue;
    offRound = true;
    allLists = allLists && isList(code);
  }
  k.hints.push_back({"Tab", "Next"});
  if (offRound) k.hints.push_back({"F6", allLists ? "Lists" : "All"});
  if (isList(focusCode)) k.hints.push_back({"Up/Down", "Change"});

  // The letter alone presses a button where the focus takes no characters:
  // the way there in terminals that keep Alt+letters for their own menus.
  const bool lone = (focusCode & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) == 0;
  for (HWND c : top->children) {
    const Window& w = detail::get(c);
    const char letter = detail::mnemonicOf(w.text);
    if (letter == 0 || !usable(w) || (codeOf(c) & DLGC_BUTTON) == 0) continue;
    k.mnemonics.push_back({(lone ? "" : "Alt+") + std::string(1, letter), label(w.text)});
  }
  k.close = (top->style & WS_SYSMENU) != 0;
  return k;
}

}  // namespace platform
