// Key capabilities read from terminfo; see terminfo_keys.h.
#include "platform/terminfo_keys.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/windows.h"

// Last: ncurses and term.h define many macros.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace platform {

namespace {

// tigetstr() returns null for a capability the entry lacks and -1 cast to a pointer for a name
// that is not a string capability; neither may be dereferenced.
bool hasString(const char* cap) {
  const char* s = tigetstr(cap);
  return s != nullptr && s != reinterpret_cast<const char*>(-1) && s[0] != '\0';
}

// Reads whichever entry cur_term points to, so the caller must have set it. Capabilities the entry
// lacks are skipped, which makes the result's length vary.
std::vector<KnownKey> fromCurrent() {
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
  for (const Cap& c : caps) {
    if (hasString(c.name)) keys.push_back({tigetstr(c.name), c.vk, c.shift});
  }
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "kf" + std::to_string(n);
    if (hasString(name.c_str())) keys.push_back({tigetstr(name.c_str()), VK_F1 + n - 1, false});
  }
  return keys;
}

}  // namespace

std::vector<KnownKey> terminfoKeys(const std::string& term) {
  if (term.empty()) return cur_term != nullptr ? fromCurrent() : std::vector<KnownKey>{};
  // setupterm() replaces cur_term, which ncurses itself is using; it must be put back on success
  // and failure alike.
  TERMINAL* const saved = cur_term;
  const int fd = open("/dev/null", O_RDWR);
  int err = 0;
  std::vector<KnownKey> keys;
  // Passing &err makes setupterm() return on an unknown type instead of printing a message and
  // ending the program.
  if (setupterm(term.c_str(), fd, &err) == OK) {
    keys = fromCurrent();
    del_curterm(cur_term);
  }
  set_curterm(saved);
  if (fd >= 0) close(fd);
  return keys;
}

}  // namespace platform
