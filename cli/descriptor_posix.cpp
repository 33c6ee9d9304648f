// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "cli/interrupt.h"
#include "cli/io.h"

bool isRegularFile(int fd) {
  struct stat s {};
  return ::fstat(fd, &s) == 0 && S_ISREG(s.st_mode);
}

std::uint64_t writePosition(int fd) {
  struct stat s {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_APPEND) != 0 && ::fstat(fd, &s) == 0) return static_cast<std::uint64_t>(s.st_size);
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  return at > 0 ? static_cast<std::uint64_t>(at) : 0;
}

bool readableNow(int fd) {
  int n = 0;
  return ::ioctl(fd, FIONREAD, &n) == 0 && n > 0;
}

bool waitReadable(int fd) {
  for (;;) {
    if (batchSignal() != 0) return false;
    pollfd fds[2] = {{fd, POLLIN, 0}, {batchSignalFd(), POLLIN, 0}};
    const int ready = ::poll(fds, batchSignalFd() >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (batchSignal() != 0) return false;
    return true;  // readable, at its end, or failed: the read says which
  }
}

bool truncateFile(int fd, std::uint64_t size) { return ::ftruncate(fd, static_cast<off_t>(size)) == 0; }
