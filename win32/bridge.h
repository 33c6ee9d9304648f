// SPDX-License-Identifier: MIT
// The Windows target's "platform/windowing/windows.h" (the build links it under that
// name): the real <windows.h>, with the few places bridged where the 16-bit API
// that ui/ is written against and Win32 differ, so that the program's files
// compile unchanged for both.
//
//  1. Instance handles: LoadLibrary says "not loaded" by a value of 32 or less
//     (Win16) rather than NULL. HINSTANCE is a handle class for the program's
//     code that reads a failed load as 2 (file not found), as Win16 did.
//  2. Procedure instances: MakeProcInstance gives a thunk, as on Win16, and the
//     thunk repacks WM_COMMAND the Win16 way, where the program reads it:
//     wParam the control number alone, lParam the control window in its low half
//     and the notification in its high half (Win32 moves the notification into
//     wParam's high half and gives lParam the whole 64-bit window).
//  3. Pointers in messages: SendDlgItemMessage takes a pointer as its lParam, as
//     the 16-bit far-pointer LPARAM allowed.
//  4. FARPROC is void (*)(), as in our layer: the one function-pointer type that
//     casts to and from a dialog procedure without a warning (Win32's returns
//     INT_PTR).
//  5. Handle and parameter widths otherwise need nothing: HWND is a pointer
//     compared only with 0 and other HWNDs; WPARAM and LPARAM are wider and hold
//     the 16- and 32-bit values.
//  6. What a Windows user expects of a top-level dialog and Win16 did not give:
//     CreateDialog gives the dialog the module's ICON_1 for the taskbar and
//     Alt+Tab, and the spinners back their one-pixel border (dialog_window.cpp);
//     IsDialogMessage adds the keyboard path to the lists that are not tab stops
//     (dialog_keys.cpp).
//  7. Libraries: LoadLibrary with a bare name loads the file beside the
//     program, by its full path, never one from the current folder
//     (library_path.cpp); the program's start restricts the search for every
//     other DLL to its own folder and Windows' (restrictLibrarySearch).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>

namespace win16 {

using Procedure = void (*)();

// A module instance as Win16 code sees it.
class Instance {
 public:
  Instance() = default;
  Instance(HMODULE handle) : handle_(handle) {}  // NOLINT: converts like the handle it is
  operator HMODULE() const { return handle_; }   // NOLINT

  // 2 (file not found) for a failed load; a real handle is far above 32.
  std::uintptr_t value() const { return handle_ ? reinterpret_cast<std::uintptr_t>(handle_) : 2; }
  friend bool operator<=(Instance a, unsigned b) { return a.value() <= b; }
  friend bool operator>(Instance a, unsigned b) { return a.value() > b; }

 private:
  HMODULE handle_ = nullptr;
};

Procedure makeProcInstance(Procedure procedure);
void freeProcInstance(Procedure instance);
// Procedure instances made and not yet freed.
int liveProcInstances();

HWND createDialog(HMODULE instance, LPCSTR name, HWND owner, DLGPROC procedure);
HMODULE loadLibrary(LPCSTR name);
// Before anything else loads: DLLs from the program's folder and System32 only.
void restrictLibrarySearch();
BOOL isDialogMessage(HWND dialog, MSG* message);

}  // namespace win16

#define HINSTANCE win16::Instance
#define FARPROC win16::Procedure

#undef MakeProcInstance
#undef FreeProcInstance
inline FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE) { return win16::makeProcInstance(procedure); }
inline void FreeProcInstance(FARPROC instance) { win16::freeProcInstance(instance); }

#undef LoadLibrary
inline HINSTANCE LoadLibrary(LPCSTR name) { return win16::loadLibrary(name); }

#undef CreateDialog
#undef IsDialogMessage
inline HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC procedure) {
  return win16::createDialog(instance, name, owner, procedure);
}
inline BOOL IsDialogMessage(HWND dialog, MSG* message) { return win16::isDialogMessage(dialog, message); }

template <class T>
LRESULT SendDlgItemMessageA(HWND dialog, int control, UINT message, WPARAM wParam, T* pointer) {
  return SendDlgItemMessageA(dialog, control, message, wParam, reinterpret_cast<LPARAM>(pointer));
}
