// SPDX-License-Identifier: MIT
// The classes every program has, and the libraries LoadLibrary knows.
#include "platform/windowing/controls.h"

namespace platform::detail {

namespace {

constexpr const char* kControlLibrary = "BWCC.DLL";
constexpr HINSTANCE kControlLibraryHandle = 0x2000;

void loadControlLibrary() {
  // The library name is set before registration because freeControlLibrary passes the same name to
  // take the classes out again. The braced list holds copies, so tagging cls leaves the class
  // functions' results untouched.
  for (WindowClass cls : {borDlgClass(), borShadeClass(), borBtnClass()}) {
    cls.library = kControlLibrary;
    registerClass(std::move(cls));
  }
}

void freeControlLibrary() { unregisterLibraryClasses(kControlLibrary); }

}  // namespace

void registerBuiltinClasses() {
  WindowClass dialog;
  dialog.name = standardDialogClass();
  dialog.proc = dialogWindowProc;
  dialog.dialog = true;
  registerClass(dialog);
  registerClass(buttonClass());
  registerClass(editClass());
  registerClass(listBoxClass());
  registerClass(staticClass());
}

void registerLibraries() {
  state().libraries.push_back(Library{kControlLibrary, kControlLibraryHandle, 0, loadControlLibrary, freeControlLibrary});
}

// Shares dialogWindowProc with the standard dialog class and differs from it in name. The dialog
// flag matters: createDialogFromTemplate refuses a class without it.
WindowClass borDlgClass() {
  WindowClass c;
  c.name = BORDLG_CLASS;
  c.proc = dialogWindowProc;
  c.dialog = true;
  return c;
}

}  // namespace platform::detail
