// The one place that knows the program runs in a terminal.
#include "ui/resources/resources.h"
#include "platform/platform.h"
#include "platform/terminal_screen.h"
#include "ui/command_line.h"
#include "ui/shell.h"

int main(int argc, char** argv) {
  if (const int answered = answerCommandLine(argc, argv); answered >= 0) return answered;
  platform::TerminalScreen screen;
  platform::TerminalScreen::openOrExit(screen, "zelto");
  platform::attachScreen(&screen);
  const HINSTANCE hInstance = platform::createInstance(programResources(), "ZELTO");
  char cmdLine[] = "";
  const int code = WINMAIN(hInstance, 0, cmdLine, SW_SHOWNORMAL);
  platform::reset();
  screen.close();
  return code;
}
