// SPDX-License-Identifier: MIT
// The accessible view of the windows, and the requests an assistive technology
// makes of them, done through the controls' own messages as the user's keys
// and clicks would do them.
#include "platform/windowing/accessible.h"

#include <algorithm>
#include <cstdlib>

#include "platform/windowing/controls.h"

namespace platform {

namespace {

using detail::Window;

bool isClass(const Window& w, const char* name) { return detail::upper(w.cls->name) == detail::upper(name); }

LRESULT dlgCode(HWND h) { return SendMessage(h, WM_GETDLGCODE, 0, 0); }

AccessibleRole roleOf(const Window& w) {
  if (w.parent == 0) return w.instance == detail::systemInstance() ? AccessibleRole::Alert : AccessibleRole::Dialog;
  if (isClass(w, "BUTTON") || isClass(w, BORBTN_CLASS)) {
    return (w.style & detail::kButtonTypeMask) == BS_GROUPBOX ? AccessibleRole::Panel : AccessibleRole::PushButton;
  }
  if (isClass(w, "EDIT")) return AccessibleRole::Edit;
  if (isClass(w, "LISTBOX")) {
    return detail::isSpinner(w.handle) ? AccessibleRole::SpinButton : AccessibleRole::List;
  }
  if (isClass(w, BORSHADE_CLASS)) {
    const DWORD kind = w.style & BSS_TYPE_MASK;
    return kind == BSS_HDIP || kind == BSS_VDIP ? AccessibleRole::Separator : AccessibleRole::Panel;
  }
  if (isClass(w, "STATIC")) {
    return (w.style & detail::kStaticTypeMask) == SS_ICON ? AccessibleRole::Icon : AccessibleRole::Label;
  }
  return AccessibleRole::Panel;
}

// A button's or label's text as shown: the '&' prefixes taken out.
std::string shownText(const Window& w, AccessibleRole role) {
  const bool prefixes = role != AccessibleRole::Label || (w.style & SS_NOPREFIX) == 0;
  return detail::ansiToUtf8(Label::parse(w.text, prefixes).text);
}

bool isField(AccessibleRole r) {
  return r == AccessibleRole::Edit || r == AccessibleRole::SpinButton || r == AccessibleRole::List;
}

HWND labelOf(const std::vector<AccessibleNode>& siblings, const AccessibleNode& field) {
  std::vector<Rect> texts;
  std::vector<HWND> handles;
  for (const AccessibleNode& c : siblings) {
    if (c.role != AccessibleRole::Label || c.parent != field.parent) continue;
    texts.push_back(c.rect);
    handles.push_back(c.handle);
  }
  const int i = platform::labelOf(texts, field.rect);
  return i < 0 ? 0 : handles[static_cast<std::size_t>(i)];
}

std::vector<std::string> itemsOf(HWND h) {
  std::vector<std::string> out;
  const int count = static_cast<int>(SendMessage(h, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const int len = std::max(0, static_cast<int>(SendMessage(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)));
    std::string item(static_cast<std::size_t>(len) + 1, '\0');
    SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(i), item.data());
    item.resize(static_cast<std::size_t>(len));
    out.push_back(std::move(item));
  }
  return out;
}

// The items as numbers; their indices where one is not a number.
std::vector<double> valuesOf(const std::vector<std::string>& items) {
  std::vector<double> out;
  for (const std::string& item : items) {
    char* end = nullptr;
    const double v = std::strtod(item.c_str(), &end);
    if (item.empty() || *end != '\0') {
      out.clear();
      for (std::size_t i = 0; i < items.size(); ++i) out.push_back(static_cast<double>(i));
      return out;
    }
    out.push_back(v);
  }
  return out;
}

void spinnerValue(HWND h, AccessibleNode& n) {
  const std::vector<std::string> items = itemsOf(h);
  const std::vector<double> values = valuesOf(items);
  if (values.empty()) return;
  const auto top = static_cast<std::size_t>(std::clamp<LRESULT>(SendMessage(h, LB_GETTOPINDEX, 0, 0), 0,
                                                                 static_cast<LRESULT>(items.size()) - 1));
  n.value = values[top];
  n.valueText = detail::ansiToUtf8(items[top]);
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  n.minimum = *lo;
  n.maximum = *hi;
}

AccessibleNode nodeOf(const Window& w, HWND focus, bool screenFocused) {
  AccessibleNode n;
  n.handle = w.handle;
  n.parent = w.parent;
  n.role = roleOf(w);
  n.rect = detail::screenRect(w);
  n.enabled = (w.style & WS_DISABLED) == 0;
  switch (n.role) {
    case AccessibleRole::Dialog:
    case AccessibleRole::Alert:
      n.name = detail::ansiToUtf8(w.text);
      n.active = detail::state().active == w.handle && screenFocused;
      n.modal = std::find(detail::state().modalStack.begin(), detail::state().modalStack.end(), w.handle) !=
                detail::state().modalStack.end();
      break;
    case AccessibleRole::PushButton:
      n.name = shownText(w, n.role);
      if (const char m = detail::mnemonicOf(w.text); m != 0) n.shortcut = std::string("Alt+") + m;
      n.isDefault = (w.style & detail::kButtonTypeMask) == BS_DEFPUSHBUTTON;
      break;
    case AccessibleRole::Edit:
      n.text = detail::ansiToUtf8(w.text);
      n.readOnly = (w.style & ES_READONLY) != 0;
      detail::editSelection(w.handle, n.caret, n.anchor);
      break;
    case AccessibleRole::SpinButton:
      spinnerValue(w.handle, n);
      break;
    case AccessibleRole::Label:
    case AccessibleRole::Panel:
      n.text = n.name = shownText(w, n.role);
      break;
    default:
      break;
  }
  if (w.parent != 0) {
    n.focusable = n.enabled && (dlgCode(w.handle) & DLGC_STATIC) == 0 && n.role != AccessibleRole::Panel &&
                  n.role != AccessibleRole::Separator;
    n.focused = focus == w.handle && detail::topLevelOf(w.handle) == detail::state().active && screenFocused;
  }
  return n;
}

}  // namespace

int labelOf(const std::vector<Rect>& texts, const Rect& field) {
  int best = -1;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Rect& t = texts[i];
    const bool sameRow = t.y < field.bottom() && field.y < t.bottom();
    if (sameRow && t.right() <= field.x && (best < 0 || t.x > texts[static_cast<std::size_t>(best)].x)) {
      best = static_cast<int>(i);
    }
  }
  return best;
}

