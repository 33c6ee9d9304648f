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
  std::vector<KeyHint> items = hints.hints;
  items.insert(items.end(), hints.mnemonics.begin(), hints.mnemonics.end());
  if (hints.close) items.push_back(close);
  if (keyLineWidth(items) <= width) return items;

  items = hints.hints;
  if (!hints.mnemonics.empty()) {
    const std::string alt = "Alt+";
    // Judged by the first mnemonic but cut from each, so all must share the prefix.
    const std::size_t prefix = hints.mnemonics[0].keys.starts_with(alt) ? alt.size() : 0;
    KeyHint shared{hints.mnemonics[0].keys.substr(0, prefix), "Buttons"};
    for (std::size_t i = 0; i < hints.mnemonics.size(); ++i) {
      shared.keys += (i == 0 ? "" : "/") + hints.mnemonics[i].keys.substr(prefix);
    }
    items.push_back(shared);
  }
  if (hints.close) items.push_back(close);
  while (!items.empty() && keyLineWidth(items) > width) {
    // Alt+F4 is the way out: it goes last of all.
    const bool lastIsClose = items.back() == close && items.size() > 1;
    // With 15 cells for those two, Help goes and Close stays; under 12, Close goes too.
    items.erase(items.end() - (lastIsClose ? 2 : 1));
  }
  return items;
}

}  // namespace platform
