// SPDX-License-Identifier: MIT
// zelto-cli on Windows reads and writes its bytes as they are, as on Linux: the
// C runtime would otherwise put a CR before every LF it writes and take it out
// of what it reads.
#include <fcntl.h>
#include <io.h>

#include <initializer_list>

namespace {

const bool binary = [] {
  for (int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
  return true;
}();

}  // namespace
