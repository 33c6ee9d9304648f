// The terminal screen (placeholder until the ncurses screen lands).
#include "ui/platform/terminal_screen.h"

#include "ui/platform/theme.h"

namespace platform {
// Offers the screen interface with no terminal behind it: open always fails and leaves its reason
// in error_, while the size stays 80 by 24 and nextEvent yields default events, whatever was
// called before.
TerminalScreen::TerminalScreen() = default;
TerminalScreen::~TerminalScreen() = default;
bool TerminalScreen::open() { error_ = "not yet available"; return false; }
void TerminalScreen::close() {}
void TerminalScreen::openOrExit(TerminalScreen&, const char*) {}
int TerminalScreen::width() const { return 80; }
int TerminalScreen::height() const { return 24; }
const Theme& TerminalScreen::theme() const { return asciiTheme(); }
void TerminalScreen::present(const Canvas&, int, int) {}
InputEvent TerminalScreen::nextEvent() { return {}; }
struct TerminalScreen::Impl {};
}  // namespace platform
