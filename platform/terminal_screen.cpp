// The terminal screen, on ncurses.
//
// Input is read with poll() on standard input and a self-pipe that the signal
// handlers write to, so that a signal never interrupts ncurses half-way: Ctrl+C
// (read as a key in raw mode, or SIGINT) becomes a close request for the active
// window; SIGTERM, SIGHUP and SIGQUIT restore the terminal and end the process
// with 128 + the signal; fatal signals and uncaught exceptions restore the
// terminal before the process dies.
#include "platform/terminal_screen.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <utility>

#include "platform/cell_painter.h"
#include "platform/windows.h"

// Last: ncurses defines many macros.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace platform {

namespace {

// --- Process-wide: the open terminal, signals ----------------------------------

volatile std::sig_atomic_t terminalOpen = 0;
// Created by the first open() and kept for the rest of the process, so a later open() reuses it.
// Handlers write to [1], nextEvent() reads from [0]; -1 means there is no pipe.
int signalPipe[2] = {-1, -1};
std::terminate_handler previousTerminate = nullptr;

// Shared by close(), the exit hook, the fatal-signal handler and the terminate handler, so it may
// run several times on one way out. The flag makes endwin() run once per open(), and it is cleared
// first so that a signal arriving inside endwin() does not enter it again.
void restoreTerminal() {
  if (terminalOpen != 0) {
    terminalOpen = 0;
    endwin();
  }
}

// Only passes the signal number on as one byte; nextEvent() acts on it outside the handler. errno
// is put back because the interrupted code may be about to test it, as nextEvent() does after
// poll().
void onQueuedSignal(int sig) {  // SIGINT, SIGTERM, SIGHUP, SIGQUIT
  const unsigned char b = static_cast<unsigned char>(sig);
  const int saved = errno;
  if (signalPipe[1] >= 0) (void)!write(signalPipe[1], &b, 1);
  errno = saved;
}

void onFatalSignal(int sig) {
  restoreTerminal();  // best effort: the process is going down anyway
  // The default action has to be back before the raise, or this handler would run again. The
  // process then dies of the original signal, and its parent sees that signal as the cause.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// The terminal is restored before the previous handler runs, so that whatever that handler prints
// lands on the normal screen. abort() covers a missing handler or one that returns; its SIGABRT
// reaches onFatalSignal(), where the restore does nothing the second time.
void onTerminate() {
  restoreTerminal();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void install(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: poll() wakes up
  sigaction(sig, &sa, nullptr);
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
  // Null while closed; present(), bell(), nextEvent() and close() test it and do nothing then.
  SCREEN* term = nullptr;
  bool unicode = false;
  bool colors = false;
  int palette16 = 0;  // COLORS >= 16
  // Colour pairs handed out so far, keyed by foreground and background after pairOf() has reduced
  // them to what the terminal has.
  std::map<std::pair<int, int>, short> pairs;
  // Starts at 1 because curses reserves pair 0 for the terminal's default colours.
  short nextPair = 1;
  Canvas shown;  // what the terminal shows now
  bool full = true;
  int width = 80;
  int height = 24;
  // Set when poll() fails for a reason other than a signal; from then on nextEvent() returns a
  // default event at once instead of waiting.
  bool ended = false;

  attr_t attrOf(const Style& s) {
    attr_t a = A_NORMAL;
    if ((s.attr & kBold) != 0) a |= A_BOLD;
    if ((s.attr & kReverse) != 0) a |= A_REVERSE;
    if ((s.attr & kUnderline) != 0) a |= A_UNDERLINE;
    if ((s.attr & kDim) != 0) a |= A_DIM;
    return a;
  }

  // Returns the curses pair for a style, creating it on first use, and may add to `a`. With fewer
  // than 16 colours a bright foreground becomes its dark partner plus bold, and a bright
  // background just loses its brightness: fg 12 on bg 9 becomes fg 4 with A_BOLD on bg 1. Styles
  // that reduce to the same two colours share a pair.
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
    // When the pairs run out, further combinations are drawn in the default colours; those already
    // made keep working.
    if (nextPair >= COLOR_PAIRS) return 0;
    const short p = nextPair++;
    init_pair(p, static_cast<short>(fg), static_cast<short>(bg));
    pairs[key] = p;
    return p;
  }

  void draw(int x, int y, const Cell& c) {
    wchar_t text[2] = {static_cast<wchar_t>(c.ch), 0};
    if (!unicode && c.ch > 0x7E) text[0] = L'?';
    attr_t a = attrOf(c.style);
    // Must come before setcchar(): pairOf() may still add A_BOLD to the attributes.
    const short pair = pairOf(c.style, a);
    cchar_t cc;
    setcchar(&cc, text, a, pair, nullptr);
    mvwadd_wch(stdscr, y, x, &cc);
  }
};

TerminalScreen::TerminalScreen() : impl_(std::make_unique<Impl>()) {}

TerminalScreen::~TerminalScreen() { close(); }

bool TerminalScreen::open() {
  // The open flag, the signal pipe and the handlers belong to the process, so only one screen can
  // be open at a time.
  if (terminalOpen != 0) {
    error_ = "a terminal screen is already open";
    return false;
  }
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    error_ = "standard input and output must be a terminal";
    return false;
  }
  // ncurses takes its character encoding from the locale, so this must precede newterm();
  // nl_langinfo() depends on it too.
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  impl_->unicode = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;

  // newterm() reports failure by returning null, where initscr() would end the program, so open()
  // can give a reason.
  impl_->term = newterm(nullptr, stdout, stdin);
  if (impl_->term == nullptr) {
    const char* term = std::getenv("TERM");
    error_ = std::string("cannot use the terminal type \"") + (term != nullptr ? term : "") + "\"";
    return false;
  }
  terminalOpen = 1;
  set_term(impl_->term);
  // In raw mode Ctrl+C arrives as character 3, which character() turns into an Interrupt; a SIGINT
  // sent from elsewhere takes the pipe and ends up as the same event.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);
  mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, nullptr);
  // No waiting to tell a press from a click: the press is reported at once, and nextEvent()
  // accepts either.
  mouseinterval(0);

