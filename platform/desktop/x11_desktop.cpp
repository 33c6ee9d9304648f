// SPDX-License-Identifier: MIT
#include "platform/desktop/x11_desktop.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

// A property's bytes, or empty.
std::string property(Display* d, Window w, Atom name, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long rest = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so at most 256 KiB is read and a longer property is cut there.
  if (XGetWindowProperty(d, w, name, 0, 1 << 16, False, type, &actual, &format, &items, &rest, &data) != Success ||
      data == nullptr) {
    return {};
  }
  // Xlib hands 32-bit items out as longs.
  const unsigned long size = format == 32 ? sizeof(long) : static_cast<unsigned long>(format / 8);
  // With 8-byte longs, one window id (format 32, one item) gives 8 bytes. A property of another
  // type has no items and gives an empty string. The copy is made before XFree releases Xlib's
  // buffer.
  const std::string out(reinterpret_cast<const char*>(data), items * size);
  XFree(data);
  return out;
}

Window windowIn(const std::string& bytes) {
  // A missing or short property becomes None, so callers need no separate test for it.
  if (bytes.size() < sizeof(long)) return None;
  long id = 0;
  std::memcpy(&id, bytes.data(), sizeof id);
  return static_cast<Window>(id);
}

// An EWMH window manager names a window of its own on the root, which names
// itself; an ICCCM one owns the screen's WM_Sn selection; any one, even one
// that does neither (twm), redirects the root's children, and the root's
// attributes show that some client does.
bool windowManagerRuns(Display* d) {
  const Window root = DefaultRootWindow(d);
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const Window w = windowIn(property(d, root, check, XA_WINDOW));
  if (w != None && windowIn(property(d, w, check, XA_WINDOW)) == w) return true;
  const std::string selection = "WM_S" + std::to_string(DefaultScreen(d));
  if (XGetSelectionOwner(d, XInternAtom(d, selection.c_str(), False)) != None) return true;
  XWindowAttributes a{};
  return XGetWindowAttributes(d, root, &a) != 0 && (a.all_event_masks & SubstructureRedirectMask) != 0;
}

// The integer settings of the XSETTINGS manager (Net/CursorBlink and so on).
struct XSettingsReader {
  std::string data;
  bool msb = false;

  // Reads four bytes at i in the order `msb` names: 01 02 00 00 is 513 when it is false. There is
  // no bounds check, so the caller makes sure that i + 4 lies inside `data`. The cast through
  // unsigned char keeps bytes above 0x7F from being sign-extended.
  uint32_t u32(std::size_t i) const {
    const auto b = [&](std::size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(data[i + k])); };
    return msb ? (b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3)) : (b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0));
  }
  uint16_t u16(std::size_t i) const {
    const auto b = [&](std::size_t k) { return static_cast<uint16_t>(static_cast<unsigned char>(data[i + k])); };
    return static_cast<uint16_t>(msb ? (b(0) << 8 | b(1)) : (b(1) << 8 | b(0)));
  }
  // Rounds up to a multiple of four, as names and strings are padded: 15 becomes 16, and 16 stays.
  static std::size_t padded(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

  // Looks `name` up; false when it is not there or not an integer.
  bool integer(std::string_view name, int& out) const {
    // The header is 12 bytes, with the number of settings in its last four.
    if (data.size() < 12) return false;
    const uint32_t count = u32(8);
    std::size_t i = 12;
    // Walks the entries in order, as each one's length is known only from its own fields. For the
    // 15-character Net/CursorBlink at offset 12, the value is at 12 + 4 + 16 + 4 = 36 and the next
    // entry at 40.
    for (uint32_t n = 0; n < count && i + 4 <= data.size(); ++n) {
      const int type = static_cast<unsigned char>(data[i]);
      const std::size_t len = u16(i + 2);
      // Checked before the name is viewed, so that a cut-off entry ends the search and nothing is
      // read past the end.
      if (i + 4 + padded(len) + 4 > data.size()) return false;
      const std::string_view key(data.data() + i + 4, len);
      i += 4 + padded(len) + 4;  // the name, then the serial of its last change
      std::size_t size = 0;
      if (type == 0) size = 4;                                                  // integer
      if (type == 1) size = i + 4 <= data.size() ? 4 + padded(u32(i)) : 0;     // string
      if (type == 2) size = 8;                                                  // colour
      // An unknown type has no known size, so the entries after it cannot be found and the search
      // gives up.
      if (size == 0 || i + size > data.size()) return false;
      if (type == 0 && key == name) {
        out = static_cast<int>(u32(i));
        return true;
      }
      i += size;
    }
    return false;
  }
};

