// SPDX-License-Identifier: MIT
// zelto's own command line. The dialog ignores its command line; only --help
// and --version are answered first, as Unix programs answer them, and the
// screen is chosen: --window, --terminal, --scale N (or --scale=N).
#pragma once

// The exit status when the command line was answered, or -1 to start the dialog.
int answerCommandLine(int argc, char** argv);

// Where the dialog is shown: a desktop window when a display is there, else the
// terminal, unless the command line says which.
struct ScreenChoice {
  enum class Kind { Any, Window, Terminal };
  Kind kind = Kind::Any;
  int scale = 0;  // the window's pixels, each drawn scale x scale; 0: as the screen's density asks
};

// The choice the command line makes. A --scale that is not 1 to 8 is reported
// on stderr and gives false.
bool chooseScreen(int argc, char** argv, ScreenChoice& choice);
