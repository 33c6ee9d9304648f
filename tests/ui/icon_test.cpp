// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ui/resources/icon_sizes.h"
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

// Other sizes: a whole multiple blows pixels up unchanged; a smaller size
// averages what each pixel covers, transparency included, and the 16-colour
// form keeps a pixel at least half covered, in the nearest standard colour.
TEST(Icon, OtherSizesKeepWhatEachPixelCovers) {
  IconResource icon;
  icon.width = icon.height = 4;
  icon.pixels = {"99..", "99.0", "0000", "0000"};
  constexpr uint32_t red = 0xFFFF0000, black = 0xFF000000;

  const std::vector<uint32_t> up = iconColours(icon, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const char p = icon.pixels[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(x / 2)];
      const uint32_t want = p == '9' ? red : p == '0' ? black : 0;
      EXPECT_EQ(up[static_cast<std::size_t>(y * 8 + x)], want) << x << "," << y;
    }

  // Halved: red whole, a quarter black (alpha 64), black whole.
  EXPECT_EQ(iconColours(icon, 2), (std::vector<uint32_t>{red, 0x40000000, black, black}));
  EXPECT_EQ(iconIndexes(icon, 2), (std::vector<int>{9, -1, 0, 0}));
  // Red and black halves of one pixel average to dark red, which is standard.
  icon.pixels = {"9900", "9900", "9900", "9900"};
  EXPECT_EQ(iconColours(icon, 1), (std::vector<uint32_t>{0xFF800000}));
  EXPECT_EQ(iconIndexes(icon, 1), (std::vector<int>{1}));
}

// The program's own size comes back as its pixels.
TEST(Icon, ItsOwnSizeIsItsPixels) {
  const IconResource icon = programIcon();
  const std::vector<int> indexes = iconIndexes(icon, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const char p = icon.pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      EXPECT_EQ(indexes[static_cast<std::size_t>(y * 32 + x)], p == '.' ? -1 : p == '9' ? 9 : 0);
    }
}

}  // namespace