void readBlink(Display* d, DesktopSettings& out) {
  const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(d));
  const Window owner = XGetSelectionOwner(d, XInternAtom(d, selection.c_str(), False));
  // With no settings manager the default phase in `out` stays.
  if (owner == None) return;
  const Atom settings = XInternAtom(d, "_XSETTINGS_SETTINGS", False);
  // The property's type is the same atom as its name.
  out.caretBlinkMs = caretBlinkMs(property(d, owner, settings, settings));
}

}  // namespace

void askDialogFrame(Display* d, Window w) {
  // The Motif hints every window manager reads: flags, functions, decorations.
  constexpr long kFunctionsAndDecorations = 1 | 2;
  constexpr long kMove = 4, kMinimize = 8, kClose = 32;
  constexpr long kBorder = 2, kTitle = 8, kMenu = 16, kMinimizeBox = 32;
  // The array is of long because Xlib takes format 32 data as longs, whatever their width. The
  // flags announce only the second and third items, so the two zeros at the end carry nothing.
  long hints[5] = {kFunctionsAndDecorations, kMove | kMinimize | kClose, kBorder | kTitle | kMenu | kMinimizeBox, 0, 0};
  const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
  XChangeProperty(d, w, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
}

int caretBlinkMs(std::string_view xsettings) {
  constexpr int kWindows = 530;  // Windows' own phase
  XSettingsReader r{std::string(xsettings)};
  if (r.data.empty()) return kWindows;
  // The first byte gives the byte order, and must be taken over before any number is read.
  r.msb = r.data[0] != 0;
  // Starts at 1, so that a missing Net/CursorBlink counts as blinking.
  int blink = 1;
  int time = 0;
  if (r.integer("Net/CursorBlink", blink) && blink == 0) return 0;
  // A cycle of 1200 gives a phase of 600. A missing, zero or negative time falls through to the
  // default.
  if (r.integer("Net/CursorBlinkTime", time) && time > 0) return time / 2;  // a whole cycle, on and off
  return kWindows;
}

int xftDpi(std::string_view resources) {
  constexpr std::string_view kKey = "Xft.dpi:";
  for (std::size_t at = 0; at < resources.size();) {
    std::size_t end = resources.find('\n', at);
    if (end == std::string_view::npos) end = resources.size();
    std::string_view line = resources.substr(at, end - at);
    at = end + 1;
    // The key must begin the line. The first line that has it decides, even when its value is
    // unusable.
    if (line.substr(0, kKey.size()) != kKey) continue;
    // strtod needs a terminated string, which a view into the text is not.
    const std::string value(line.substr(kKey.size()));
    const double dpi = std::strtod(value.c_str(), nullptr);
    // Rounds to the nearest whole number, 95.6 to 96. Text that is no number reads as 0 and so
    // counts as not said.
    return dpi > 0 && dpi < 10000 ? static_cast<int>(dpi + 0.5) : 0;
  }
  return 0;
}

DesktopSettings readDesktopSettings(Display* d) {
  DesktopSettings out;
  if (d == nullptr) return out;
  out.windowManager = windowManagerRuns(d);
  // Null when the server holds no resource text; dpi then stays 0.
  if (const char* resources = XResourceManagerString(d)) out.dpi = xftDpi(resources);
  readBlink(d, out);
  return out;
}

unsigned levelThreeMask(Display* d) {
  XModifierKeymap* map = XGetModifierMapping(d);
  if (map == nullptr) return 0;
  unsigned mask = 0;
  for (int mod = 0; mod < 8; ++mod) {
    for (int k = 0; k < map->max_keypermod; ++k) {
      const KeyCode code = map->modifiermap[mod * map->max_keypermod + k];
      if (code == 0) continue;
      const KeySym sym = XkbKeycodeToKeysym(d, code, 0, 0);
      if (sym == XK_ISO_Level3_Shift || sym == XK_ISO_Level3_Latch || sym == XK_ISO_Level3_Lock ||
          sym == XK_Mode_switch) {
        mask |= 1u << mod;
      }
    }
  }
  XFreeModifiermap(map);
  return mask;
}

bool waylandReachable() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == 0) return false;
  std::string path = name;
  // An absolute name is used as it is. Otherwise wayland-0 with XDG_RUNTIME_DIR=/run/user/1000
  // becomes /run/user/1000/wayland-0.
  if (path[0] != '/') {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir == nullptr || *dir != '/') return false;
    path = std::string(dir) + "/" + path;
  }
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace platform
