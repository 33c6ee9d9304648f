// SPDX-License-Identifier: MIT
#include "cli/io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/interrupt.h"

FdInput::FdInput(int fd) : fd_(fd), regular_(isRegularFile(fd)) {}

std::size_t FdInput::read(char* to, std::size_t room) {
  for (;;) {
    if (batchSignal() != 0) return 0;
    if (!regular_ && !waitReadable(fd_)) return 0;
    const auto got = ::read(fd_, to, room);
    if (got > 0) return static_cast<std::size_t>(got);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error_ = errno;
    return 0;
  }
}

bool FdInput::ready() { return readableNow(fd_); }

FdOutput::FdOutput(int fd) : fd_(fd), regular_(isRegularFile(fd)) {
  if (regular_) start_ = writePosition(fd);
}

int FdOutput::write(std::string_view bytes, std::size_t& written) { return writeAll(fd_, bytes, written); }

void FdOutput::keepOnly(std::uint64_t size) {
  if (regular_) truncateFile(fd_, start_ + size);
}

int writeAll(int fd, std::string_view text, std::size_t& written) {
  written = 0;
  if (int error = 0; writeConsole(fd, text, error)) {
    if (error == 0) written = text.size();
    return error;
  }
  while (written < text.size()) {
    const auto n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno != 0 ? errno : EIO;
    }
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

std::string reasonText(int error) { return std::strerror(error != 0 ? error : EIO); }
