// SPDX-License-Identifier: MIT
// Standard streams and files read and written through their descriptors, so
// that a failure keeps the system's reason (errno) for the message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/stream.h"

// Input as it arrives: each read takes what one read(2) gives, so a batch fed
// row by row answers each row at once. A read that would wait ends at a
// signal caught by an InterruptScope.
class FdInput final : public BatchInput {
 public:
  explicit FdInput(int fd);
  std::size_t read(char* to, std::size_t room) override;
  bool ready() override;
  int error() const { return error_; }  // errno of a failed read, else 0

 private:
  int fd_;
  bool regular_;  // a regular file: reads never wait
  int error_ = 0;
};

// Unbuffered: the batch hands it whole chunks. A regular file can be cut
// back to what it held when the batch began plus whole records.
class FdOutput final : public BatchOutput {
 public:
  explicit FdOutput(int fd);
  int write(std::string_view bytes, std::size_t& written) override;
  void keepOnly(std::uint64_t size) override;
  bool regularFile() const { return regular_; }

 private:
  int fd_;
  bool regular_;
  std::uint64_t start_ = 0;  // where the batch's first byte went
};

// A file opened for reading by its UTF-8 name: its descriptor, or -1 with errno set.
int openInput(const std::string& path);

// Writes UTF-8 text to fd's console as the characters it holds, where a
// console would read the bytes in a code page of its own (Windows): true when
// fd is such a console, with error 0 or the errno of a failure.
bool writeConsole(int fd, std::string_view text, int& error);

// Writes all of text to fd; 0, or the errno of the failure, with written the
// bytes that went out before it.
int writeAll(int fd, std::string_view text, std::size_t& written);
inline int writeAll(int fd, std::string_view text) {
  std::size_t written = 0;
  return writeAll(fd, text, written);
}

// The system's words for an errno: "No space left on device".
std::string reasonText(int error);

// What the system offers apart on POSIX and Windows (cli/descriptor_*.cpp).
bool isRegularFile(int fd);
// Where the next write to fd goes: its offset, or its end when it appends.
std::uint64_t writePosition(int fd);
// Whether a read of fd would give bytes at once (where the system says so).
bool readableNow(int fd);
// Waits until fd is readable; false when a batch's signal came first.
bool waitReadable(int fd);
bool truncateFile(int fd, std::uint64_t size);
