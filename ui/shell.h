// SPDX-License-Identifier: MIT
// The application shell: start-up, the message loop and teardown.
#pragma once

#include "platform/windowing/windows.h"

// This copy's instance; the About box reaches its template through it.
extern HINSTANCE hInst;
// The procedure instance of MAINWNDPROC, owned by the shell for the program's life.
extern FARPROC lpfnMainWndProc;

// Runs the program: 0 after Exit or Close, 1 when the main dialog cannot be created.
int PASCAL WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);
