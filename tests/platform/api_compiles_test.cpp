/*
 * Compiles one message call with a string literal, a writable buffer and a long as its last
 * argument.
 */
#include <gtest/gtest.h>

#include "ui/platform/platform.h"
#include "ui/platform/scripted_screen.h"

TEST(Api, PointerOverloadsCompile) {
  char buf[8] = {};
  (void)SendDlgItemMessage(1, 106, LB_ADDSTRING, 0, "12");
  (void)SendDlgItemMessage(1, 106, LB_GETTEXT, 0, buf);
  (void)SendDlgItemMessage(1, 106, LB_GETTOPINDEX, 0, 0L);
  SUCCEED();
}