  const char* noColor = std::getenv("NO_COLOR");
  // An empty NO_COLOR counts as unset here.
  impl_->colors = has_colors() && (noColor == nullptr || noColor[0] == '\0');
  if (impl_->colors) {
    // COLORS and COLOR_PAIRS have their values only after start_color().
    start_color();
    impl_->palette16 = COLORS >= 16 ? 1 : 0;
  }
  const CellPalette& palette = !impl_->colors        ? monochromePalette()
                               : impl_->palette16 != 0 ? colorPalette()
                                                       : eightColorPalette();
  setLook(impl_->unicode ? unicodeGlyphs() : asciiGlyphs(), palette);
  getmaxyx(stdscr, impl_->height, impl_->width);
  impl_->shown = Canvas();
  impl_->full = true;

  if (signalPipe[0] < 0 && pipe(signalPipe) == 0) {
    // Non-blocking at both ends: the read loop in nextEvent() stops when the pipe is empty, and a
    // handler facing a full pipe loses its byte instead of hanging.
    for (int fd : signalPipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) install(sig, onQueuedSignal);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) install(sig, onFatalSignal);
  previousTerminate = std::set_terminate(onTerminate);
  // A function-local static, so that the exit hook is registered once however often a screen is
  // opened.
  static const bool registered = std::atexit(restoreTerminal) == 0;
  (void)registered;
  return true;
}

// Does nothing when not open, so the destructor may follow an explicit call. The order matters:
// endwin() needs the screen that delscreen() frees.
void TerminalScreen::close() {
  if (impl_ == nullptr || impl_->term == nullptr) return;
  restoreTerminal();
  delscreen(impl_->term);
  impl_->term = nullptr;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, SIG_DFL);
  std::set_terminate(previousTerminate);
}

