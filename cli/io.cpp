// SPDX-License-Identifier: MIT
#include "cli/io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

InputBuffer::int_type InputBuffer::underflow() {
  for (;;) {
    const auto got = ::read(fd_, buffer_.get(), kSize);
    if (got > 0) {
      setg(buffer_.get(), buffer_.get(), buffer_.get() + got);
      return traits_type::to_int_type(buffer_[0]);
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error_ = errno;
    return traits_type::eof();
  }
}

std::streamsize InputBuffer::showmanyc() { return readableBytes(fd_); }

std::streamsize OutputBuffer::xsputn(const char* data, std::streamsize size) {
  if (error_ != 0) return 0;
  error_ = writeAll(fd_, std::string_view(data, static_cast<std::size_t>(size)));
  return error_ == 0 ? size : 0;
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

int writeAll(int fd, std::string_view text) {
  if (int error = 0; writeConsole(fd, text, error)) return error;
  while (!text.empty()) {
    const auto n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno != 0 ? errno : EIO;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

std::string reasonText(int error) { return std::strerror(error != 0 ? error : EIO); }
