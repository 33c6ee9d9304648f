// The process-wide side of the terminal screen: the terminal's modes restored on
// every way out, and the signals that lead there. There is one terminal per
// process, so this is plain global state behind a few functions.
#pragma once

namespace platform::terminal_process {

bool isOpen();
// The terminal is now ours (ncurses started): restore() has work to do.
void opened();
// Once after opened(): the modes we set switched off, ncurses ended, and input
// still pending discarded so that it never reaches the shell. Also called from
// signal handlers and at exit (best effort there).
void restore();

// Catches the signals: those that end the process by default are written to a
// self-pipe (signalFd()) for the screen to act on between events, SIGWINCH too;
// the fatal ones restore the terminal where they hit, as does std::terminate.
// A terminating signal the parent had ignored (nohup, trap "") stays ignored.
void catchSignals();
// After restore(): the fatal signals and SIGWINCH back to their defaults. The
// others stay caught, and so are ignored: a signal that arrives while the
// program winds down must not replace its exit code.
void releaseSignals();
// The read end of the self-pipe, -1 when there is none.
int signalFd();

// Ends the process as `sig` would (the terminal already restored).
[[noreturn]] void dieBy(int sig);

// Writes a control string to the terminal, async-signal-safe.
void writeAll(const char* s);

}  // namespace platform::terminal_process
