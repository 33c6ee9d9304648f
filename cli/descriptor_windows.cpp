// SPDX-License-Identifier: MIT
// Windows' descriptors do not say what they hold: a batch there answers what
// it has before every read, as it must before one that waits.
#include <io.h>
#include <sys/stat.h>

#include "cli/io.h"

bool isRegularFile(int fd) {
  struct _stat64 s {};
  return _fstat64(fd, &s) == 0 && (s.st_mode & _S_IFMT) == _S_IFREG;
}

std::uint64_t writePosition(int fd) {
  const long long at = _lseeki64(fd, 0, SEEK_CUR);
  return at > 0 ? static_cast<std::uint64_t>(at) : 0;
}

bool readableNow(int) { return false; }

bool waitReadable(int) { return true; }

bool truncateFile(int fd, std::uint64_t size) { return _chsize_s(fd, static_cast<long long>(size)) == 0; }
