// SPDX-License-Identifier: MIT
// The process-wide side of the terminal screen: the terminal's modes restored on
// every way out, and the signals that lead there. There is one terminal per
// process, so this is plain global state behind a few functions.
#pragma once

namespace platform::terminal_process {

bool isOpen();
// Before ncurses starts (newterm() already changes the line modes): the modes
// that an end in a signal handler puts back.
void saveShellModes();
// The terminal is now ours (ncurses started, its modes not yet changed):
// restore() has work to do. `clear`, when not null, is written at the end to
// clear a screen that has no alternate screen to leave; `leave` switches off
// ncurses' modes, for an end that cannot wait for ncurses.
void opened(const char* clear, const char* leave);
// The modes ncurses does not set (bracketed paste, SGR mouse reports when
// `mouse`, ESC-prefixed Meta), at start and again after a stop.
void enterModes(bool mouse);
// Once after opened(): the modes we set switched off, ncurses ended, and input
// still pending discarded so that it never reaches the shell. Also called at
// exit and by std::terminate; a signal handler instead writes the strings
// precomputed by opened() and puts the line modes back, async-signal-safe.
void restore();
// Before stopping: the modes off and ncurses ended, as at exit; ncurses' next
// refresh takes the terminal back, and enterModes() does the rest.
void suspend();
// Whether the program may stop itself (Ctrl+Z): not when the parent ignores
// SIGTSTP, as shells without job control do.
bool canStop();
// Stops the process group as SIGTSTP from the terminal does, so that a script
// waiting for us stops too; returns once continued.
void stop();

// A signal read from the self-pipe has been acted on without ending the program
// (SIGINT, a close request).
void handled(int sig);

// Marks a write to the terminal that may block: a signal that ends the program
// then ends it at once instead of waiting for the output to flow.
struct Output {
  Output();
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
};

// Catches the signals: those that end the process by default are written to a
// self-pipe (signalFd()) for the screen to act on between events, SIGWINCH,
// SIGTSTP and SIGCONT too;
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
