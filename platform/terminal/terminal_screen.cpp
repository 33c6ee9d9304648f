// SPDX-License-Identifier: MIT
// The terminal screen: ncurses draws; input is read from the terminal here and
// decoded by TerminalInput, so that ncurses' own key reading (which knows only
// the sequences of the terminfo entry) never types an escape sequence as text.
//
// Input waits in poll() on standard input and a self-pipe that the signal
// handlers write to, so that a signal never interrupts ncurses half-way: Ctrl+C
// (read as a key in raw mode, or SIGINT) becomes a close request for the active
// window; SIGWINCH a resize; every other signal whose default ends the process
// restores the terminal and then ends it as that signal would. Fatal signals
// and uncaught exceptions restore the terminal before the process dies. End of
// input or an error on the terminal is a lost terminal: exit code 129.
//
// One file: drawing, sizing and reading all work on the one ncurses screen; the
// process-wide part (signals, restoring) is terminal_process.cpp, decoding is
// terminal_input.cpp.
#include "platform/terminal/terminal_screen.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cells/cell_painter.h"
#include "platform/terminal/key_line.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_process.h"
#include "platform/terminal/terminfo_keys.h"
#include "platform/common/palette.h"
#include "platform/windowing/platform.h"
#include "platform/windowing/utf8.h"
#include "platform/windowing/windows.h"

// Last: ncurses defines many macros.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace platform {

namespace {

constexpr int kMaxSide = 1000;  // a larger terminal is drawn in its top-left 1000 x 1000 cells
constexpr int kBellQuietMs = 100;  // refused input closer together than this rings once

// The terminal's size, from the terminal itself; 0 x 0 when it does not say.
void terminalSize(int& width, int& height) {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 || ioctl(STDIN_FILENO, TIOCGWINSZ, &ws) == 0) {
    width = std::min<int>(ws.ws_col, kMaxSide);
    height = std::min<int>(ws.ws_row, kMaxSide);
  } else {
    width = height = 0;
  }
}

// Text from outside (a TERM value) as a message shows it: printable ASCII, the
// rest as \xNN, so that no control byte reaches the terminal.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '\\' && c != '"') {
      out += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

bool hasString(const char* cap) {
  const char* s = tigetstr(cap);
  return s != nullptr && s != reinterpret_cast<const char*>(-1) && s[0] != '\0';
}

// Bytes with the eighth bit set (UTF-8, eighth-bit Meta) arrive whole. ncurses'
// meta() would do this too, but also switch on the terminal's meta mode (smm),
// which nothing switches back.
void eightBitInput() {
  termios t{};
  if (tcgetattr(STDIN_FILENO, &t) != 0) return;
  t.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);
  t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
  tcsetattr(STDIN_FILENO, TCSANOW, &t);
  def_prog_mode();
}

// --- Colours ---------------------------------------------------------------

// The 8-colour palette: bright backgrounds do not exist there, so fields and
// buttons take colours of their own.
const CellPalette& eightColorPalette() {
  static const CellPalette p = [] {
    CellPalette q = colorPalette();
    q.desktop = {kWhite, kDarkBlue, kNone};
    q.button = {kBlack, kDarkGreen, kNone};
    q.buttonDefault = {kWhite, kDarkGreen, kNone};
    q.buttonDisabled = {kDarkGray, kDarkGreen, kNone};
    q.arrows = {kBlack, kDarkGreen, kNone};
    q.field = {kBlack, kDarkCyan, kNone};
    q.fieldFocused = {kWhite, kDarkBlue, kNone};
    q.selection = {kDarkBlue, kLightGray, kNone};
    q.notice = {kBlack, kDarkYellow, kNone};
    return q;
  }();
  return p;
}

}  // namespace

struct TerminalScreen::Impl {
  SCREEN* term = nullptr;
  bool unicode = false;
  bool colors = false;
  int palette16 = 0;  // COLORS >= 16
  bool direct = false;  // colours are RGB values, not palette numbers
  bool mouse = false;
  bool keypadAgain = false;  // ncurses sends its keypad mode only once: after a stop, we do
  std::map<std::pair<int, int>, short> pairs;
  short nextPair = 1;
  Canvas shown;  // what the terminal shows now
  bool full = true;
  int width = 80;
  int height = 24;
  bool ended = false;
  std::unique_ptr<TerminalInput> input;
  bool bellPending = false;
  const CellPalette* palette = nullptr;

