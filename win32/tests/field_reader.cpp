// SPDX-License-Identifier: MIT
// Looks at a running zelto.exe from outside, as another program would: finds its
// dialog by class and caption, and reads its fields and spinners.
//
//   zelto_fields.exe wait SECONDS   until the dialog is shown (exit 1 if not)
//   zelto_fields.exe read           one line per field: "104=134" ...
//   zelto_fields.exe where          "X Y": a point of the dialog's face on the
//                                   screen, where a click only activates it
//   zelto_fields.exe rect CAPTION   "X Y W H" of the shown window with that caption
//   zelto_fields.exe program        the path of the program that shows the dialog
//   zelto_fields.exe click ID       clicks the dialog's button ID, as the mouse would
//   zelto_fields.exe exit ID        clicks it, and prints the exit code of the
//                                   program that showed the dialog once it ends
//   zelto_fields.exe box CAPTION SECONDS
//                                   waits for a message box with that caption,
//                                   prints its text and answers it with OK
//   zelto_fields.exe time PROGRAM CAPTION N
//                                   starts PROGRAM N times and prints, for each,
//                                   the milliseconds until a window with that
//                                   caption is shown; then closes it
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HWND findShown(const char* caption) {
  HWND window = FindWindowA(nullptr, caption);
  return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

std::string textOf(HWND window) {
  char text[64] = {};
  SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

int wait(double seconds) {
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  while (GetTickCount64() < until) {
    if (findShown("ZELTO")) return 0;
    Sleep(20);
  }
  std::printf("no ZELTO dialog\n");
  return 1;
}

int read() {
  HWND dialog = findShown("ZELTO");
  if (dialog == nullptr) return 1;
  for (int id : {104, 109, 110, 111}) std::printf("%d=%s\n", id, textOf(GetDlgItem(dialog, id)).c_str());
  for (int id : {106, 107, 108}) {
    HWND list = GetDlgItem(dialog, id);
    const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    // Wide: Wine hands an 8-bit LB_GETTEXT from another process only its first character.
    wchar_t item[16] = {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(item));
    std::printf("%d=%ls\n", id, item);
  }
  return 0;
}

int where() {
  HWND dialog = findShown("ZELTO");
  if (dialog == nullptr) return 1;
  POINT p{3, 3};
  ClientToScreen(dialog, &p);
  std::printf("%ld %ld\n", p.x, p.y);
  return 0;
}

int rect(const char* caption) {
  HWND window = findShown(caption);
  if (window == nullptr) return 1;
  RECT r;
  GetWindowRect(window, &r);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return 0;
}

int program() {
  HWND dialog = findShown("ZELTO");
  if (dialog == nullptr) return 1;
  DWORD id = 0;
  GetWindowThreadProcessId(dialog, &id);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  char path[MAX_PATH] = {};
  DWORD size = sizeof path;
  const bool ok = process != nullptr && QueryFullProcessImageNameA(process, 0, path, &size);
  if (process != nullptr) CloseHandle(process);
  if (!ok) return 1;
  std::printf("%s\n", path);
  return 0;
}

int click(int id) {
  HWND dialog = findShown("ZELTO");
  HWND button = dialog != nullptr ? GetDlgItem(dialog, id) : nullptr;
  if (button == nullptr) return 1;
  PostMessageA(button, BM_CLICK, 0, 0);
  return 0;
}

// The program's own exit code, however it was started: Wine 10's start /wait
// does not wait for the program of a shortcut, nor pass on its code.
int exitAfter(int id) {
  HWND dialog = findShown("ZELTO");
  HWND button = dialog != nullptr ? GetDlgItem(dialog, id) : nullptr;
  if (button == nullptr) return 1;
  DWORD pid = 0;
  GetWindowThreadProcessId(dialog, &pid);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return 1;
  PostMessageA(button, BM_CLICK, 0, 0);
  DWORD code = 0;
  const bool ended = WaitForSingleObject(process, 120000) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code);
  CloseHandle(process);
  if (!ended) {
    std::printf("the program did not end\n");
    return 1;
  }
  std::printf("%lu\n", code);
  return 0;
}

int box(const char* caption, double seconds) {
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  HWND window = nullptr;
  while (window == nullptr && GetTickCount64() < until) {
    window = findShown(caption);
    if (window == nullptr) Sleep(20);
  }
  if (window == nullptr) {
    std::printf("no box \"%s\"\n", caption);
    return 1;
  }
  // A message box's text is its static control 0xFFFF.
  std::printf("%s\n", textOf(GetDlgItem(window, 0xFFFF)).c_str());
  PostMessageA(window, WM_COMMAND, IDOK, 0);
  // Gone before the next box is looked for.
  while (IsWindow(window) && GetTickCount64() < until) Sleep(20);
  return 0;
}

int time(const char* program, const char* caption, int runs) {
  for (int i = 0; i < runs; ++i) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string command = program;
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      std::printf("cannot start %s\n", program);
      return 1;
    }
    HWND window = nullptr;
    for (int tries = 0; tries < 20000 && window == nullptr; ++tries) {
      window = findShown(caption);
      if (window == nullptr) Sleep(1);
    }
    QueryPerformanceCounter(&now);
    if (window == nullptr) {
      std::printf("%s showed no window\n", program);
      return 1;
    }
    std::printf("%.1f\n", 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                              static_cast<double>(frequency.QuadPart));
    std::fflush(stdout);
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "wait" && argc == 3) return wait(std::atof(argv[2]));
  if (verb == "read") return read();
  if (verb == "where") return where();
  if (verb == "rect" && argc == 3) return rect(argv[2]);
  if (verb == "program") return program();
  if (verb == "click" && argc == 3) return click(std::atoi(argv[2]));
  if (verb == "exit" && argc == 3) return exitAfter(std::atoi(argv[2]));
  if (verb == "box" && argc == 4) return box(argv[2], std::atof(argv[3]));
  if (verb == "time" && argc == 5) return time(argv[2], argv[3], std::atoi(argv[4]));
  std::printf(
      "usage: zelto_fields.exe wait SECONDS | read | where | rect CAPTION | program | click ID | exit ID | box CAPTION "
      "SECONDS | time PROGRAM CAPTION N\n");
  return 2;
}
