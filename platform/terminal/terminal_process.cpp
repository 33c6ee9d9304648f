// SPDX-License-Identifier: MIT
// Signals and restoring the terminal; see terminal_process.h.
#include "platform/terminal/terminal_process.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

// Last: ncurses defines many macros.
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace platform::terminal_process {

namespace {

// The modes set beyond ncurses' own: bracketed paste, SGR mouse reports, and
// Alt as ESC rather than the eighth bit (xterm's metaSendsEscape, saved and put
// back rather than reset, as a user may have it on).
constexpr char kModesOn[] = "\x1b[?2004h\x1b[?1036s\x1b[?1036h";
// Mouse reports without a coordinate limit, and the moves while a button is
// held, so that a pressed button can follow the pointer.
constexpr char kMouseSgrOn[] = "\x1b[?1006h\x1b[?1002h";
constexpr char kModesOff[] = "\x1b[?2004l\x1b[?1002l\x1b[?1006l\x1b[?1036r";

volatile std::sig_atomic_t terminalOpen = 0;
volatile std::sig_atomic_t writing = 0;  // inside a write that may block
volatile std::sig_atomic_t pendingEnd = 0;  // a signal that ends the program, not yet acted on
termios shellModes{};
bool haveShellModes = false;
char clearAtExit[64] = {};  // for a terminal without an alternate screen
char leaveNow[256] = {};    // every mode off at once, for an end inside a signal handler
std::size_t leaveNowLength = 0;
// How long a signal's end waits for the terminal to take the strings that
// restore it: ten times 100 ms.
constexpr int kFullWaits = 10;
constexpr int kFullWaitMs = 100;
bool stopAllowed = true;
int signalPipe[2] = {-1, -1};
std::terminate_handler previousTerminate = nullptr;

// A signal that ends the program must not wait for output that does not flow:
// arriving in a write, or pending when one starts, it ends the process at once,
// the terminal's line modes put back (the strings that would undo the rest
// might not be written).
bool endsProcess(int sig) { return sig != SIGWINCH && sig != SIGTSTP && sig != SIGCONT; }

// The terminal put back with async-signal-safe calls only: the line modes as
// the shell had them, and the strings that undo ours and ncurses' modes,
// precomputed, written through a description of our own that does not block
// (the shell's stays blocking), waiting a little for room but never for output
// that does not flow.
void restoreNow() {
  terminalOpen = 0;
  if (haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
  const int fd = open("/dev/tty", O_WRONLY | O_NONBLOCK | O_NOCTTY);
  if (fd >= 0) {
    std::size_t done = 0;
    for (int waits = 0; done < leaveNowLength && waits < kFullWaits;) {
      const ssize_t w = write(fd, leaveNow + done, leaveNowLength - done);
      if (w > 0) {
        done += static_cast<std::size_t>(w);
      } else if (w < 0 && errno == EINTR) {
        continue;
      } else if (w < 0 && errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, kFullWaitMs);
        ++waits;
      } else {
        break;
      }
    }
    close(fd);
  }
  tcflush(STDIN_FILENO, TCIFLUSH);
}

[[noreturn]] void endInOutput(int sig) {
  restoreNow();
  dieBy(sig);
}

void onQueuedSignal(int sig) {
  if (endsProcess(sig)) {
    pendingEnd = sig;
    if (writing != 0) endInOutput(sig);
  }
  const unsigned char b = static_cast<unsigned char>(sig);
  const int saved = errno;
  if (signalPipe[1] >= 0) (void)!write(signalPipe[1], &b, 1);
  errno = saved;
}

void onFatalSignal(int sig) {
  if (terminalOpen != 0) restoreNow();
  dieBy(sig);
}

void onTerminate() {
  restore();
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

bool ignored(int sig) {
  struct sigaction old {};
  return sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

// Signals that end the process by default and arrive from outside: handled
// between events. The synchronous fatal ones are handled where they hit.
std::vector<int> queuedSignals() {
  std::vector<int> s = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
                        SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,  SIGSTKFLT};
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) s.push_back(sig);
  return s;
}
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

}  // namespace

bool isOpen() { return terminalOpen != 0; }

void saveShellModes() { haveShellModes = tcgetattr(STDIN_FILENO, &shellModes) == 0; }

void opened(const char* clear, const char* leave) {
  clearAtExit[0] = '\0';
  if (clear != nullptr && std::strlen(clear) < sizeof clearAtExit) std::strcpy(clearAtExit, clear);
  const int n = std::snprintf(leaveNow, sizeof leaveNow, "%s%s%s", kModesOff, leave, clearAtExit);
  leaveNowLength = n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof leaveNow - 1);
  terminalOpen = 1;
}

void enterModes(bool mouse) {
  writeAll(kModesOn);
  if (mouse) writeAll(kMouseSgrOn);
}

void restore() {
  if (terminalOpen != 0) {
    pendingEnd = 0;  // winding down: only a signal that finds the output blocked ends it now
    const Output output;
    writeAll(kModesOff);
    if (clearAtExit[0] != '\0') writeAll(clearAtExit);
    endwin();
    tcflush(STDIN_FILENO, TCIFLUSH);  // what was typed (or pasted) for us is not the shell's
    terminalOpen = 0;  // only now: a fatal signal in the middle still finds work to do
  }
}

void suspend() {
  const Output output;
  writeAll(kModesOff);
  endwin();
}

bool canStop() { return stopAllowed; }

void handled(int sig) {
  if (pendingEnd == sig) pendingEnd = 0;
}

void stop() {
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  // The whole process group, as the terminal's suspend key would: a script
  // that started us and waits for us stops too, and its shell takes over.
  kill(0, SIGTSTP);  // returns once continued
  install(SIGTSTP, onQueuedSignal);
}

Output::Output() {
  writing = 1;
  if (pendingEnd != 0) endInOutput(pendingEnd);
}
Output::~Output() { writing = 0; }

void catchSignals() {
  if (signalPipe[0] < 0 && pipe(signalPipe) == 0) {
    for (int fd : signalPipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  for (int sig : queuedSignals()) {
    if (!ignored(sig)) install(sig, onQueuedSignal);
  }
  install(SIGWINCH, onQueuedSignal);
  install(SIGCONT, onQueuedSignal);
  // A parent without job control ignores SIGTSTP for us: then nothing stops.
  stopAllowed = !ignored(SIGTSTP);
  if (stopAllowed) install(SIGTSTP, onQueuedSignal);
  for (int sig : kFatalSignals) install(sig, onFatalSignal);
  previousTerminate = std::set_terminate(onTerminate);
  static const bool registered = std::atexit(restore) == 0;
  (void)registered;
}

void releaseSignals() {
  for (int sig : kFatalSignals) std::signal(sig, SIG_DFL);
  std::signal(SIGWINCH, SIG_DFL);
  std::signal(SIGCONT, SIG_DFL);
  if (stopAllowed) std::signal(SIGTSTP, SIG_DFL);
  std::set_terminate(previousTerminate);
}

int signalFd() { return signalPipe[0]; }

void dieBy(int sig) {
  std::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(sig);
  std::_Exit(128 + sig);
}

void writeAll(const char* s) {
  std::size_t n = std::strlen(s);
  while (n > 0) {
    const ssize_t w = write(STDOUT_FILENO, s, n);
    if (w <= 0) {
      if (w < 0 && errno == EINTR) continue;
      return;
    }
    s += w;
    n -= static_cast<std::size_t>(w);
  }
}

}  // namespace platform::terminal_process
