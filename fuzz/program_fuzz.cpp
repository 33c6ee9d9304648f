// SPDX-License-Identifier: MIT
// The dialog program on the scripted screen, fed random keys, typing, clicks and
// resizes: it must neither crash nor hang, every box it shows carries one of
// its fixed texts, and its fields hold only what was typed or what the engine
// wrote.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/messages.h"
#include "fuzz_input.h"
#include "ui/resources/resources.h"
#include "ui/main_dialog.h"
#include "platform/windowing/platform.h"
#include "support/scripted_screen.h"
#include "ui/shell.h"
#include "support/today.h"

namespace {

const char* const kKeys[] = {
    "Tab",   "Shift+Tab", "Enter", "Esc",    "Space", "Backspace", "Delete", "Home",
    "End",   "Left",      "Right", "Up",     "Down",  "PgUp",      "PgDn",   "F6",
    "Shift+F6", "Alt+E",  "Alt+D", "Alt+X",  "Alt+F4", "Ctrl+C",   "E",      "D",
    "X",     "Alt+A",     "Insert", "F1",
};

const char* const kShellTexts[] = {"Unable to display dialog"};

bool fixedText(const std::string& text) {
  for (const char* m : msg::kAll)
    if (text == m) return true;
  for (const char* m : kShellTexts)
    if (text == m) return true;
  return false;
}

std::string typed;  // every character typed so far in this run

void checkFields() {
  if (!IsWindow(hWndGlobal)) return;
  for (int id : {104, 109, 110, 111}) {
    char text[256] = {};
    GetDlgItemText(hWndGlobal, id, text, sizeof text);
    for (const char* p = text; *p != '\0'; ++p) {
      const auto c = static_cast<unsigned char>(*p);
      // The engine writes digits and a sign; anything else must have been typed.
      const bool engine = std::isdigit(c) || c == '-';
      if (!std::isprint(c) || (!engine && typed.find(static_cast<char>(c)) == std::string::npos)) {
        std::fprintf(stderr, "field %d holds \"%s\"\n", id, text);
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  platform::reset();
  platform::ScriptedScreen screen(80, 24);
  platform::attachScreen(&screen);
  setToday(1995, 6, 15);
  typed.clear();

  FuzzInput in(data, size);
  for (std::size_t step = 0; step < size && step < 400; ++step) {
    const uint8_t op = in.byte();
    switch (op % 6) {
      case 0:
      case 1: {
        const char c = static_cast<char>(in.byte());
        typed += c;
        screen.type(std::string(1, c));
        break;
      }
      case 2: {
        const char* key = kKeys[in.byte() % (sizeof kKeys / sizeof kKeys[0])];
        if (std::strlen(key) == 1) typed += {key[0], static_cast<char>(std::tolower(key[0]))};
        if (std::strcmp(key, "Space") == 0) typed += ' ';
        screen.press(key);
        break;
      }
      case 3:
      case 4:
        screen.clickCell(in.byte() % 90, in.byte() % 30);
        break;
      default:
        screen.resize(1 + in.byte() % 120, 1 + in.byte() % 40);
        break;
    }
    screen.then(checkFields);
  }

  const HINSTANCE instance = platform::createInstance(programResources(), "ZELTO");
  char cmdLine[] = "";
  try {
    const int code = WINMAIN(instance, 0, cmdLine, 1);
    if (code != 0) std::abort();
  } catch (const platform::InputExhausted&) {
    // The input ended with the About box open: a test script would fail here;
    // for random input it is just where the stream stopped.
  }
  for (const auto& box : screen.messageBoxes())
    if (!fixedText(box.text)) std::abort();
  platform::reset();
  return 0;
}
