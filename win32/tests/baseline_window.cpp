// SPDX-License-Identifier: MIT
// The least a program can do to show a window: the baseline for start-up times.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  wc.lpszClassName = "baseline";
  RegisterClassA(&wc);
  HWND window = CreateWindowA("baseline", "baseline", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                              nullptr, instance, nullptr);
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_SYSCOMMAND) break;
    DispatchMessageA(&msg);
  }
  return 0;
}