  // The key line on the row below the windows, from the active one's left edge
  // (or further left when it is wider); nothing when that row is off the screen.
  void drawKeyLine(Canvas& c, const Rect& keyWindow, const KeyHints& keyHints) const {
    const int y = keyWindow.bottom();
    if (y >= height || keyWindow.right() > width) return;
    const std::vector<KeyHint> items = fitKeyLine(keyHints, width);
    if (items.empty()) return;
    const int w = keyLineWidth(items);
    int x = std::max(0, std::min(keyWindow.x, width - w));
    const Style key{palette->desktop.fg, palette->desktop.bg, static_cast<uint8_t>(palette->desktop.attr | kBold)};
    const Style action = palette->button;
    for (const KeyHint& h : items) {
      x += c.text(x, y, h.keys, key);
      if (!h.action.empty()) {
        x += c.text(x, y, " ", palette->desktop);
        x += c.text(x, y, h.action, action);
      }
      x += c.text(x, y, "  ", palette->desktop);
    }
  }

  // ncurses writes the bottom-right cell by inserting before it, which needs a
  // cell to its left; a one-column screen gets it written directly where the
  // terminal does not scroll on it (no automatic margins, or xenl's pending wrap).
  void lastCellOfOneColumn(const Cell& c) {
    if (tigetflag("am") > 0 && tigetflag("xenl") <= 0) return;
    const char* cup = tigetstr("cup");
    if (cup == nullptr || cup == reinterpret_cast<const char*>(-1)) return;
    // Beyond the Basic Multilingual Plane a glyph may take two cells.
    const bool shown = c.ch >= 0x20 && c.ch < 0x10000 && (c.ch < 0x80 || unicode);
    std::string text;
    appendUtf8(text, shown ? c.ch : U'?');
    mvcur(-1, -1, height - 1, 0);
    putp(text.c_str());
    mvcur(-1, -1, 0, 0);  // where the cursor is after the write depends on the terminal
    fflush(stdout);
  }

  // Stops the program with the terminal as the shell had it.
  void stopHere() {
    terminal_process::suspend();
    terminal_process::stop();
  }

  // Continued: whoever had the terminal meanwhile may have changed any mode, so
  // ncurses leaves and re-enters its own (the next refresh), ours are set again,
  // and the next frame is drawn whole, at the terminal's size now.
  InputEvent resumed() {
    {
      const terminal_process::Output output;
      if (isendwin() == FALSE) endwin();
      terminal_process::enterModes(mouse);
      keypadAgain = true;
    }
    resize();
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    e.width = width;
    e.height = height;
    return e;
  }

  // Follows the terminal's size (bounded), as ncurses and the next frame see it.
  void resize() {
    int w = 0;
    int h = 0;
    terminalSize(w, h);
    if (w <= 0 || h <= 0) return;
    if (w != width || h != height) resizeterm(h, w);
    width = w;
    height = h;
    full = true;
  }

  attr_t attrOf(const Style& s) {
    attr_t a = A_NORMAL;
    if ((s.attr & kBold) != 0) a |= A_BOLD;
    if ((s.attr & kReverse) != 0) a |= A_REVERSE;
    if ((s.attr & kUnderline) != 0) a |= A_UNDERLINE;
    if ((s.attr & kDim) != 0) a |= A_DIM;
    return a;
  }

  short pairOf(const Style& s, attr_t& a) {
    if (!colors) return 0;
    int fg = s.fg & 0x0F;
    int bg = s.bg & 0x0F;
    if (palette16 == 0) {
      if (fg >= 8) {
        fg -= 8;
        a |= A_BOLD;
      }
      if (bg >= 8) bg -= 8;
    }
    const auto key = std::make_pair(fg, bg);
    const auto it = pairs.find(key);
    if (it != pairs.end()) return it->second;
    if (nextPair >= COLOR_PAIRS) return 0;
    const short p = nextPair++;
    if (direct) {
      init_extended_pair(p, static_cast<int>(kStandardColors[fg]), static_cast<int>(kStandardColors[bg]));
    } else {
      init_pair(p, static_cast<short>(fg), static_cast<short>(bg));
    }
    pairs[key] = p;
    return p;
  }

  void draw(int x, int y, const Cell& c) {
    wchar_t text[2] = {static_cast<wchar_t>(c.ch), 0};
    if (!unicode && c.ch > 0x7E) text[0] = L'?';
    attr_t a = attrOf(c.style);
    const short pair = pairOf(c.style, a);
    cchar_t cc;
    setcchar(&cc, text, a, pair, nullptr);
    mvwadd_wch(stdscr, y, x, &cc);
  }
};

TerminalScreen::TerminalScreen() : impl_(std::make_unique<Impl>()) {}

