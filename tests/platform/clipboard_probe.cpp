// SPDX-License-Identifier: MIT
// The X11 clipboard (platform/desktop/x11_clipboard.h) on its own, for the
// clipboard test: the other side of xclip and xsel, with texts larger than
// any field holds.
//
//   clipboard_probe own FILE    owns the clipboard with FILE's bytes, says
//                               "owned" once the display says so, and serves
//                               until its standard input ends
//   clipboard_probe paste       writes the clipboard's text to standard output
//   clipboard_probe hoard       owns the clipboard and answers nobody, until its
//                               standard input ends (an owner that hangs)
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/desktop/x11_clipboard.h"

namespace {

bool owned() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return false;
  const bool yes = XGetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False)) != None;
  XCloseDisplay(d);
  return yes;
}

void waitForEnd() {
  std::string line;
  while (std::getline(std::cin, line)) {
  }
}

int hoard() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return 2;
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), w, CurrentTime);
  XSync(d, False);
  std::cout << "owned" << std::endl;
  waitForEnd();
  XCloseDisplay(d);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "hoard") == 0) return hoard();
  platform::X11Clipboard clipboard;
  if (!clipboard.open()) {
    std::fprintf(stderr, "clipboard_probe: cannot reach the display\n");
    return 2;
  }
  if (argc == 3 && std::strcmp(argv[1], "own") == 0) {
    std::ifstream in(argv[2], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    clipboard.setText(platform::Selection::Clipboard, text.str());
    while (!owned()) usleep(10000);
    std::cout << "owned" << std::endl;
    waitForEnd();
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "paste") == 0) {
    std::cout << clipboard.text(platform::Selection::Clipboard);
    return 0;
  }
  std::fprintf(stderr, "usage: clipboard_probe own FILE | paste | hoard\n");
  return 2;
}
