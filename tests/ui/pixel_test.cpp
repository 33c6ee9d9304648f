// SPDX-License-Identifier: MIT
// The program on the pixel screen, compared pixel for pixel with golden images
// in tests/ui/golden/. A failing comparison writes the frame it saw and a
// picture of the difference beside the build, so that a reader can look.
// ZELTO_UPDATE_GOLDEN=1 writes the goldens anew (look at them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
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

// Where the main dialog's control `id` is on the screen: the dialog fills it,
// so its client area starts inside the frame.
platform::Rect rectOf(int id) {
  const platform::DeviceUnits u = platform::screen().units();
  for (const ControlTemplate& c : mainDialogTemplate().controls) {
    if (c.id != id) continue;
    const platform::Rect r = platform::controlRect(u, c.x, c.y, c.cx, c.cy, false);
    return {u.frame.left + r.x, u.frame.top + r.y, r.w, r.h};
  }
  throw std::invalid_argument("no control " + std::to_string(id));
}

// A point of control `id`, (dx, dy) from its top-left (dx < 0: from its right).
std::pair<int, int> at(int id, int dx, int dy) {
  const platform::Rect r = rectOf(id);
  return {r.x + (dx < 0 ? r.w + dx : dx), r.y + dy};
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

// Each way to copy or cut "1930" out of the Start field and paste it into the
// empty Duration field; Ctrl+C copies and never closes the window.
TEST_F(PixelProgram, TheClipboardCopiesCutsAndPastesAsWindowsEditsDo) {
  struct Case {
    const char* take;
    const char* put;
    const char* startAfter;
  };
  const Case cases[] = {
      {"Ctrl+C", "Ctrl+V", "1930"},
      {"Ctrl+Insert", "Shift+Insert", "1930"},
      {"Ctrl+X", "Ctrl+V", ""},
      {"Shift+Delete", "Shift+Insert", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.take) + " then " + c.put);
    restart(1995, 6, 15);
    fill(IDC_START, "1930");
    screen->press("Home").press("Shift+End").press(c.take);
    int checked = 0;
    screen->click(IDC_DURATION).press(c.put).then([&] {
      ++checked;
      EXPECT_EQ(text(IDC_START), c.startAfter);
      EXPECT_EQ(text(IDC_DURATION), "1930");
      EXPECT_EQ(screen->clipboard().text(platform::Selection::Clipboard), "1930");
    });
    screen->click(IDC_EXIT);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(checked, 1) << "the program ended before the paste";
  }
}