TerminalScreen::~TerminalScreen() { close(); }

bool TerminalScreen::open() {
  if (terminal_process::isOpen()) {
    error_ = "a terminal screen is already open";
    return false;
  }
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    error_ = "standard input and output must be a terminal";
    return false;
  }
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  impl_->unicode = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;

  // The size comes from the terminal: LINES and COLUMNS are often stale, and
  // memory must not depend on a number the environment chose.
  int width = 0;
  int height = 0;
  terminalSize(width, height);
  if (width > 0 && height > 0) {
    setenv("COLUMNS", std::to_string(width).c_str(), 1);
    setenv("LINES", std::to_string(height).c_str(), 1);
  } else {
    unsetenv("COLUMNS");
    unsetenv("LINES");
  }

  const char* term = std::getenv("TERM");
  const std::string termName = term != nullptr ? term : "";
  if (termName.empty()) {
    error_ = "TERM is not set: the terminal type is unknown";
    return false;
  }
  terminal_process::saveShellModes();
  impl_->term = terminfoHas(termName) ? newterm(nullptr, stdout, stdin) : nullptr;
  if (impl_->term == nullptr) {
    error_ = "cannot use the terminal type \"" + escaped(termName) + "\"";
    return false;
  }
  set_term(impl_->term);
  if (!hasString("cup")) {  // dumb and hard-copy terminals: a dialog cannot be drawn
    endwin();
    delscreen(impl_->term);
    impl_->term = nullptr;
    error_ = "the terminal type \"" + escaped(termName) + "\" cannot place the cursor";
    return false;
  }
  // Without an alternate screen the last frame would stay above the prompt.
  std::string leave = "\x1b[?1000l\x1b[?1002l";  // ncurses' mouse reports
  for (const char* cap : {"rmkx", "rmcup", "cnorm", "sgr0"}) {
    if (hasString(cap)) leave += tigetstr(cap);
  }
  terminal_process::opened(hasString("smcup") ? nullptr : tigetstr("clear"), leave.c_str());
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);  // only for its mode string: keys are decoded here
  eightBitInput();
  impl_->mouse = mousemask(BUTTON1_PRESSED, nullptr) != 0;
  terminal_process::enterModes(impl_->mouse);
  impl_->input = std::make_unique<TerminalInput>(terminfoKeys());

  const char* noColor = std::getenv("NO_COLOR");
  impl_->colors = has_colors() && (noColor == nullptr || noColor[0] == '\0');
  if (impl_->colors) {
    start_color();
    impl_->palette16 = COLORS >= 16 ? 1 : 0;
    impl_->direct = tigetflag("RGB") > 0 || tigetnum("RGB") > 0 || COLORS >= 0x1000000;
  }
  const CellPalette& palette = !impl_->colors        ? monochromePalette()
                               : impl_->palette16 != 0 ? colorPalette()
                                                       : eightColorPalette();
  setLook(impl_->unicode ? unicodeGlyphs() : asciiGlyphs(), palette);
  impl_->palette = &palette;
  getmaxyx(stdscr, impl_->height, impl_->width);
  if (impl_->width > kMaxSide || impl_->height > kMaxSide) impl_->resize();
  impl_->shown = Canvas();
  impl_->full = true;

  terminal_process::catchSignals();
  return true;
}

void TerminalScreen::close() {
  if (impl_ == nullptr || impl_->term == nullptr) return;
  if (impl_->bellPending) {  // input refused just before the end is still heard
    impl_->bellPending = false;
    const terminal_process::Output output;
    beep();
  }
  terminal_process::restore();
  delscreen(impl_->term);
  impl_->term = nullptr;
  terminal_process::releaseSignals();
}

void TerminalScreen::openOrExit(TerminalScreen& screen, const char* program) {
  if (screen.open()) return;
  std::fprintf(stderr, "%s: %s\n", program, screen.error().c_str());
  std::exit(2);
}

int TerminalScreen::width() const { return impl_->width; }
int TerminalScreen::height() const { return impl_->height; }