void TerminalScreen::openOrExit(TerminalScreen& screen, const char* program) {
  if (screen.open()) return;
  std::fprintf(stderr, "%s: %s\n", program, screen.error().c_str());
  std::exit(2);
}

int TerminalScreen::width() const { return impl_->width; }
int TerminalScreen::height() const { return impl_->height; }

void TerminalScreen::present(const Canvas& frame, int caretX, int caretY) {
  if (impl_->term == nullptr) return;
  Impl& t = *impl_;
  // Compares with the last frame and draws only cells that differ; after a resize or on the first
  // frame the old contents are worthless, so everything is drawn.
  const bool full = t.full || t.shown.width() != frame.width() || t.shown.height() != frame.height();
  if (full) wclear(stdscr);
  const int w = std::min(frame.width(), t.width);
  const int h = std::min(frame.height(), t.height);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The bottom-right cell is skipped: writing it would scroll some terminals.
      if (y == t.height - 1 && x == t.width - 1) continue;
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
}

void TerminalScreen::bell() {
  if (impl_->term != nullptr) beep();
}

namespace {

InputEvent key(int vk, bool shift = false, bool ctrl = false, bool alt = false, char ch = 0) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.vk = vk;
  e.shift = shift;
  e.ctrl = ctrl;
  e.alt = alt;
  e.ch = ch;
  return e;
}

// A typed character (or Alt with it).
bool character(wint_t c, bool alt, InputEvent& out) {
  if (c == 3 && !alt) {
    out.kind = InputEvent::Kind::Interrupt;
    return true;
  }
  int vk = 0;
  bool ctrl = false;
  // These codes are also Ctrl+I, Ctrl+M, Ctrl+J, Ctrl+[ and Ctrl+H, so they must be settled before
  // the range 1 to 26 is read as Ctrl with a letter. Code 1 then gives 'A' with ctrl set.
  if (c == 9) vk = VK_TAB;
  if (c == 13 || c == 10) vk = VK_RETURN;
  if (c == 27) vk = VK_ESCAPE;
  if (c == 127 || c == 8) vk = VK_BACK;
  if (vk == 0 && c >= 1 && c <= 26) {
    vk = 'A' + static_cast<int>(c) - 1;
    ctrl = true;
  }
  if (vk != 0) {
    out = key(vk, false, ctrl, alt);
    return true;
  }
  if (c < 0x20 || c > 0x7E) return false;  // texts are 8-bit and typed text is plain ASCII
  const char ch = static_cast<char>(c);
  const unsigned char u = static_cast<unsigned char>(ch);
  vk = std::isalnum(u) ? std::toupper(u) : ch == ' ' ? VK_SPACE : 0;
  // An upper-case letter implies Shift: 'Q' gives vk 'Q', shift and ch 'Q'; with Alt the ch is
  // 'q', so mnemonics see one case. Punctuation has vk 0 and is known by ch alone.
  out = key(vk, std::isupper(u) != 0, false, alt, alt ? static_cast<char>(std::tolower(u)) : ch);
  return true;
}

