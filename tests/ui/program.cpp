// SPDX-License-Identifier: MIT
#include "program.h"

#include <algorithm>
#include <cstdio>

#include "ui/main_dialog.h"
#include "ui/shell.h"
#include "support/today.h"

// Puts the program's WINMAIN on a scripted screen and reads its controls back through the Windows
// dialog calls. The script is queued on `screen`, so it is written after restart(), which replaces
// the screen, and before run(), which plays it. text(), value() and focusId() ask the live windows
// through hWndGlobal and belong in `then` steps.
void Program::SetUp() { restart(); }

void Program::restart(int year, int month, int day) {
  // Comes first, while the previous screen still exists; assigning `screen` below destroys it.
  platform::reset();
  if (look == platform::ScriptedScreen::Look::Pixels) {
    const DialogTemplate main = mainDialogTemplate();
    const platform::Rect r = platform::windowRect(platform::pixelUnits(), 0, 0, main.cx, main.cy);
    screen = std::make_unique<platform::ScriptedScreen>(r.w, r.h, look);
  } else {
    screen = std::make_unique<platform::ScriptedScreen>(80, 24);
  }
  platform::attachScreen(screen.get());
  // Overwrites a table set by a test, so one from programResourcesWithout() has to be assigned
  // after restart().
  resources = programResources();
  setToday(year, month, day);
}

void Program::TearDown() {
  platform::reset();
  useSystemClock();
}

int Program::run(int nCmdShow) {
  const HINSTANCE instance = platform::createInstance(resources, "ZELTO");
  char cmdLine[] = "";
  return WINMAIN(instance, 0, cmdLine, nCmdShow);
}

Program& Program::fill(int field, const std::string& text) {
  screen->click(field).press("End");
  // Starting from End, this clears at most 24 characters; the head of a longer text would remain.
  for (int i = 0; i < 24; ++i) screen->press("Backspace");
  screen->type(text);
  return *this;
}

Program& Program::press(int button) {
  screen->click(button);
  return *this;
}

Program& Program::then(std::function<void()> step) {
  screen->then(std::move(step));
  return *this;
}

std::string Program::text(int control) {
  // The length leaves out the terminator, which the copy needs: "134" takes a buffer of 4, cut
  // back to 3.
  const int length = GetWindowTextLength(GetDlgItem(hWndGlobal, control));
  std::string out(static_cast<std::size_t>(length) + 1, '\0');
  GetDlgItemText(hWndGlobal, control, out.data(), length + 1);
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string Program::value(int list) {
  // LB_GETTEXT is given no buffer size, so an item may have at most 7 characters.
  char item[8] = {};
  const LRESULT top = SendDlgItemMessage(hWndGlobal, list, LB_GETTOPINDEX, 0, 0);
  SendDlgItemMessage(hWndGlobal, list, LB_GETTEXT, static_cast<WPARAM>(top), item);
  return item;
}

int Program::focusId() {
  const HWND focus = GetFocus();
  return focus == 0 ? 0 : GetDlgCtrlID(focus);
}

ResourceTable Program::programResourcesWithout(const std::string& name) {
  ResourceTable table;
  if (name != "DIALOG_1") table.addDialog("DIALOG_1", mainDialogTemplate());
  if (name != "DIALOG_2") table.addDialog("DIALOG_2", aboutDialogTemplate());
  if (name != "ICON_1") table.addIcon("ICON_1", programIcon());
  return table;
}

std::string describe(const MessageBoxRecord& box) {
  char style[8];
  std::snprintf(style, sizeof style, "%#x", box.style);
  return std::string(box.owner == 0 ? "no owner" : box.owner == hWndGlobal ? "main" : "other") +
         " | " + box.text + " | " + box.caption + " | " + style;
}

std::vector<std::string> describe(const std::vector<MessageBoxRecord>& boxes) {
  std::vector<std::string> out;
  for (const MessageBoxRecord& box : boxes) out.push_back(describe(box));
  return out;
}

void expectReadable(const std::string& frame, const std::string& text) {
  std::string plain;
  for (char c : text) {
    if (c != '&') plain += c;
  }
  std::size_t from = 0;
  std::size_t start = 0;
  while (start < plain.size()) {
    // After the last word find() gives npos, which min() turns into the end of the text.
    const std::size_t end = std::min(plain.find(' ', start), plain.size());
    const std::string word = plain.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const std::size_t at = frame.find(word, from);
    EXPECT_NE(at, std::string::npos) << "\"" << word << "\" of \"" << text
                                     << "\" is not on the screen:\n" << frame;
    if (at == std::string::npos) return;
    // Searching on from behind the match is what enforces the order of the words.
    from = at + word.size();
  }
}
