// SPDX-License-Identifier: MIT
// The X11 clipboard (platform/desktop/x11_clipboard.h) on its own, for the
// clipboard test: the other side of xclip and xsel, with texts larger than
// any field holds.
//
//   clipboard_probe own FILE    owns the clipboard with FILE's bytes, says
//                               "owned" once the display says so, and serves
//                               until its standard input ends
//   clipboard_probe paste       writes the clipboard's text to standard output
//   clipboard_probe multiple TARGET...
//                               asks for the clipboard as each TARGET at once
//                               (MULTIPLE), and writes a line for each: its
//                               bytes, or "refused"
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
#include <vector>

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

int multiple(char** names, int count) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return 2;
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const Atom pairs = XInternAtom(d, "PROBE_PAIRS", False);
  const Atom atomPair = XInternAtom(d, "ATOM_PAIR", False);
  std::vector<Atom> asked;
  for (int i = 0; i < count; ++i) {
    asked.push_back(XInternAtom(d, names[i], False));
    asked.push_back(XInternAtom(d, ("PROBE_" + std::to_string(i)).c_str(), False));
  }
  XChangeProperty(d, w, pairs, atomPair, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(asked.data()),
                  static_cast<int>(asked.size()));
  XConvertSelection(d, XInternAtom(d, "CLIPBOARD", False), XInternAtom(d, "MULTIPLE", False), pairs, w, CurrentTime);
  XEvent ev;
  do {
    XNextEvent(d, &ev);
  } while (ev.type != SelectionNotify);
  if (ev.xselection.property == None) {
    std::cout << "MULTIPLE refused\n";
    return 1;
  }
  const auto read = [&](Atom property, std::vector<unsigned char>& bytes, int& format) {
    Atom type = None;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, w, property, 0, 1 << 20, False, AnyPropertyType, &type, &format, &items, &after, &data);
    const std::size_t size = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    bytes.assign(data, data + items * size);
    if (data != nullptr) XFree(data);
  };
  std::vector<unsigned char> bytes;
  int format = 0;
  read(pairs, bytes, format);
  const auto* answered = reinterpret_cast<const Atom*>(bytes.data());
  for (std::size_t i = 0; i + 1 < bytes.size() / sizeof(Atom); i += 2) {
    if (answered[i] == None) {
      std::cout << "refused\n";
      continue;
    }
    std::vector<unsigned char> text;
    read(answered[i + 1], text, format);
    std::cout << std::string(text.begin(), text.end()) << "\n";
  }
  XCloseDisplay(d);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "hoard") == 0) return hoard();
  if (argc >= 3 && std::strcmp(argv[1], "multiple") == 0) return multiple(argv + 2, argc - 2);
  // As the desktop window does before it opens the clipboard: a requestor may
  // destroy its window at any time (xclip does once it has the last piece),
  // and Xlib's own handler would end the process on the error that follows.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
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
  std::fprintf(stderr, "usage: clipboard_probe own FILE | paste | multiple TARGET... | hoard\n");
  return 2;
}
