// SPDX-License-Identifier: MIT
// bwcc.dll: loading it registers the classes that dialog templates name, freeing
// it unregisters them. Global classes, so that any module's dialogs find them.
#include <windows.h>

#include "chisel.h"
#include "classes.h"
#include "platform/common/control_library.h"

namespace {

struct ClassEntry {
  const char* name;
  WNDPROC procedure;
  int extra;
};

const ClassEntry kClasses[] = {
    {BORDLG_CLASS, bwcc::dialogProc, DLGWINDOWEXTRA},
    {BORSHADE_CLASS, bwcc::shadeProc, 0},
    {BORBTN_CLASS, bwcc::buttonProc, bwcc::kButtonExtra},
};

void unregisterAll(HINSTANCE library) {
  for (const ClassEntry& c : kClasses) UnregisterClassA(c.name, library);
  bwcc::freeBrushes();
}

bool registerAll(HINSTANCE library) {
  bwcc::makeBrushes();
  for (const ClassEntry& c : kClasses) {
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS | CS_PARENTDC;
    wc.lpfnWndProc = c.procedure;
    wc.cbWndExtra = c.extra;
    wc.hInstance = library;
    wc.lpszClassName = c.name;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    if (RegisterClassA(&wc) == 0) {
      unregisterAll(library);
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE library, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return registerAll(library) ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH) unregisterAll(library);
  return TRUE;
}
