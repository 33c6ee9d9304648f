/* SPDX-License-Identifier: MIT */
/* The C interface as an old C program uses it, built as C89 and as C99: NULL
 * for a result not wanted, and a negative year rejected as no date. */
#include <stdio.h>
#include <zelto/zelto.h>

static int failures = 0;

static void expect(int ok, const char *what) {
  if (!ok) {
    fprintf(stderr, "libzelto: %s\n", what);
    ++failures;
  }
}

int main(void) {
  static const int negative[] = {-1995, -95, -1, -2147483647 - 1};
  long code = -7;
  int channel = -7, start = -7, length = -7;
  unsigned i;

  expect(zelto_encode(1995, 6, 15, 4, 1930, 30, NULL) == ZELTO_OK, "encode without a code wanted");
  expect(zelto_encode(1995, 6, 15, 4, 1945, 30, NULL) == ZELTO_ENCODE_MINUTES, "a rejection without a code wanted");
  expect(zelto_decode(1995, 6, 134L, NULL, NULL, NULL) == ZELTO_OK, "decode with nothing wanted");
  expect(zelto_decode(1997, 3, 629909L, NULL, NULL, NULL) == ZELTO_ILLEGAL_INDEX, "the illegal index with nothing wanted");
  expect(zelto_decode(1995, 6, 134L, NULL, &start, NULL) == ZELTO_OK && start == 1930, "the start alone");
  expect(zelto_decode(1995, 6, 134L, &channel, NULL, &length) == ZELTO_OK && channel == 4 && length == 30,
         "all but the start");
  expect(zelto_encode(0, 6, 15, 4, 1930, 30, &code) == ZELTO_OK, "the year 0");

  for (i = 0; i < sizeof negative / sizeof negative[0]; ++i) {
    code = -7;
    channel = start = length = -7;
    expect(zelto_encode(negative[i], 6, 15, 4, 1930, 30, &code) == ZELTO_ENCODE_DATE && code == -7,
           "a negative year encodes as an invalid date");
    expect(zelto_decode(negative[i], 6, 134L, &channel, &start, &length) == ZELTO_DECODE_DATE && channel == -7 &&
               start == -7 && length == -7,
           "a negative year decodes as an invalid date");
    expect(zelto_encode(negative[i], 6, 15, 4, 1930, 30, NULL) == ZELTO_ENCODE_DATE, "and with NULL");
  }
  return failures == 0 ? 0 : 1;
}
