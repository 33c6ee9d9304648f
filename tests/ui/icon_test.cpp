// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ui/resources/resources.h"
#include "platform/cells/canvas.h"

namespace {

// A red frame two pixels wide around a transparent inside, in which only black
// is drawn; rows of 32 palette indexes each.
TEST(Icon, IsARedFrameWithBlackInside) {
  const IconResource icon = programIcon();
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_EQ(icon.pixels.size(), 32u);
  for (int y = 0; y < 32; ++y) {
    const std::string& row = icon.pixels[static_cast<std::size_t>(y)];
    ASSERT_EQ(row.size(), 32u) << "row " << y;
    for (int x = 0; x < 32; ++x) {
      const bool edge = x < 2 || x > 29 || y < 2 || y > 29;
      const char p = row[static_cast<std::size_t>(x)];
      if (edge) {
        EXPECT_EQ(p, '9') << x << "," << y;
      } else {
        EXPECT_TRUE(p == '.' || p == '0') << x << "," << y << ": " << p;
      }
    }
  }
}

// Both terminal renditions, Unicode and 7-bit, fit the icon control (six cells
// by three rows in the About box) and give every cell its colour.
TEST(Icon, CellsFitTheControlWithAColourEach) {
  const IconResource icon = programIcon();
  for (const auto* rendition : {&icon.cells, &icon.asciiCells}) {
    ASSERT_EQ(rendition->size(), 3u);
    for (const IconCellRow& row : *rendition) {
      const std::u32string cells = platform::decodeText(row.text);
      EXPECT_EQ(cells.size(), 6u) << row.text;
      EXPECT_EQ(row.colors.size(), cells.size()) << row.text;
    }
    EXPECT_NE((*rendition)[0].text.find("REC"), std::string::npos);
  }
  for (const IconCellRow& row : icon.asciiCells)
    for (char c : row.text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << row.text;
}

}  // namespace
