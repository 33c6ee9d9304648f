// The program on the pixel screen, compared pixel for pixel with golden images
// in tests/ui/golden/. A failing comparison writes the frame it saw and a
// picture of the difference beside the build, so that a reader can look.
// ZELTO_UPDATE_GOLDEN=1 writes the goldens anew (look at them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/pixels/font.h"
#include "platform/pixels/png.h"
#include "program.h"
#include "ui/main_dialog.h"
#include "ui/resources/resources.h"

namespace {

using platform::Framebuffer;

class PixelProgram : public Program {
 public:
  void SetUp() override {
    look = platform::ScriptedScreen::Look::Pixels;
    restart(1995, 6, 15);
  }
};

// Differences in red over a faded copy of the golden.
Framebuffer difference(const Framebuffer& seen, const Framebuffer& golden) {
  Framebuffer out(golden.width(), golden.height());
  for (int y = 0; y < golden.height(); ++y) {
    for (int x = 0; x < golden.width(); ++x) {
      const platform::Rgb g = golden.at(x, y);
      const bool same = x < seen.width() && y < seen.height() && seen.at(x, y) == g;
      const platform::Rgb faded = 0xC0C0C0 + (((g >> 2) & 0x3F3F3F));
      out.pixel(x, y, same ? faded : 0xFF0000);
    }
  }
  return out;
}

void expectGolden(const Framebuffer& seen, const std::string& name) {
  const std::string golden = std::string(ZELTO_GOLDEN_DIR) + "/" + name + ".png";
  if (const char* update = std::getenv("ZELTO_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
    ASSERT_TRUE(platform::writePng(golden, seen));
    return;
  }
  Framebuffer expected;
  ASSERT_TRUE(platform::readPng(golden, expected)) << "cannot read " << golden;
  if (seen == expected) return;
  const std::string out = std::filesystem::current_path().string() + "/" + name;
  platform::writePng(out + ".seen.png", seen);
  platform::writePng(out + ".diff.png", difference(seen, expected));
  ADD_FAILURE() << name << ": the frame differs from " << golden << "; see " << out << ".seen.png and "
                << out << ".diff.png";
}

// A point of the main dialog's control `id`, (dx, dy) from its top-left: the
// dialog fills the screen, so its client area starts inside the frame.
std::pair<int, int> at(int id, int dx, int dy) {
  const platform::DeviceUnits u = platform::screen().units();
  for (const ControlTemplate& c : mainDialogTemplate().controls) {
    if (c.id != id) continue;
    const platform::Rect r = platform::controlRect(u, c.x, c.y, c.cx, c.cy, false);
    return {u.frame.left + r.x + (dx < 0 ? r.w + dx : dx), u.frame.top + r.y + dy};
  }
  throw std::invalid_argument("no control " + std::to_string(id));
}

TEST_F(PixelProgram, HoldingASpinnerArrowKeepsSteppingAndHoldingAButtonDoesNot) {
  const auto [ax, ay] = at(IDC_DAY, -4, 12);  // the down arrow
  const auto [bx, by] = at(IDC_ENCODE, 10, 5);
  screen->mouseDownAt(ax, ay).wait().wait().then([&] { EXPECT_EQ(value(IDC_DAY), "12"); }).mouseUpAt(ax, ay);
  screen->mouseDownAt(bx, by).wait().wait().mouseUpAt(bx, by);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(boxes().size(), 1u);  // one Encode, one warning
}

TEST_F(PixelProgram, AFieldTakesWhatItsPixelsHold) {
  // The Channel field is 27 units, 40 pixels: five digits fit where cells fit seven.
  fill(IDC_CHANNEL, "1234567").then([&] {
    EXPECT_EQ(text(IDC_CHANNEL), "12345");
    EXPECT_EQ(screen->bells(), 2);
  });
  EXPECT_EQ(run(), 0);
}

TEST_F(PixelProgram, AClickPutsTheCaretAtTheNearestCharacterBoundary) {
  fill(IDC_START, "1930");
  const int margin = platform::pixelUnits().editMargin;
  const int between = margin + platform::dialogFont().textWidth("19");  // between the 9 and the 3
  const auto [x, y] = at(IDC_START, between + 1, 8);
  screen->clickCell(x, y).type("5").then([&] { EXPECT_EQ(text(IDC_START), "19530"); });
  EXPECT_EQ(run(), 0);
}

TEST_F(PixelProgram, MainDialogAtStart) {
  then([&] { expectGolden(screen->pixels(), "main_dialog"); });
  EXPECT_EQ(run(), 0);
}

TEST_F(PixelProgram, AfterADecode) {
  fill(IDC_CODE, "134").press(IDC_DECODE).then([&] {
    ASSERT_EQ(text(IDC_CHANNEL), "4");
    expectGolden(screen->pixels(), "after_decode");
  });
  EXPECT_EQ(run(), 0);
}

TEST_F(PixelProgram, ErrorBox) {
  screen->interactWithMessageBoxes();
  press(IDC_ENCODE).then([&] { expectGolden(screen->pixels(), "error_box"); });
  screen->press("Enter");
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(boxes().size(), 1u);
}

TEST_F(PixelProgram, AboutBox) {
  press(IDC_ABOUT).then([&] { expectGolden(screen->pixels(), "about_box"); });
  screen->press("Enter");
  EXPECT_EQ(run(), 0);
}

}  // namespace
