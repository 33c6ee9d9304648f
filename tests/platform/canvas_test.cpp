// SPDX-License-Identifier: MIT
// The canvas: clipping, safe characters, merging lines.
#include <gtest/gtest.h>

#include "platform/cells/canvas.h"
#include "platform/cells/cell_painter.h"

namespace platform_test {
namespace {

using platform::Canvas;

TEST(Canvas, DrawsOnlySafeCharactersInsideTheClip) {
  Canvas c(6, 2);
  c.setClip({1, 0, 4, 2});
  EXPECT_EQ(c.text(0, 0, "a\x1b\x07\xc2\x9b\xe2\x94\x80z", {}), 6);
  // Outside the clip nothing lands ('a', 'z'); controls become '?', a line glyph stays.
  EXPECT_EQ(c.row(0), std::string(" ???") + "\u2500" + " ");
  EXPECT_EQ(c.row(1), "      ");
}

TEST(Canvas, LinesMergeIntoJunctions) {
  Canvas c(3, 3);
  const auto& g = platform::asciiGlyphs().lines;
  for (int x = 0; x < 3; ++x) c.line(x, 1, platform::kArmLeft | platform::kArmRight, {}, g);
  c.line(1, 1, platform::kArmUp | platform::kArmDown, {}, g);
  c.line(1, 0, platform::kArmDown, {}, g);
  EXPECT_EQ(c.row(1), "-+-");
  EXPECT_EQ(c.row(0), " | ");
  c.put(1, 1, U'x', {});
  c.line(1, 1, platform::kArmLeft, {}, g);
  EXPECT_EQ(c.row(1), "---") << "a character replaces a line's arms";
}

TEST(Canvas, MalformedTextIsReplaced) {
  Canvas c(3, 1);
  c.text(0, 0, "\xff\xc3", {});
  EXPECT_EQ(c.row(0), "\uFFFD\uFFFD ");
}

}  // namespace
}  // namespace platform_test
