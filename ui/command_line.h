// zelto's own command line. The dialog ignores its command line; only --help
// and --version are answered first, as Unix programs answer them.
#pragma once

// The exit status when the command line was answered, or -1 to start the dialog.
int answerCommandLine(int argc, char** argv);
