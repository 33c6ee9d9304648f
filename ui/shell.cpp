// SPDX-License-Identifier: MIT
#include "ui/shell.h"

#include "ui/main_dialog.h"

HINSTANCE hInst;
FARPROC lpfnMainWndProc;

int PASCAL WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow) {
  // A second copy starts like the first, and the command line means nothing.
  (void)hPrevInstance;
  (void)lpszCmdLine;

  HINSTANCE hBorLibrary;
  HWND hWndMain;
  MSG msg{};

  hInst = hInstance;
  lpfnMainWndProc = MakeProcInstance(reinterpret_cast<FARPROC>(MAINWNDPROC), hInst);

  // Not fatal here: without the library the dialog's class is missing, and the
  // next step says so.
  hBorLibrary = LoadLibrary("bwcc.dll");
  if (hBorLibrary <= 32) {
    MessageBox(0, "Unable to load Borland Controls", "System Error", MB_ICONHAND | MB_OK);
  }

  hWndMain = CreateDialog(hInst, "DIALOG_1", 0, reinterpret_cast<DLGPROC>(lpfnMainWndProc));
  if (hWndMain == 0) {
    MessageBox(0, "Unable to display main dialog", "System Error", MB_OK);
    FreeProcInstance(lpfnMainWndProc);
    if (hBorLibrary > 32) FreeLibrary(hBorLibrary);
    return 1;  // the program never ran: not a success
  }

  ShowWindow(hWndMain, nCmdShow);
  UpdateWindow(hWndMain);

  while (GetMessage(&msg, 0, 0, 0)) {
    if (!IsDialogMessage(hWndMain, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  // Close ends the loop with the dialog still open.
  if (IsWindow(hWndMain)) DestroyWindow(hWndMain);
  FreeProcInstance(lpfnMainWndProc);
  if (hBorLibrary > 32) FreeLibrary(hBorLibrary);
  return msg.wParam;
}