void TerminalScreen::present(const Canvas& painted, int caretX, int caretY) {
  if (impl_->term == nullptr) return;
  const terminal_process::Output output;
  Impl& t = *impl_;
  // The keypad mode goes out before the frame, so that whoever sees the dialog
  // again also has the keys in the mode it reads.
  if (t.keypadAgain) {
    t.keypadAgain = false;
    if (hasString("smkx")) terminal_process::writeAll(tigetstr("smkx"));
  }
  Canvas withKeyLine;
  const std::optional<Rect> span = t.palette != nullptr ? activeSpan() : std::nullopt;
  if (span) {
    withKeyLine = painted;
    t.drawKeyLine(withKeyLine, *span, keyHints());
  }
  const Canvas& frame = span ? withKeyLine : painted;
  const bool full = t.full || t.shown.width() != frame.width() || t.shown.height() != frame.height();
  if (full) wclear(stdscr);
  const int w = std::min(frame.width(), t.width);
  const int h = std::min(frame.height(), t.height);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The bottom-right cell too: ncurses writes it without scrolling (by the
      // terminal's margin rules or by inserting a character).
      const Cell& c = frame.at(x, y);
      if (full || !(t.shown.at(x, y) == c)) t.draw(x, y, c);
    }
  }
  t.shown = frame;
  t.full = false;
  if (caretX >= 0 && caretY >= 0 && caretX < t.width && caretY < t.height) {
    curs_set(1);
    wmove(stdscr, caretY, caretX);
  } else {
    curs_set(0);
  }
  wrefresh(stdscr);
  if (t.width == 1 && w == 1 && h == t.height) t.lastCellOfOneColumn(frame.at(0, h - 1));
}

bool TerminalScreen::inputPending() {
  Impl& t = *impl_;
  if (t.term == nullptr || t.ended) return false;
  if (t.input->hasEvents()) return true;
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return poll(&fd, 1, 0) > 0;
}

void TerminalScreen::bell() {
  if (impl_->term != nullptr) impl_->bellPending = true;  // rung once the input goes quiet
}

InputEvent TerminalScreen::nextEvent(int timeoutMs) {
  Impl& t = *impl_;
  if (t.term == nullptr || t.ended) return {};
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
  for (;;) {
    InputEvent e;
    if (t.input->next(e)) {
      const bool ctrlZ = e.kind == InputEvent::Kind::Key && e.vk == 'Z' && e.ctrl && !e.alt && !e.shift;
      if (ctrlZ && terminal_process::canStop()) {  // as the terminal's own suspend key would
        t.stopHere();
        return t.resumed();
      }
      if (e.kind == InputEvent::Kind::Resize) {  // in-band report: the terminal itself has the last word
        t.resize();
        e.width = t.width;
        e.height = t.height;
      }
      return e;
    }

    int timeout = t.input->waitMs();
    if (timeout < 0 && t.bellPending) timeout = kBellQuietMs;
    if (timeoutMs >= 0) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      const int wait = static_cast<int>(std::max<decltype(left)>(0, left));
      timeout = timeout < 0 ? wait : std::min(timeout, wait);
    }
    const int signals = terminal_process::signalFd();
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals, POLLIN, 0}};
    const int n = poll(fds, signals >= 0 ? 2 : 1, timeout);
    if (n < 0 && errno != EINTR) {
      close();
      std::_Exit(128 + SIGHUP);
    }
    if (n == 0) {
      if (timeoutMs >= 0 && Clock::now() >= deadline) {
        InputEvent e;
        e.kind = InputEvent::Kind::Timeout;
        return e;
      }
      if (t.input->waitMs() >= 0) {
        t.input->expire();
      } else if (t.bellPending) {
        t.bellPending = false;
        const terminal_process::Output output;
        beep();
      }
      continue;
    }
    if (n < 0) continue;
    if (signals >= 0 && (fds[1].revents & POLLIN) != 0) {
      unsigned char sig = 0;
      bool resized = false;
      bool continued = false;
      while (read(signals, &sig, 1) == 1) {
        if (sig == SIGWINCH) {
          resized = true;
          continue;
        }
        if (sig == SIGTSTP) {
          t.stopHere();
          continued = true;
          continue;
        }
        if (sig == SIGCONT) {  // also after a SIGSTOP, which cannot be caught
          continued = true;
          continue;
        }
        if (sig == SIGINT) {
          terminal_process::handled(sig);
          e.kind = InputEvent::Kind::Interrupt;
          return e;
        }
        close();
        terminal_process::dieBy(sig);
      }
      if (continued) return t.resumed();
      if (resized) {
        t.resize();
        e.kind = InputEvent::Kind::Resize;
        e.width = t.width;
        e.height = t.height;
        return e;
      }
    }
    if (fds[0].revents != 0) {
      char buf[4096];
      const ssize_t got = read(STDIN_FILENO, buf, sizeof buf);
      if (got > 0) {
        t.input->feed(std::string_view(buf, static_cast<std::size_t>(got)));
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        close();  // the terminal has gone (a hang-up reads as end of file)
        std::_Exit(128 + SIGHUP);
      }
    }
  }
}

}  // namespace platform
