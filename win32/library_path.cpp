// SPDX-License-Identifier: MIT
// DLLs from the program's own folder (and Windows' own) only: a bwcc.dll left
// in the current folder, or anywhere on PATH, is never the one loaded.
#include <string>

#include "platform/windowing/windows.h"

namespace {

// The folder holding this program, with its final backslash.
std::wstring programFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // a long path, cut short: ask again
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

}  // namespace

namespace win16 {

void restrictLibrarySearch() {
  using SetDirectories = BOOL(WINAPI*)(DWORD);
  // Windows 7 has it only with an update: without it, at least not the current folder.
  const auto set = reinterpret_cast<SetDirectories>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
  if (set == nullptr || !set(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32))
    SetDllDirectoryW(L"");
}

HMODULE loadLibrary(LPCSTR name) {
  const std::string file = name;
  if (file.find_first_of("\\/:") != std::string::npos) return LoadLibraryA(name);
  // A bare name is taken from beside the program, by its full path (wide, so
  // that a folder named outside the ANSI code page is found too).
  std::wstring path = programFolder();
  if (path.empty()) return nullptr;
  path.append(file.begin(), file.end());
  return LoadLibraryW(path.c_str());
}

}  // namespace win16
