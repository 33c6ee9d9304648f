// SPDX-License-Identifier: MIT
// Standard streams and files read and written through their descriptors, so
// that a failure keeps the system's reason (errno) for the message.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

// Input as it arrives: each refill takes what one read gives, where std::cin's
// would wait for a whole buffer, so a batch fed row by row answers each row at once.
class InputBuffer : public std::streambuf {
 public:
  explicit InputBuffer(int fd) : fd_(fd), buffer_(new char[kSize]) {}
  int error() const { return error_; }  // errno of a failed read, else 0

 protected:
  int_type underflow() override;
  // What a read would give at once, so that a batch waits for input (and first
  // writes what it has answered) only when it must.
  std::streamsize showmanyc() override;

 private:
  int fd_;
  int error_ = 0;
  // A file is read a megabyte at a time; a pipe gives what it holds.
  static constexpr std::size_t kSize = std::size_t{1} << 20;
  std::unique_ptr<char[]> buffer_;
};

// Unbuffered: callers hand it whole chunks. The first failure sticks.
class OutputBuffer : public std::streambuf {
 public:
  explicit OutputBuffer(int fd) : fd_(fd) {}
  int error() const { return error_; }

 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int_type overflow(int_type c) override;

 private:
  int fd_;
  int error_ = 0;
};

// A file opened for reading by its UTF-8 name: its descriptor, or -1 with errno set.
int openInput(const std::string& path);

// Writes UTF-8 text to fd's console as the characters it holds, where a
// console would read the bytes in a code page of its own (Windows): true when
// fd is such a console, with error 0 or the errno of a failure.
bool writeConsole(int fd, std::string_view text, int& error);

// The bytes a read of fd would give without waiting; 0 when unknown.
std::streamsize readableBytes(int fd);

// Writes all of text to fd; 0, or the errno of the failure.
int writeAll(int fd, std::string_view text);

// The system's words for an errno: "No space left on device".
std::string reasonText(int error);
