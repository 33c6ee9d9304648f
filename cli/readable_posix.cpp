// SPDX-License-Identifier: MIT
#include <sys/ioctl.h>

#include "cli/io.h"

std::streamsize readableBytes(int fd) {
  int n = 0;
  // A failed query or a negative count reads as 0, nothing waiting.
  return ioctl(fd, FIONREAD, &n) == 0 && n > 0 ? n : 0;
}
