// SPDX-License-Identifier: MIT
// On Windows the narrow command line is in the ANSI code page, which loses any
// name outside it: the arguments are taken in UTF-16 (wmain, -municode) and
// turned into UTF-8.
#include <windows.h>

#include <string>
#include <vector>

#include "cli/entry.h"

namespace {

std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> text;
  for (int i = 0; i < argc; ++i) text.push_back(utf8(argv[i]));
  std::vector<char*> pointers;
  for (std::string& arg : text) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  return cliMain(argc, pointers.data());
}
