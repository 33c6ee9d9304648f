// The one place that knows which screen the program runs on: a desktop window
// when a display is there, else the terminal, as the command line chooses.
#include <cstdio>
#include <memory>

#include "platform/windowing/dialog_units.h"
#include "platform/windowing/platform.h"
#include "platform/desktop/sdl_screen.h"
#include "platform/terminal/terminal_screen.h"
#include "ui/command_line.h"
#include "ui/resources/resources.h"
#include "ui/shell.h"

int main(int argc, char** argv) {
  if (const int answered = answerCommandLine(argc, argv); answered >= 0) return answered;
  ScreenChoice choice;
  if (!chooseScreen(argc, argv, choice)) return 2;

  // The window is as large as the main dialog, which fills it.
  std::unique_ptr<platform::SdlScreen> window;
  const bool display = platform::SdlWindow::displayNamed();
  if (choice.kind == ScreenChoice::Kind::Window || (choice.kind == ScreenChoice::Kind::Any && display)) {
    const DialogTemplate main = mainDialogTemplate();
    const platform::Rect size = platform::windowRect(platform::pixelUnits(), 0, 0, main.cx, main.cy);
    const IconResource icon = programIcon();
    window = std::make_unique<platform::SdlScreen>(size.w, size.h, choice.scale);
    if (!window->open("ZELTO", &icon)) {
      if (choice.kind == ScreenChoice::Kind::Window) {
        std::fprintf(stderr, "zelto: %s\n", window->error().c_str());
        return 2;
      }
      window.reset();  // no usable display after all
    }
  }
  platform::TerminalScreen terminal;
  if (window) {
    platform::attachScreen(window.get());
  } else {
    platform::TerminalScreen::openOrExit(terminal, "zelto");
    platform::attachScreen(&terminal);
  }
  const HINSTANCE hInstance = platform::createInstance(programResources(), "ZELTO");
  char cmdLine[] = "";
  const int code = WINMAIN(hInstance, 0, cmdLine, SW_SHOWNORMAL);
  platform::reset();
  if (window) window->close();
  terminal.close();
  return code;
}
