// SPDX-License-Identifier: MIT
// The pieces of pixel screens: the dialog font, the framebuffer, PNG files, and
// what the pixel units make of text and spinners.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/pixels/font.h"
#include "platform/pixels/framebuffer.h"
#include "platform/pixels/pixel_painter.h"
#include "platform/pixels/png.h"

namespace {

using platform::dialogFont;
using platform::Framebuffer;

TEST(DialogFont, HasTheDialogBaseUnitsOfAnEightPointSansSerif) {
  // 6 x 13 is what the templates were laid out for: a 181-unit dialog is 272 pixels.
  EXPECT_EQ(dialogFont().baseX(), 6);
  EXPECT_EQ(dialogFont().baseY(), 13);
  EXPECT_EQ(platform::windowRect(platform::pixelUnits(), 0, 0, 181, 150).w - 8, 272);
  // Proportional, and what it lacks or must not draw comes out as '?'.
  EXPECT_LT(dialogFont().textWidth("iiii"), dialogFont().textWidth("MMMM"));
  EXPECT_EQ(&dialogFont().glyph(U'\u20AC'), &dialogFont().glyph(U'?'));
}

TEST(Framebuffer, TextStaysInItsLineAndUnderlinesTheMnemonic) {
  const platform::BitmapFont& f = dialogFont();
  Framebuffer fb(60, 20, 0xFFFFFF);
  const int w = fb.text(2, 3, "gExit", 0x000000, f, 2);  // "x" marked
  EXPECT_EQ(w, f.textWidth("gExit"));
  int inkTop = 99, inkBottom = -1;
  for (int y = 0; y < fb.height(); ++y) {
    for (int x = 0; x < fb.width(); ++x) {
      if (fb.at(x, y) != 0xFFFFFF) {
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y);
      }
    }
  }
  EXPECT_GE(inkTop, 3);
  EXPECT_LT(inkBottom, 3 + f.lineHeight);
  // The underline runs under the x only.
  const int xLeft = 2 + f.textWidth("gE");
  const int underline = 3 + f.ascent + 1;
  EXPECT_EQ(fb.at(xLeft, underline), 0x000000u);
  EXPECT_EQ(fb.at(xLeft - 1, underline), 0xFFFFFFu);
  EXPECT_EQ(fb.at(xLeft + f.glyph(U'x').advance, underline), 0xFFFFFFu);
}

TEST(Framebuffer, DrawsNothingOutsideItsClip) {
  Framebuffer fb(10, 10, 0);
  fb.setClip({2, 2, 3, 3});
  fb.fill({0, 0, 10, 10}, 0xFFFFFF);
  fb.text(-5, -5, "MMMMMM", 0xFFFFFF, dialogFont());
  int lit = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) lit += fb.at(x, y) != 0 ? 1 : 0;
  }
  EXPECT_EQ(lit, 9);
  fb.setClip({-5, -5, 100, 100});  // kept inside the bitmap
  fb.fill({-5, -5, 100, 100}, 0x123456);
  EXPECT_EQ(fb.at(9, 9), 0x123456u);
}

TEST(Png, RoundTripsAFrameAndRefusesWhatIsNotOne) {
  Framebuffer fb(7, 5, 0x102030);
  fb.pixel(6, 4, 0xFFEEDD);
  const std::string path = (std::filesystem::temp_directory_path() / "zelto_png_test.png").string();
  ASSERT_TRUE(platform::writePng(path, fb));
  Framebuffer back;
  ASSERT_TRUE(platform::readPng(path, back));
  EXPECT_EQ(back, fb);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs("not a png", f);
  std::fclose(f);
  EXPECT_FALSE(platform::readPng(path, back));
  EXPECT_EQ(back, fb);  // left as it was
  std::filesystem::remove(path);
}

TEST(PixelUnits, PlaceTheCaretAndFindTheSpinnerArrowsInPixels) {
  const platform::DeviceUnits u = platform::pixelUnits();
  const int one = dialogFont().textWidth("1");
  EXPECT_EQ(platform::textIndexAt(u, "1930", -3), 0);
  EXPECT_EQ(platform::textIndexAt(u, "1930", one / 2 - 1), 0);  // nearer the first digit's left edge
  EXPECT_EQ(platform::textIndexAt(u, "1930", one + 1), 1);
  EXPECT_EQ(platform::textIndexAt(u, "1930", 500), 4);
  const platform::Rect spinner{0, 0, 32, 15};
  using Part = platform::SpinnerPart;
  EXPECT_EQ(platform::spinnerPartAt(u, spinner, 10, 5), Part::Item);
  EXPECT_EQ(platform::spinnerPartAt(u, spinner, 25, 2), Part::Up);
  EXPECT_EQ(platform::spinnerPartAt(u, spinner, 25, 12), Part::Down);
}

}  // namespace