// A paste types what the field would take: its first line, printable
// characters, and no more than the field shows (one bell for the rest).
TEST_F(PixelProgram, APasteTakesWhatTheFieldWouldTakeAsTyped) {
  struct Case {
    const char* clipboard;
    const char* channelAfter;
    int bells;
  };
  const Case cases[] = {
      {"42", "942", 0},
      {"1234567", "91234", 1},
      {"7\tx\x01y\nsecond line", "97xy", 0},
      {"", "9", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    restart(1995, 6, 15);
    fill(IDC_CHANNEL, "9").then([&] { screen->clipboard().setText(platform::Selection::Clipboard, c.clipboard); });
    int checked = 0;
    screen->press("End").press("Ctrl+V").then([&] {
      ++checked;
      EXPECT_EQ(text(IDC_CHANNEL), c.channelAfter);
      EXPECT_EQ(screen->bells(), c.bells);
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(checked, 1);
  }
}

// A drag selects from the press to where the pointer is, beyond the field too
// (it has the mouse meanwhile), either way; the release offers the selection.
TEST_F(PixelProgram, ADragOverAFieldSelects) {
  const int margin = platform::pixelUnits().editMargin;
  const auto boundary = [&](const char* before) {
    return at(IDC_CODE, margin + platform::dialogFont().textWidth(before), 8);
  };
  struct Case {
    const char* from;  // the text before the press
    int toX;           // where the pointer goes, from the field's left edge
    const char* selected;
  };
  const Case cases[] = {
      {"1", 1000, "2345"},  // rightwards, past the field's end
      {"1234", -50, "1234"},  // leftwards, past its start
      {"12", margin + platform::dialogFont().textWidth("123"), "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    restart(1995, 6, 15);
    fill(IDC_CODE, "12345");
    const auto [x, y] = boundary(c.from);
    const platform::Rect field = rectOf(IDC_CODE);
    screen->mouseDownAt(x, y).mouseMoveAt(field.x + c.toX, y).mouseUpAt(field.x + c.toX, y).then([&] {
      EXPECT_EQ(screen->clipboard().text(platform::Selection::Primary), c.selected);
    });
    screen->press("Ctrl+X").then([&] { EXPECT_EQ(screen->clipboard().text(platform::Selection::Clipboard), c.selected); });
    EXPECT_EQ(run(), 0);
  }
}

// On X11 what is selected is the primary selection: a double click selects a
// word (blanks end it) and offers it; a middle click pastes the primary
// selection where it points, as typed.
TEST_F(PixelProgram, ADoubleClickSelectsAWordAndAMiddleClickPastesIt) {
  const int margin = platform::pixelUnits().editMargin;
  const auto [x, y] = at(IDC_CODE, margin + platform::dialogFont().textWidth("12 3"), 8);  // on the 4
  fill(IDC_CODE, "12 345");
  screen->clickCell(x, y).clickCell(x, y).then([&] {
    EXPECT_EQ(screen->clipboard().text(platform::Selection::Primary), "345");
  });
  screen->type("x").then([&] { EXPECT_EQ(text(IDC_CODE), "12 x"); });
  const auto [cx, cy] = at(IDC_CHANNEL, margin + 1, 8);
  screen->then([&] { screen->clipboard().setText(platform::Selection::Primary, "7\n8"); })
      .middleClickAt(cx, cy)
      .then([&] { EXPECT_EQ(text(IDC_CHANNEL), "7"); });
  EXPECT_EQ(run(), 0);
}

// The caret is a line of the text's height in the blank column between two
// glyphs: all of it drawn, none of it on a glyph's ink.
TEST_F(PixelProgram, TheCaretSitsBetweenGlyphs) {
  const std::string digits = "1930";
  const platform::DeviceUnits u = platform::pixelUnits();
  for (std::size_t i = 0; i <= digits.size(); ++i) {
    SCOPED_TRACE(i);
    restart(1995, 6, 15);
    fill(IDC_START, digits);
    screen->press("Home");
    for (std::size_t k = 0; k < i; ++k) screen->press("Right");
    screen->then([&] {
      const platform::Rect r = rectOf(IDC_START);
      const int x = r.x + u.editMargin + platform::dialogFont().textWidth(digits.substr(0, i)) - 1;
      int black = 0;
      for (int y = r.y; y < r.bottom(); ++y) black += screen->pixels().at(x, y) == 0x000000 ? 1 : 0;
      EXPECT_EQ(black, u.lineHeight + 2);  // the caret and the field's border above and below
    });
    EXPECT_EQ(run(), 0);
  }
}

// A click on the system-menu box or Alt+Space opens the system menu. Close (a
// click on it, its letter, the arrows and Enter, or a second click on the box
// soon after the first) ends the program with 0; Move, Esc, a late second click
// and a click elsewhere leave it running, and that click presses nothing.
TEST_F(PixelProgram, TheSystemMenuClosesOrLeavesTheDialogAsItWas) {
  const platform::DeviceUnits u = platform::pixelUnits();
  const int boxX = u.closeBox.x + u.closeBox.w / 2;
  const int boxY = u.closeBox.y + u.closeBox.h / 2;
  const int itemHeight = u.lineHeight + 4 * u.border;
  const int closeY = u.frame.top + 1 + itemHeight + itemHeight / 2;  // the second item
  struct Case {
    const char* name;
    std::function<void(platform::ScriptedScreen&)> play;
    bool closes;
  };
  const Case cases[] = {
      {"box, Close", [&](auto& s) { s.clickCell(boxX, boxY).clickCell(boxX + 20, closeY); }, true},
      {"Alt+Space, C", [](auto& s) { s.press("Alt+Space").press("C"); }, true},
      {"Alt+Space, Down, Enter", [](auto& s) { s.press("Alt+Space").press("Down").press("Enter"); }, true},
      {"double click on the box", [&](auto& s) { s.clickCell(boxX, boxY).clickCell(boxX, boxY); }, true},
      {"Alt+Space, M", [](auto& s) { s.press("Alt+Space").press("M"); }, false},
      {"Alt+Space, Esc", [](auto& s) { s.press("Alt+Space").press("Esc"); }, false},
      {"box, a late second click", [&](auto& s) { s.clickCell(boxX, boxY).wait().clickCell(boxX, boxY); }, false},
      {"box, Encode", [&](auto& s) { s.clickCell(boxX, boxY).click(IDC_ENCODE); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart(1995, 6, 15);
    c.play(*screen);
    bool running = false;
    screen->then([&] { running = true; });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(running, !c.closes);
    EXPECT_TRUE(boxes().empty());
  }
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
