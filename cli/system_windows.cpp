// SPDX-License-Identifier: MIT
// Windows takes narrow names and console text in a code page of its own,
// which cannot hold every name: files are opened by their UTF-16 names, and
// text for a console is written to it in UTF-16.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "cli/io.h"

namespace {

// Bytes that are not UTF-8 become U+FFFD.
std::wstring utf16(std::string_view text, DWORD flags = 0) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0)
    MultiByteToWideChar(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

// Where text stops short of a whole UTF-8 sequence, the start of that sequence.
std::size_t wholeSequences(std::string_view text) {
  std::size_t start = text.size();
  for (int back = 0; back < 3 && start > 0; ++back) {
    const auto byte = static_cast<unsigned char>(text[start - 1]);
    if ((byte & 0xC0) != 0x80) {
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      return text.size() - (start - 1) < length ? start - 1 : text.size();
    }
    --start;
  }
  return text.size();
}

}  // namespace

int openInput(const std::string& path) {
  const std::wstring name = utf16(path, MB_ERR_INVALID_CHARS);
  if (name.empty() != path.empty()) {
    errno = EINVAL;  // not UTF-8, so no name Windows could hold
    return -1;
  }
  return _wopen(name.c_str(), _O_RDONLY | _O_BINARY);
}

bool writeConsole(int fd, std::string_view text, int& error) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return false;
  // A sequence cut between two writes is kept for the next, for each of
  // stdout and stderr.
  static std::mutex mutex;
  static std::string held[3];
  const std::lock_guard<std::mutex> lock(mutex);
  std::string& carry = held[fd >= 0 && fd < 3 ? fd : 0];
  std::string whole = carry + std::string(text);
  const std::size_t end = wholeSequences(whole);
  carry = whole.substr(end);
  whole.resize(end);
  const std::wstring wide = utf16(whole);
  const wchar_t* p = wide.data();
  std::size_t left = wide.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD chunk = left < 16384 ? static_cast<DWORD>(left) : 16384;
    if (!WriteConsoleW(handle, p, chunk, &written, nullptr) || written == 0) {
      error = EIO;
      return true;
    }
    p += written;
    left -= written;
  }
  error = 0;
  return true;
}
