// SPDX-License-Identifier: MIT
// What a screen reader gets through the system's accessibility interface for
// the library's windows: the About box's BorBtn a push button named by its
// text, whose default action presses it (the box closes); both BORDLG dialogs
// dialogs. (Without an answer to WM_GETOBJECT each would be a nameless client
// area.)
//
//   zelto_accessible.exe
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <utility>

#include "ui/about_dialog.h"
#include "ui/main_dialog.h"
#include "ui/resources/resources.h"
#include "ui/shell.h"

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok    " : "FAILED", what.c_str());
  if (!ok) ++failures;
}

std::string narrow(const BSTR s) {
  std::string out;
  for (const wchar_t* p = s; p != nullptr && *p != 0; ++p) out += *p < 128 ? static_cast<char>(*p) : '?';
  return out;
}

struct Seen {
  long role = -1;
  std::string name;
  std::string action;
};

IAccessible* objectOf(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object)))) {
    return nullptr;
  }
  return object;
}

VARIANT itself() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

Seen seen(HWND window) {
  Seen out;
  IAccessible* object = objectOf(window);
  if (object == nullptr) return out;
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(itself(), &role)) && role.vt == VT_I4) out.role = role.lVal;
  for (auto [get, into] : {std::pair{&IAccessible::get_accName, &out.name},
                           std::pair{&IAccessible::get_accDefaultAction, &out.action}}) {
    BSTR text = nullptr;
    if (SUCCEEDED((object->*get)(itself(), &text)) && text != nullptr) {
      *into = narrow(text);
      SysFreeString(text);
    }
  }
  object->Release();
  return out;
}

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

int main() {
  CoInitialize(nullptr);
  HMODULE library = LoadLibraryA("bwcc.dll");
  hInst = GetModuleHandleA(nullptr);
  const FARPROC procedure = MakeProcInstance(reinterpret_cast<FARPROC>(MAINWNDPROC), hInst);
  HWND dialog = CreateDialog(hInst, "DIALOG_1", 0, reinterpret_cast<DLGPROC>(procedure));
  if (library == nullptr || dialog == nullptr) {
    std::printf("no main dialog\n");
    return 2;
  }
  const FARPROC aboutProcedure = MakeProcInstance(reinterpret_cast<FARPROC>(FNDIALOG_2DLGPROC), hInst);
  HWND about = CreateDialog(hInst, "DIALOG_2", dialog, reinterpret_cast<DLGPROC>(aboutProcedure));
  ShowWindow(about, SW_SHOW);
  const HWND close = GetDlgItem(about, IDC_ABOUT_CLOSE);
  const Seen b = seen(close);
  check(b.role == ROLE_SYSTEM_PUSHBUTTON && b.name == "Button" && b.action == "Press",
        "the About box's BorBtn: role " + std::to_string(b.role) + ", name \"" + b.name + "\", action \"" + b.action +
            "\"");
  for (const auto& [window, which] : {std::pair{dialog, "the main dialog"}, std::pair{about, "the About box"}}) {
    const Seen d = seen(window);
    check(d.role == ROLE_SYSTEM_DIALOG, std::string(which) + " (BORDLG): role " + std::to_string(d.role));
  }
  if (IAccessible* button = objectOf(close)) {
    const HRESULT pressed = button->accDoDefaultAction(itself());
    button->Release();
    pump();
    check(SUCCEEDED(pressed) && !IsWindowVisible(about), "the BorBtn's default action closes the About box");
  } else {
    check(false, "the BorBtn has no accessible object");
  }
  DestroyWindow(about);
  FreeProcInstance(aboutProcedure);
  DestroyWindow(dialog);
  FreeProcInstance(procedure);
  FreeLibrary(library);
  CoUninitialize();
  std::printf("accessibility: %d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
