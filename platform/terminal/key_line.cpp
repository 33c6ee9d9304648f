// SPDX-License-Identifier: MIT
// Fitting key hints into a row; see key_line.h.
#include "platform/terminal/key_line.h"

#include "platform/cells/canvas.h"

namespace platform {

namespace {

// Chooses the key hints a row has room for, measuring decoded characters rather than bytes.
// fitKeyLine tries the full list, then one with the mnemonics merged, then drops items one at a
// time, asking keyLineWidth again after each.
constexpr int kGap = 2;

int cells(const std::string& utf8) { return static_cast<int>(decodeText(utf8).size()); }

int itemWidth(const KeyHint& h) { return cells(h.keys) + (h.action.empty() ? 0 : 1 + cells(h.action)); }

}  // namespace

int keyLineWidth(const std::vector<KeyHint>& items) {
  int w = 0;
  // "F1 Help" and "Alt+F4 Close" take 7 + 2 + 12 = 21 cells.
  for (const KeyHint& h : items) w += (w == 0 ? 0 : kGap) + itemWidth(h);
  return w;
}

std::vector<KeyHint> fitKeyLine(const KeyHints& hints, int width) {
  const KeyHint close{"Alt+F4", "Close"};
  const std::string alt = "Alt+";
  const std::size_t prefix = !hints.mnemonics.empty() && hints.mnemonics[0].keys.starts_with(alt) ? alt.size() : 0;
  std::string letters;
  for (std::size_t i = 0; i < hints.mnemonics.size(); ++i) {
    letters += (i == 0 ? "" : "/") + hints.mnemonics[i].keys.substr(prefix);
  }
  // A terminal may keep Alt+letters for its own menus, and nothing tells the
  // program which: where the buttons need Alt, the letters alone are offered
  // too, as they work once a button has the focus.
  const bool lone = prefix != 0;
  const auto finish = [&](std::vector<KeyHint> items) {
    if (lone) items.push_back({letters, "on a button"});
    if (hints.close) items.push_back(close);
    return items;
  };

  std::vector<KeyHint> items = hints.hints;
  items.insert(items.end(), hints.mnemonics.begin(), hints.mnemonics.end());
  items = finish(std::move(items));
  if (keyLineWidth(items) <= width) return items;

  items = hints.hints;
  if (!hints.mnemonics.empty()) items.push_back({hints.mnemonics[0].keys.substr(0, prefix) + letters, "Buttons"});
  items = finish(std::move(items));
  // Then the shared Alt item goes first (the letters alone work in every
  // terminal), Alt+F4, the way out, last of all.
  if (lone && keyLineWidth(items) > width) items.erase(items.begin() + static_cast<std::ptrdiff_t>(hints.hints.size()));
  while (!items.empty() && keyLineWidth(items) > width) {
    const bool lastIsClose = items.back() == close && items.size() > 1;
    items.erase(items.end() - (lastIsClose ? 2 : 1));
  }
  return items;
}

}  // namespace platform
