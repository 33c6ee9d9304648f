// SPDX-License-Identifier: MIT
// Plays the shared scenarios (tests/ui/scenarios.h) on Wine's real dialog
// manager: the program runs in this process, and a timer drives it, one step per
// tick, with the messages that a keyboard and a mouse would bring. Timer
// messages come only when the queue is empty, so each step sees the effects of
// the one before. A hook watches the message boxes and answers each with OK.
//
//   zelto_scenarios.exe                    every scenario that has bwcc.dll
//   zelto_scenarios.exe --without-library  those that must find it missing
//                                          (run from a folder without it)
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/control_library.h"
#include "scenarios.h"
#include "ui/main_dialog.h"
#include "ui/shell.h"
#include "support/today.h"

namespace {

using scenario::Do;

const scenario::Scenario* playing = nullptr;
std::size_t next = 0;
bool closing = false;
int idleTicks = 0;
std::vector<std::string> failures;
std::vector<std::string> boxes;

struct KeyName {
  const char* name;
  UINT vk;
};
constexpr KeyName kKeys[] = {{"Tab", VK_TAB},   {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE}, {"Space", VK_SPACE},
                             {"Up", VK_UP},     {"Down", VK_DOWN},    {"Left", VK_LEFT},   {"Right", VK_RIGHT},
                             {"F4", VK_F4},     {"F6", VK_F6},        {"Home", VK_HOME},   {"End", VK_END}};

LPARAM keyData(UINT vk, bool alt, bool up) {
  const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
  LPARAM data = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
  if (alt) data |= LPARAM{1} << 29;
  if (up) data |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  return data;
}

// The modifiers stay down until the next tick, while the key's messages are
// handled.
void holdModifiers(bool shift, bool alt) {
  BYTE state[256] = {};
  if (shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
  if (alt) state[VK_MENU] = state[VK_LMENU] = 0x80;
  SetKeyboardState(state);
}

void pressKey(HWND target, UINT vk, bool shift, bool alt) {
  holdModifiers(shift, alt);
  const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
  const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
  PostMessageA(target, down, vk, keyData(vk, alt, false));
  PostMessageA(target, up, vk, keyData(vk, alt, true));
}

bool press(const std::string& name) {
  std::string rest = name;
  bool shift = false;
  bool alt = false;
  for (;;) {
    if (rest.rfind("Shift+", 0) == 0) {
      shift = true;
      rest = rest.substr(6);
    } else if (rest.rfind("Alt+", 0) == 0) {
      alt = true;
      rest = rest.substr(4);
    } else {
      break;
    }
  }
  UINT vk = 0;
  for (const KeyName& k : kKeys) {
    if (rest == k.name) vk = k.vk;
  }
  if (vk == 0 && rest.size() == 1) vk = static_cast<UINT>(std::toupper(rest[0]));
  if (vk == 0) return false;
  HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
  pressKey(target, vk, shift, alt);
  return true;
}

HWND controlOfActive(int id) { return GetDlgItem(GetActiveWindow(), id); }

void clickAt(HWND control) {
  RECT box;
  GetClientRect(control, &box);
  const LPARAM centre = MAKELPARAM((box.right - box.left) / 2, (box.bottom - box.top) / 2);
  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  PostMessageA(control, WM_LBUTTONUP, 0, centre);
}

// Clears the field as a user does, one Backspace per character after End, and
// types; characters go in as WM_CHAR, so nothing waits for translation.
void fill(HWND field, const std::string& text) {
  clickAt(field);
  holdModifiers(false, false);
  PostMessageA(field, WM_KEYDOWN, VK_END, keyData(VK_END, false, false));
  PostMessageA(field, WM_KEYUP, VK_END, keyData(VK_END, false, true));
  const int length = GetWindowTextLengthA(field);
  for (int i = 0; i < length; ++i) PostMessageA(field, WM_CHAR, VK_BACK, keyData(VK_BACK, false, false));
  for (char c : text) PostMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void fail(const std::string& why) { failures.push_back("\"" + playing->name + "\": " + why); }

// One action a tick, with the checks that follow it.
void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
  const scenario::Scenario& s = *playing;
  while (next < s.steps.size() && scenario::isCheck(s.steps[next])) {
    const std::string seen = scenario::observe(s.steps[next]);
    if (seen != s.steps[next].text) failures.push_back(scenario::mismatch(s, next, seen));
    ++next;
  }
  if (next == s.steps.size()) {
    // Out of steps: close what is active, as the end of a script does; give up
    // if the program does not end.
    if (!closing) {
      closing = true;
      PostMessageA(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (++idleTicks > 300) {
      fail("the program did not end");
      PostQuitMessage(99);
    }
    return;
  }
  const scenario::Step& step = s.steps[next++];
  HWND control = step.control ? controlOfActive(step.control) : nullptr;
  if (step.control && control == nullptr) {
    fail("step " + std::to_string(next) + ": no control " + std::to_string(step.control));
    return;
  }
  switch (step.what) {
    case Do::Fill:
      fill(control, step.text);
      break;
    case Do::Click:
      clickAt(control);
      break;
    case Do::Key:
      if (!press(step.text)) fail("unknown key " + step.text);
      break;
    case Do::Slide: {
      // What the mouse sends a button that has captured it: the move and the
      // release where the other control is.
      const HWND onto = controlOfActive(std::stoi(step.text));
      RECT box;
      GetClientRect(onto, &box);
      POINT at{(box.right - box.left) / 2, (box.bottom - box.top) / 2};
      MapWindowPoints(onto, control, &at, 1);
      const LPARAM there = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
      PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
      PostMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, there);
      PostMessageA(control, WM_LBUTTONUP, 0, there);
      break;
    }
    case Do::Spin:
      // What the scroll bar's arrow sends.
      PostMessageA(control, WM_VSCROLL, step.text == "up" ? SB_LINEUP : SB_LINEDOWN, 0);
      PostMessageA(control, WM_VSCROLL, SB_ENDSCROLL, 0);
      break;
    default:
      break;
  }
}

std::string textOf(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Reads a message box back into the style it was called with: its icon, and
// system-modal when it stays on top.
unsigned styleOf(HWND box) {
  const HICON icon = reinterpret_cast<HICON>(SendDlgItemMessageA(box, 0x440, STM_GETICON, 0, 0));
  unsigned style = MB_OK;
  const struct { LPCSTR id; unsigned bits; } icons[] = {
      {IDI_HAND, MB_ICONHAND}, {IDI_QUESTION, MB_ICONQUESTION},
      {IDI_EXCLAMATION, MB_ICONEXCLAMATION}, {IDI_ASTERISK, MB_ICONASTERISK}};
  for (const auto& i : icons) {
    if (icon != nullptr && icon == LoadIconA(nullptr, i.id)) style |= i.bits;
  }
  if (GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) style |= MB_SYSTEMMODAL;
  if (GetDlgItem(box, IDCANCEL) != nullptr) style |= MB_OKCANCEL;
  return style;
}

// A message box is read once its initialisation has set its text, icon and
// buttons, and then answered.
LRESULT CALLBACK watchBoxes(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == WM_INITDIALOG) {
    char name[16] = {};
    GetClassNameA(call->hwnd, name, sizeof name);
    if (std::string(name) == "#32770") {
      HWND box = call->hwnd;
      boxes.push_back(scenario::describeBox(GetWindow(box, GW_OWNER),
                                            textOf(GetDlgItem(box, 0xFFFF)), textOf(box),
                                            styleOf(box)));
      PostMessageA(box, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool play(const scenario::Scenario& s) {
  playing = &s;
  next = 0;
  closing = false;
  idleTicks = 0;
  boxes.clear();
  const std::size_t failuresBefore = failures.size();
  setToday(s.today.year, s.today.month, s.today.day);

  HMODULE instance = GetModuleHandleA(nullptr);
  HMODULE resources = nullptr;
  if (s.missing == scenario::Missing::AboutTemplate) {
    resources = LoadLibraryA("no_about.dll");
    if (resources == nullptr) {
      fail("no_about.dll is missing");
      return false;
    }
    instance = resources;
  }
  const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, tick);
  char cmdLine[] = "";
  const int code = WINMAIN(instance, nullptr, cmdLine, SW_SHOWNORMAL);
  KillTimer(nullptr, timer);
  if (resources) FreeLibrary(resources);
  // A quit request left behind would end the next scenario at once.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }

  if (code != s.exitCode) {
    fail("exit code " + std::to_string(code) + ", expected " + std::to_string(s.exitCode));
  }
  if (boxes != s.boxes) {
    std::string seen;
    for (const std::string& b : boxes) seen += "\n    " + b;
    fail("message boxes differ; seen:" + (seen.empty() ? std::string(" none") : seen));
  }
  if (win16::liveProcInstances() != 0) fail("procedure instances left over");
  // The shell frees the control library once, and freeing it takes its classes.
  if (GetModuleHandleA("bwcc.dll") != nullptr) fail("bwcc.dll is still loaded");
  WNDCLASSA registered;
  for (const char* name : kControlLibraryClasses) {
    if (GetClassInfoA(GetModuleHandleA(nullptr), name, &registered)) {
      fail(std::string(name) + " is still registered");
    }
  }
  return failures.size() == failuresBefore;
}

}  // namespace

int main(int argc, char** argv) {
  const bool withoutLibrary = argc > 1 && std::string(argv[1]) == "--without-library";
  HMODULE probe = LoadLibraryA("bwcc.dll");
  if ((probe != nullptr) == withoutLibrary) {
    std::printf("bwcc.dll is %s here\n", probe ? "loadable" : "missing");
    return 2;
  }
  if (probe) FreeLibrary(probe);

  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, watchBoxes, nullptr, GetCurrentThreadId());
  int passed = 0;
  int failed = 0;
  for (const scenario::Scenario& s : scenario::scenarios()) {
    if ((s.missing == scenario::Missing::ControlLibrary) != withoutLibrary) continue;
    const bool ok = play(s);
    std::printf("%s %s\n", ok ? "ok    " : "FAILED", s.name.c_str());
    ok ? ++passed : ++failed;
  }
  UnhookWindowsHookEx(hook);
  for (const std::string& f : failures) std::printf("  %s\n", f.c_str());
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
