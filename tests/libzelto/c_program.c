// SPDX-License-Identifier: MIT
/* A program of libzelto's users: a worked example there and back, and a
 * rejection with its text. */
#include <stdio.h>
#include <string.h>
#include <zelto/zelto.h>

int main(void) {
  long code = 0;
  int channel = 0, start = 0, length = 0;
  int rejection = 0;
  if (zelto_encode(1995, 6, 15, 4, 1930, 30, &code) != ZELTO_OK || code != 134) {
    fprintf(stderr, "encode gave %ld\n", code);
    return 1;
  }
  if (zelto_decode(1995, 6, code, &channel, &start, &length) != ZELTO_OK || channel != 4 ||
      start != 1930 || length != 30) {
    fprintf(stderr, "decode gave %d %d %d\n", channel, start, length);
    return 1;
  }
  rejection = zelto_encode(1995, 6, 15, 4, 1945, 30, &code);
  if (rejection != ZELTO_ENCODE_MINUTES || strcmp(zelto_message(rejection), "Invalid start time") != 0) {
    fprintf(stderr, "1945 gave rejection %d\n", rejection);
    return 1;
  }
  printf("1995-06-15 4 1930 30 -> %ld -> %d %d %d\n", code, channel, start, length);
  return 0;
}