bool function(int k, InputEvent& out) {
  struct Map {
    int curses;
    int vk;
    bool shift;
  };
  static const Map maps[] = {
      {KEY_UP, VK_UP, false},         {KEY_DOWN, VK_DOWN, false},    {KEY_LEFT, VK_LEFT, false},
      {KEY_RIGHT, VK_RIGHT, false},   {KEY_HOME, VK_HOME, false},    {KEY_END, VK_END, false},
      {KEY_PPAGE, VK_PRIOR, false},   {KEY_NPAGE, VK_NEXT, false},   {KEY_DC, VK_DELETE, false},
      {KEY_IC, VK_INSERT, false},     {KEY_BACKSPACE, VK_BACK, false}, {KEY_ENTER, VK_RETURN, false},
      {KEY_BTAB, VK_TAB, true},       {KEY_SLEFT, VK_LEFT, true},    {KEY_SRIGHT, VK_RIGHT, true},
      {KEY_SHOME, VK_HOME, true},     {KEY_SEND, VK_END, true},      {KEY_SR, VK_UP, true},
      {KEY_SF, VK_DOWN, true},        {KEY_SDC, VK_DELETE, true},
  };
  for (const Map& m : maps) {
    if (m.curses == k) {
      out = key(m.vk, m.shift);
      return true;
    }
  }
  if (k >= KEY_F(1) && k <= KEY_F(60)) {  // xterm: 13-24 Shift, 25-36 Ctrl, 49-60 Alt
    // n counts from 0, twelve keys to a group: KEY_F(15) gives n = 14, group 1, offset 2, so
    // Shift+F3. Group 3 (37-48) is Ctrl and Shift together.
    const int n = k - KEY_F(0) - 1;
    const int group = n / 12;
    out = key(VK_F1 + n % 12, group == 1 || group == 3, group == 2 || group == 3, group == 4);
    return true;
  }
  return false;
}

}  // namespace

InputEvent TerminalScreen::nextEvent() {
  Impl& t = *impl_;
  if (t.term == nullptr || t.ended) return {};
  for (;;) {
    // Curses is drained without waiting before each poll(): keys it has already read into its own
    // buffer would not make standard input readable, and poll() would sleep on them.
    wtimeout(stdscr, 0);
    wint_t c = 0;
    const int r = wget_wch(stdscr, &c);
    if (r == KEY_CODE_YES) {
      if (c == KEY_RESIZE) {
        getmaxyx(stdscr, t.height, t.width);
        t.full = true;
        InputEvent e;
        e.kind = InputEvent::Kind::Resize;
        e.width = t.width;
        e.height = t.height;
        return e;
      }
      if (c == KEY_MOUSE) {
        MEVENT m{};
        if (getmouse(&m) == OK && (m.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0) {
          InputEvent e;
          e.kind = InputEvent::Kind::Click;
          e.x = m.x;
          e.y = m.y;
          return e;
        }
        continue;
      }
      InputEvent e;
      if (function(static_cast<int>(c), e)) return e;
      continue;
    }
    if (r == OK) {
      bool alt = false;
      if (c == 27) {  // Esc alone, or Alt with the next key
        wtimeout(stdscr, 25);
        wint_t next = 0;
        const int r2 = wget_wch(stdscr, &next);
        if (r2 == OK && next != 27) {
          alt = true;
          c = next;
        } else if (r2 == KEY_CODE_YES) {
          InputEvent e;
          if (function(static_cast<int>(next), e)) {
            e.alt = true;
            return e;
          }
          continue;
        }
      }
      InputEvent e;
      if (character(c, alt, e)) return e;
      continue;
    }

    // Nothing buffered: wait for the terminal or a signal.
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
    const int n = poll(fds, signalPipe[0] >= 0 ? 2 : 1, -1);
    // EINTR just goes round again: a resize then shows up as KEY_RESIZE, and a queued signal as a
    // byte in the pipe.
    if (n < 0 && errno != EINTR) {
      t.ended = true;
      return {};
    }
    if (signalPipe[0] >= 0 && (fds[1].revents & POLLIN) != 0) {
      unsigned char sig = 0;
      while (read(signalPipe[0], &sig, 1) == 1) {
        if (sig == SIGINT) {
          InputEvent e;
          e.kind = InputEvent::Kind::Interrupt;
          return e;
        }
        close();
        // _Exit() skips exit hooks and destructors, so close() has to restore the terminal first.
        // SIGTERM (15) gives exit code 143.
        std::_Exit(128 + sig);
      }
    }
    // While input is still readable after a hang-up, the loop goes on reading it; only then does
    // the process end.
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (fds[0].revents & POLLIN) == 0) {
      close();  // the terminal has gone
      std::_Exit(128 + SIGHUP);
    }
  }
}

}  // namespace platform