AccessibleTree accessibleTree() {
  detail::State& s = detail::state();
  AccessibleTree tree;
  const HWND focus = GetFocus();
  for (const auto& [h, w] : s.windows) {
    if (w->parent != 0 || !w->visible || w->destroying) continue;
    const std::size_t first = tree.nodes.size();
    tree.nodes.push_back(nodeOf(*w, focus, s.screenFocused));
    for (HWND c : w->children) {
      const Window* child = detail::find(c);
      if (child != nullptr && child->visible && !child->destroying) tree.nodes.push_back(nodeOf(*child, focus, s.screenFocused));
    }
    const std::vector<AccessibleNode> controls(tree.nodes.begin() + static_cast<std::ptrdiff_t>(first) + 1, tree.nodes.end());
    for (std::size_t i = first + 1; i < tree.nodes.size(); ++i) {
      AccessibleNode& n = tree.nodes[i];
      if (!isField(n.role)) continue;
      n.labelledBy = labelOf(controls, n);
      if (n.labelledBy == 0) continue;
      for (std::size_t j = first + 1; j < tree.nodes.size(); ++j) {
        if (tree.nodes[j].handle != n.labelledBy) continue;
        tree.nodes[j].labelFor = n.handle;
        n.name = tree.nodes[j].text;
      }
    }
    // A message box says its text in its description, as an alert is read.
    if (tree.nodes[first].role == AccessibleRole::Alert) {
      for (std::size_t i = first + 1; i < tree.nodes.size(); ++i) {
        if (tree.nodes[i].role != AccessibleRole::Label) continue;
        if (!tree.nodes[first].description.empty()) tree.nodes[first].description += ' ';
        tree.nodes[first].description += tree.nodes[i].text;
      }
    }
  }
  return tree;
}

}  // namespace platform

namespace platform::detail {

namespace {

// Whether the user could act on the control now: shown and enabled, in a
// window that is enabled (not waiting for a box).
bool usable(HWND h) {
  const Window* w = find(h);
  if (w == nullptr || !IsWindowVisible(h) || (w->style & WS_DISABLED) != 0) return false;
  const Window* top = find(topLevelOf(h));
  return top != nullptr && (top->style & WS_DISABLED) == 0;
}

}  // namespace

void performAccessible(const AccessibleRequest& r) {
  if (!usable(r.target)) {
    beep();
    return;
  }
  Window& w = get(r.target);
  const AccessibleRole role = roleOf(w);
  const HWND top = topLevelOf(r.target);
  switch (r.kind) {
    case AccessibleRequest::Kind::Press:
      // Posted, as a click's release is: a box it opens runs its loop from the program's.
      if (role == AccessibleRole::PushButton) {
        PostMessage(w.parent, WM_COMMAND, static_cast<WPARAM>(w.id), MAKELONG(r.target, BN_CLICKED));
      }
      break;
    case AccessibleRequest::Kind::Focus:
      if (state().active != top) setActive(top);
      if (w.parent != 0 && (dlgCode(r.target) & DLGC_STATIC) == 0) setDialogFocus(r.target);
      break;
    case AccessibleRequest::Kind::ReplaceText: {
      if (role != AccessibleRole::Edit) break;
      const int from = std::clamp(r.from, 0, static_cast<int>(w.text.size()));
      const int to = r.to < 0 ? static_cast<int>(w.text.size()) : std::clamp(r.to, from, static_cast<int>(w.text.size()));
      SendMessage(r.target, EM_SETSEL, 0, MAKELONG(static_cast<WORD>(from), static_cast<WORD>(to)));
      SendMessage(r.target, EM_REPLACESEL, 0, r.text.c_str());
      break;
    }
    case AccessibleRequest::Kind::SetValue: {
      if (role != AccessibleRole::SpinButton) break;
      const std::vector<double> values = valuesOf(itemsOf(r.target));
      const auto it = std::find(values.begin(), values.end(), r.value);
      if (it != values.end()) {
        SendMessage(r.target, LB_SETTOPINDEX, static_cast<WPARAM>(it - values.begin()), 0);
        return;
      }
      beep();  // no such item
      break;
    }
  }
}

}  // namespace platform::detail
