// SPDX-License-Identifier: MIT
// The one place that knows which screen the program runs on: a desktop window
// when a display is there, else the terminal, as the command line chooses.
#include <cstdio>
#include <memory>

#include "platform/windowing/dialog_units.h"
#include "platform/windowing/platform.h"
#include "platform/desktop/sdl_window.h"
#include "platform/pixels/pixel_painter.h"
#include "platform/terminal/terminal_screen.h"
#include "ui/command_line.h"
#include "ui/resources/resources.h"
#include "ui/shell.h"
#include "ui/window_loader.h"

int main(int argc, char** argv) {
  if (const int answered = answerCommandLine(argc, argv); answered >= 0) return answered;
  ScreenChoice choice;
  if (!chooseScreen(argc, argv, choice)) return 2;

  // The window is as large as the main dialog, which fills it.
  // The window's libraries are loaded only here, so the terminal maps none of them.
  WindowScreen window(nullptr, [](platform::Screen*) {});
  const bool display = platform::SdlWindow::displayNamed();
  if (choice.kind == ScreenChoice::Kind::Window || (choice.kind == ScreenChoice::Kind::Any && display)) {
    const DialogTemplate main = mainDialogTemplate();
    const platform::Rect size = platform::windowRect(platform::pixelUnits(), 0, 0, main.cx, main.cy);
    const IconResource icon = programIcon();
    std::string error;
    window = openWindow("ZELTO", size.w, size.h, choice.scale, &icon, error);
    if (!window && choice.kind == ScreenChoice::Kind::Window) {
      std::fprintf(stderr, "zelto: %s\n", error.c_str());
      return 2;
    }  // else no usable display after all: the terminal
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
  window.reset();
  terminal.close();
  return code;
}
