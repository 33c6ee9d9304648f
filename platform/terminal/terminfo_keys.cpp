// SPDX-License-Identifier: MIT
// Terminal types and key capabilities read from terminfo; see terminfo_keys.h.
#include "platform/terminal/terminfo_keys.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/windowing/windows.h"

// Last: ncurses and term.h define many macros.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace platform {

namespace {

bool hasString(const char* cap) {
  const char* s = tigetstr(cap);
  return s != nullptr && s != reinterpret_cast<const char*>(-1) && s[0] != '\0';
}

// ESC O j .. ESC O y: what the keypad sends in application mode. Some entries
// (vt100's F5-F10) give these to keys the terminal lacks; the digits win.
bool keypadSequence(const char* s) {
  return s[0] == '\x1b' && s[1] == 'O' && s[2] >= 'j' && s[2] <= 'y' && s[3] == '\0';
}

bool rxvtFamily(const std::string& name) { return name.starts_with("rxvt"); }

void add(std::vector<KnownKey>& keys, const char* cap, int vk, bool shift) {
  if (!hasString(cap)) return;
  const char* s = tigetstr(cap);
  if (!keypadSequence(s)) keys.push_back({s, vk, shift});
}

std::vector<KnownKey> fromCurrent(bool rxvt) {
  struct Cap {
    const char* name;
    int vk;
    bool shift;
  };
  static const Cap caps[] = {
      {"kcuu1", VK_UP, false},     {"kcud1", VK_DOWN, false},   {"kcub1", VK_LEFT, false}, {"kcuf1", VK_RIGHT, false},
      {"khome", VK_HOME, false},   {"kend", VK_END, false},     {"kpp", VK_PRIOR, false},  {"knp", VK_NEXT, false},
      {"kich1", VK_INSERT, false}, {"kdch1", VK_DELETE, false}, {"kcbt", VK_TAB, true},    {"kbs", VK_BACK, false},
      {"kLFT", VK_LEFT, true},     {"kRIT", VK_RIGHT, true},    {"kHOM", VK_HOME, true},   {"kEND", VK_END, true},
      {"kDC", VK_DELETE, true},
  };
  std::vector<KnownKey> keys;
  for (const Cap& c : caps) add(keys, c.name, c.vk, c.shift);
  for (int n = 1; n <= 12; ++n) add(keys, ("kf" + std::to_string(n)).c_str(), VK_F1 + n - 1, false);
  // kf13-kf24 are Shift with F1-F12; rxvt's keyboard sends its kf13 for
  // Shift+F3 (its Shift+F1 and F2 are F11 and F12), and so on up.
  const int first = rxvt ? 3 : 1;
  for (int n = 13; n <= 24 && first + n - 13 <= 12; ++n) {
    add(keys, ("kf" + std::to_string(n)).c_str(), VK_F1 + first + n - 14, true);
  }
  return keys;
}

// Runs `use` with `term`'s entry set up (on /dev/null), then puts back the
// terminal ncurses had; false when terminfo has no such entry.
template <typename Use>
bool withEntry(const std::string& term, Use use) {
  TERMINAL* const saved = cur_term;
  const int fd = open("/dev/null", O_RDWR);
  int err = 0;
  const bool found = setupterm(term.c_str(), fd, &err) == OK;
  if (found) {
    use();
    del_curterm(cur_term);
  }
  set_curterm(saved);
  if (fd >= 0) close(fd);
  return found;
}

}  // namespace

std::vector<KnownKey> terminfoKeys(const std::string& term) {
  if (term.empty()) return cur_term != nullptr ? fromCurrent(rxvtFamily(termname())) : std::vector<KnownKey>{};
  std::vector<KnownKey> keys;
  withEntry(term, [&] { keys = fromCurrent(rxvtFamily(term)); });
  return keys;
}

bool terminfoHas(const std::string& term) { return !term.empty() && withEntry(term, [] {}); }

}  // namespace platform
