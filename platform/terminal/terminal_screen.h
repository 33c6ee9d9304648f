// SPDX-License-Identifier: MIT
// The terminal screen: draws with ncurses (not included here), reads keys,
// the mouse and pastes through TerminalInput, follows resizes, and restores
// the terminal on every way out: normal exit, Ctrl+C (delivered as a close
// request to the active window), any signal whose default ends the process
// (which then ends it as that signal would), a fatal signal, an uncaught
// exception, the terminal going away (exit code 129). Input still pending at
// the end is discarded, so that it never reaches the shell. After close() the
// signals that ask the program to end are ignored: it is ending, with its own
// exit code.
//
// The size is the terminal's own (not LINES/COLUMNS), at most 1000 x 1000. A
// terminal that cannot place the cursor (dumb, hard-copy) is refused.
//
// Colours where the terminal has them, a monochrome look otherwise, and none when
// NO_COLOR is set (to any value). A terminal smaller than a dialog shows what
// fits and says so on its last line.
#pragma once

#include <memory>
#include <string>

#include "platform/cells/cell_screen.h"

namespace platform {

class TerminalScreen : public CellScreen {
 public:
  TerminalScreen();
  ~TerminalScreen() override;  // restores the terminal
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Takes over the terminal. Fails (false, with a one-line reason in error()) when
  // standard input or output is not a terminal or ncurses cannot start; nothing
  // is drawn then.
  bool open();
  void close();  // restores the terminal; also done by the destructor
  const std::string& error() const { return error_; }

  // The usual start of a program: open(), or print "<program>: <error>" to stderr
  // and exit with code 2.
  static void openOrExit(TerminalScreen& screen, const char* program);

  int width() const override;
  int height() const override;
  InputEvent nextEvent(int timeoutMs) override;
  bool inputPending() override;
  void bell() override;
  // A key line below the active window, like a terminal program's function-key bar.
  int marginBelow() const override { return 1; }

 protected:
  void present(const Canvas& frame, int caretX, int caretY) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace platform
