// SPDX-License-Identifier: MIT
// <zelto/zelto.h> in a C++98 program: its declarations, C linkage, NULL.
#include <zelto/zelto.h>

#include <cstddef>
#include <cstring>

int main() {
  long code = 0;
  if (zelto_encode(1995, 6, 15, 4, 1930, 30, &code) != ZELTO_OK || code != 134) return 1;
  if (zelto_decode(1995, 6, code, NULL, NULL, NULL) != ZELTO_OK) return 1;
  if (std::strcmp(zelto_message(ZELTO_DECODE_DATE), "Invalid date!") != 0) return 1;
  return zelto_encode(-1995, 6, 15, 4, 1930, 30, NULL) == ZELTO_ENCODE_DATE ? 0 : 1;
}
