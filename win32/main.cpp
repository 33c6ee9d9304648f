// SPDX-License-Identifier: MIT
// zelto.exe: the dialog program on the real Windows API.
#include "platform/windowing/windows.h"
#include "ui/shell.h"

int WINAPI WinMain(HMODULE hInstance, HMODULE, LPSTR lpCmdLine, int nCmdShow) {
  win16::restrictLibrarySearch();
  return WINMAIN(hInstance, nullptr, lpCmdLine, nCmdShow);
}
