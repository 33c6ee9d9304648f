// SPDX-License-Identifier: MIT
// What the desktop window reads from an X11 desktop's own texts and settings:
// the XSETTINGS bytes another process wrote (either byte order, padding after
// names and strings, cut short) and the resource database's Xft.dpi.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/x11_desktop.h"

namespace {

// _XSETTINGS_SETTINGS as the settings manager writes it.
class Settings {
 public:
  // The header is twelve bytes: the byte order, three of padding, the serial and the count. That
  // puts the count at offset 8, where head() rewrites it.
  explicit Settings(bool msb) : msb_(msb) {
    bytes_ += static_cast<char>(msb ? 1 : 0);
    bytes_.append(3, '\0');
    u32(0);  // serial
    u32(0);  // the count, set as settings are added
  }
  // Adders return the builder itself, so that a case can chain several settings in one expression.
  Settings& integer(const std::string& name, int32_t value) {
    head(0, name);
    u32(static_cast<uint32_t>(value));
    return *this;
  }
  Settings& text(const std::string& name, const std::string& value) {
    head(1, name);
    // The length is that of the bare string; the padding after it is not counted.
    u32(static_cast<uint32_t>(value.size()));
    padded(value);
    return *this;
  }
  Settings& colour(const std::string& name) {
    head(2, name);
    // A colour's value is eight bytes long. Its content is of no interest here: a reader has to
    // step over it to reach the next setting.
    bytes_.append(8, '\x7F');
    return *this;
  }
  std::string bytes(std::size_t cut = 0) const { return bytes_.substr(0, bytes_.size() - cut); }

 private:
  void u32(uint32_t v) {
    // Most significant first, the shifts run 24, 16, 8, 0; otherwise 0, 8, 16, 24. The cast keeps
    // the lowest byte.
    for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>(v >> (msb_ ? 24 - 8 * i : 8 * i));
  }
  void padded(const std::string& s) {
    bytes_ += s;
    // The seven bytes of "Adwaita" get one zero. The outer remainder keeps a length that is
    // already a multiple of four from getting four more.
    bytes_.append((4 - s.size() % 4) % 4, '\0');
  }
  void head(char type, const std::string& name) {
    bytes_ += type;
    bytes_ += '\0';
    const auto n = static_cast<uint16_t>(name.size());
    bytes_ += static_cast<char>(msb_ ? n >> 8 : n);
    bytes_ += static_cast<char>(msb_ ? n : n >> 8);
    padded(name);
    u32(7);  // the serial of its last change
    ++count_;
    // The count is updated in place with each setting, so bytes() gives a consistent property at
    // any point.
    for (int i = 0; i < 4; ++i) bytes_[8 + i] = static_cast<char>(count_ >> (msb_ ? 24 - 8 * i : 8 * i));
  }
  bool msb_;
  std::string bytes_;
  uint32_t count_ = 0;
};

TEST(DesktopSettings, TheCaretBlinksAsTheSettingsManagerSays) {
  struct Case {
    const char* name;
    std::string bytes;
    int ms;
  };
  // The time is a whole cycle, on and off, so half of it is expected: 1200 gives 600. Blinking off
  // gives 0, and 530 is the fallback. The cut of six bytes takes the value and half of the serial
  // before it, though the count still says two settings.
  const std::vector<Case> cases = {
      {"no settings manager", "", 530},
      {"blinking off", Settings(false).integer("Net/CursorBlink", 0).bytes(), 0},
      {"a cycle of 1200 ms after a string and a colour",
       Settings(false).text("Net/ThemeName", "Adwaita").colour("Gtk/Color").integer("Net/CursorBlinkTime", 1200).bytes(),
       600},
      {"most significant byte first", Settings(true).integer("Net/CursorBlinkTime", 1000).bytes(), 500},
      {"blinking on, with a time", Settings(false).integer("Net/CursorBlink", 1).integer("Net/CursorBlinkTime", 800).bytes(), 400},
      {"neither", Settings(false).integer("Net/DoubleClickTime", 400).bytes(), 530},
      {"cut short inside the setting", Settings(false).text("Net/ThemeName", "Adwaita").integer("Net/CursorBlink", 0).bytes(6), 530},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::caretBlinkMs(c.bytes), c.ms) << c.name;
}

TEST(DesktopSettings, TheDensityIsTheResourceDatabasesXftDpi) {
  EXPECT_EQ(platform::xftDpi("Xft.dpi:\t192\n"), 192);
  // The entry is found between others, and a fraction is accepted: "144.0" gives 144. A missing or
  // unreadable value gives 0 in the cases below.
  EXPECT_EQ(platform::xftDpi("Xft.antialias:\t1\nXft.dpi:\t144.0\nXft.hinting:\t1\n"), 144);
  EXPECT_EQ(platform::xftDpi("Xft.antialias:\t1\n"), 0);
  EXPECT_EQ(platform::xftDpi("Xft.dpi:\tlarge\n"), 0);
  EXPECT_EQ(platform::xftDpi(""), 0);
}

}  // namespace
