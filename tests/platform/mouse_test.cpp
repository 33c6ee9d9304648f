// SPDX-License-Identifier: MIT
// The mouse as Windows has it, on a cell screen and on a pixel screen: a push
// button takes the mouse on press and clicks only when released over it; a
// spinner's held arrow steps on its timer while the pointer is over it; the
// wheel steps a spinner.
#include "support.h"

#include "platform/windowing/dialog_units.h"

namespace platform_test {
namespace {

using Look = platform::ScriptedScreen::Look;

// Plays scripted mouse input against one dialog and checks clicks, capture, spinner position and
// the drawn picture. The suite runs once for each look, and restart rebuilds the screen, the
// dialog and the click counters for it. A test queues its steps on the screen and then calls play,
// which adds a quit step and runs the message loop; checks inside then steps therefore see the
// state in the middle of a gesture. Steps that name a control take coordinates relative to it, the
// At forms take screen coordinates.
enum : int16_t { kButton = 401, kOther = 402, kSpinner = 403, kField = 404 };

const DialogTemplate& mouseDialog() {
  // One static copy serves both the resource table and arrow(), which reads the spinner as
  // controls[2]; keep that position if controls are added.
  static const DialogTemplate t{"", "Mouse", "", 8, 0, 0, 180, 60, WS_POPUP | WS_CAPTION,
                                {
                                    {kButton, "BUTTON", "&Go", 6, 6, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
                                    {kOther, "BUTTON", "&Stop", 60, 6, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
                                    {kSpinner, "LISTBOX", "", 6, 30, 21, 15,
                                     WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
                                    {kField, "EDIT", "1234", 60, 30, 40, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
                                }};
  return t;
}

int clicks = 0;       // BN_CLICKED from kButton
int otherClicks = 0;  // and from kOther

// The notification code is in the high word of lParam and the control's id in wParam, the 16-bit
// packing of WM_COMMAND. The counts are globals because a plain callback has no access to the
// fixture.
BOOL CALLBACK counting(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && HIWORD(static_cast<DWORD>(lParam)) == BN_CLICKED) {
    if (wParam == kButton) ++clicks;
    if (wParam == kOther) ++otherClicks;
  }
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

class Mouse : public PlatformTest, public ::testing::WithParamInterface<Look> {
 protected:
  void restart() override {
    // The screen is assigned in place, so attachScreen below is given the same address on each
    // restart.
    screen = GetParam() == Look::Cells ? platform::ScriptedScreen(80, 24) : platform::ScriptedScreen(640, 480, Look::Pixels);
    platform::reset();
    platform::attachScreen(&screen);
    clicks = otherClicks = 0;
    ResourceTable r;
    r.addDialog("M", mouseDialog());
    dlg = CreateDialog(start(std::move(r)), "M", 0, counting);
    ShowWindow(dlg, SW_SHOWNORMAL);
    // Twelve entries leave room below the highest index the tests reach, 4, so no step there is
    // stopped by the end of the list.
    for (int i = 1; i <= 12; ++i) SendDlgItemMessage(dlg, kSpinner, LB_ADDSTRING, 0, std::to_string(i).c_str());
  }
  // Call this last: the quit step must come after the test's own steps, and it ends the loop
  // before the script can run dry.
  void play() {
    screen.then([] { PostQuitMessage(0); });
    runLoop(dlg);
  }
  // Somewhere off the dialog.
  int farX() const { return screen.width() - 1; }
  // On the cell screen the dialog is 62 by 10 with its frame, placed from 0, 0, so column 79, row
  // 23 is well clear of it.
  int farY() const { return screen.height() - 1; }
  // The spinner's arrow, inside the control.
  std::pair<int, int> arrow(bool up) const {
    const platform::DeviceUnits u = screen.units();
    const ControlTemplate& c = mouseDialog().controls[2];
    const platform::Rect r = platform::controlRect(u, c.x, c.y, c.cx, c.cy, false);
    // Side by side, the arrows end at the right edge, up before down. A spinner 7 cells wide with
    // arrows one cell wide has them at x 5 and 6.
    if (!u.stackedArrows) return {r.w - (up ? 2 : 1) * u.arrowWidth, 0};
    // Stacked, both arrows share an x in the middle of the arrow strip; up is hit just below the
    // top edge, down one text line lower.
    return {r.w - u.arrowWidth / 2 - 1, up ? 2 : u.lineHeight};
  }
  // Bit 4 of BM_GETSTATE is the pushed look, separate from any check state.
  bool pressed(int id) const { return (SendDlgItemMessage(dlg, id, BM_GETSTATE, 0, 0L) & 4) != 0; }
  // The index counts from 0, so after one step down it is 1 and the entry "2" is at the top.
  LRESULT top() const { return SendDlgItemMessage(dlg, kSpinner, LB_GETTOPINDEX, 0, 0L); }
  // The last frame, whatever the look: cells with their colours, or pixels.
  std::string picture() const {
    if (GetParam() == Look::Cells) {
      std::u32string cells;
      const platform::Canvas& c = screen.canvas();
      for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
          const platform::Cell& cell = c.at(x, y);
          // Colours and attributes go in beside the character, so a button that only changes
          // colour when pressed still gives a different picture.
          cells += {cell.ch, cell.style.fg, cell.style.bg, cell.style.attr};
        }
      }
      // The length is passed explicitly because the bytes contain zeros, which would otherwise end
      // the string early. The result is only good for comparing.
      return std::string(reinterpret_cast<const char*>(cells.data()), cells.size() * sizeof(char32_t));
    }
    const auto& p = screen.pixels().pixels();
    return std::string(reinterpret_cast<const char*>(p.data()), p.size() * sizeof(p[0]));
  }

  HWND dlg = 0;
};

TEST_P(Mouse, AButtonClicksOnlyWhenReleasedOverIt) {
  struct Case {
    const char* what;
    std::function<void(platform::ScriptedScreen&, int, int)> script;
    int clicks;
    int otherClicks;
  };
  // The third case shows that the release's own position counts, even if no move came before it.
  // In the fifth the first button still holds the mouse, so the release over the second clicks
  // neither.
  const Case cases[] = {
      {"released over it", [](auto& s, int, int) { s.mouseDown(kButton).mouseUp(kButton); }, 1, 0},
      {"slid off, released elsewhere",
       [](auto& s, int x, int y) { s.mouseDown(kButton).mouseMoveAt(x, y).mouseUpAt(x, y); }, 0, 0},
      {"released elsewhere without a move", [](auto& s, int x, int y) { s.mouseDown(kButton).mouseUpAt(x, y); }, 0, 0},
      {"slid off and back", [](auto& s, int x, int y) { s.mouseDown(kButton).mouseMoveAt(x, y).mouseMove(kButton).mouseUp(kButton); }, 1, 0},
      {"slid onto another button", [](auto& s, int, int) { s.mouseDown(kButton).mouseMove(kOther).mouseUp(kOther); }, 0, 0},
      {"a release with no press", [](auto& s, int, int) { s.mouseUp(kButton); }, 0, 0},
  };
  for (const Case& c : cases) {
    restart();
    c.script(screen, farX(), farY());
    play();
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(otherClicks, c.otherClicks) << c.what;
    EXPECT_EQ(GetCapture(), 0) << c.what << ": the mouse is let go";
    EXPECT_FALSE(pressed(kButton)) << c.what;
  }
}

TEST_P(Mouse, AButtonLooksPressedWhileThePointerIsOverIt) {
  std::string down, off, back;
  // The checks run with the button still held; after play the capture and the pressed state would
  // be gone.
  screen.mouseDown(kButton).then([&] {
    EXPECT_TRUE(pressed(kButton));
    EXPECT_EQ(GetCapture(), GetDlgItem(dlg, kButton));
    down = picture();
  });
  screen.mouseMoveAt(farX(), farY()).then([&] {
    EXPECT_FALSE(pressed(kButton));
    off = picture();
  });
  screen.mouseMove(kButton).then([&] { back = picture(); }).mouseUp(kButton);
  play();
  // The first comparison gives the second its meaning: if pressing changed nothing on the screen,
  // down and back would be equal anyway.
  EXPECT_NE(down, off) << "the pressed look shows";
  EXPECT_EQ(down, back);
  EXPECT_EQ(clicks, 1);
}

TEST_P(Mouse, AHeldArrowStepsOnItsTimerWhileThePointerIsOverIt) {
  const auto [x, y] = arrow(false);
  // The press itself steps from 0 to 1, and each wait after it adds one step.
  screen.mouseDown(kSpinner, x, y).then([&] { EXPECT_EQ(top(), 1); });  // the first step, on the press
  screen.wait().then([&] { EXPECT_EQ(top(), 2); });
  screen.wait().then([&] { EXPECT_EQ(top(), 3); });
  std::string off;
  // Two waits pass off the arrow without a step, yet the mouse stays captured, so the hold can
  // resume.
  screen.mouseMoveAt(farX(), farY()).wait().wait().then([&] {
    EXPECT_EQ(top(), 3);
    off = picture();
  });
  screen.mouseMove(kSpinner, x, y).then([&] { EXPECT_NE(picture(), off) << "the held arrow looks pressed again"; });
  // 3 becomes 4 through this wait alone; coming back over the arrow adds no step of its own.
  screen.wait().then([&] { EXPECT_EQ(top(), 4); });
  screen.mouseUp(kSpinner, x, y).wait().then([&] {
    EXPECT_EQ(top(), 4) << "released: no more steps";
    EXPECT_EQ(GetCapture(), 0);
  });
  play();
}

TEST_P(Mouse, TheWheelStepsASpinnerAsItsArrowsDo) {
  // Negative turns go down the list: 0 to 3, then back up to 2. The turn of 5 would pass the start
  // and stops at 0.
  screen.wheel(kSpinner, -3).then([&] { EXPECT_EQ(top(), 3); });
  screen.wheel(kSpinner, 1).then([&] { EXPECT_EQ(top(), 2); });
  screen.wheel(kSpinner, 5).then([&] { EXPECT_EQ(top(), 0); });
  screen.wheel(kButton, -1).then([&] { EXPECT_EQ(top(), 0) << "the wheel turns what is under the pointer"; });
  play();
}

TEST_P(Mouse, AFieldSelectsAsThePointerDragsBeyondIt) {
  // The press at the field's left edge anchors the selection before the first character; the
  // pointer then leaves the field to the right and below.
  screen.mouseDown(kField, 0, 0).mouseMoveAt(farX(), farY()).mouseUpAt(farX(), farY());
  play();
  const auto sel = static_cast<DWORD>(SendDlgItemMessage(dlg, kField, EM_GETSEL, 0, 0L));
  EXPECT_EQ(LOWORD(sel), 0);
  // EM_GETSEL packs the start in the low word and the end in the high word; 4 is the length of
  // "1234", so the end stops at the text.
  EXPECT_EQ(HIWORD(sel), 4);
  EXPECT_EQ(GetCapture(), 0);
}

// The generator turns the look into a readable suffix, so a failure shows which screen it happened
// on.
INSTANTIATE_TEST_SUITE_P(Looks, Mouse, ::testing::Values(Look::Cells, Look::Pixels),
                         [](const auto& info) { return info.param == Look::Cells ? "Cells" : "Pixels"; });

}  // namespace
}  // namespace platform_test
