// SPDX-License-Identifier: MIT
// The key line: hints from the focused control's kind and the dialog's own
// mnemonics, and their fitting into a row.
#include "platform/terminal/key_line.h"

#include "support.h"

namespace platform_test {
namespace {

enum : int16_t { kGo = 401, kQuit = 402, kPlain = 403, kField = 404, kSpinner = 405 };

BOOL CALLBACK plain(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

DialogTemplate hintsDialog(DWORD style, DWORD spinnerTabStop = 0) {
  return {"", "Hints", "", 8, 0, 0, 150, 60, WS_POPUP | WS_CAPTION | style,
          {
              {kGo, "BUTTON", "&Go", 6, 40, 30, 14, kButton},
              {kQuit, "BUTTON", "&Quit...", 40, 40, 30, 14, kButton},
              {kPlain, "BUTTON", "Plain", 74, 40, 30, 14, kButton},
              {kField, "EDIT", "", 6, 5, 40, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
              {kSpinner, "LISTBOX", "", 6, 20, 21, 15, WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | spinnerTabStop},
              {-1, "STATIC", "&Label", 60, 5, 30, 8, WS_VISIBLE | SS_LEFT},
          }};
}

std::string line(const std::vector<platform::KeyHint>& items) {
  std::string s;
  for (const auto& h : items) s += (s.empty() ? "" : " | ") + h.keys + (h.action.empty() ? "" : " " + h.action);
  return s;
}

class KeyLine : public PlatformTest {
 protected:
  HWND open(DWORD style = WS_SYSMENU, DWORD spinnerTabStop = 0) {
    ResourceTable r;
    r.addDialog("H", hintsDialog(style, spinnerTabStop));
    const HWND dlg = CreateDialog(start(std::move(r)), "H", 0, plain);
    ShowWindow(dlg, SW_SHOWNORMAL);
    return dlg;
  }
};

TEST_F(KeyLine, HintsFollowTheFocusedControlsKind) {
  const HWND dlg = open();
  const struct {
    int focus;
    const char* line;
  } cases[] = {
      {kGo, "Tab Next | F6 Lists | G Go | Q Quit | Alt+F4 Close"},  // the letter alone works there
      // Alt may be the terminal's: the letters alone are offered too.
      {kField, "Tab Next | F6 Lists | Alt+G Go | Alt+Q Quit | G/Q on a button | Alt+F4 Close"},
      {kSpinner, "Tab Next | F6 Lists | Up/Down Change | Alt+G Go | Alt+Q Quit | G/Q on a button | Alt+F4 Close"},
  };
  for (const auto& c : cases) {
    SetFocus(GetDlgItem(dlg, c.focus));
    EXPECT_EQ(line(platform::fitKeyLine(platform::keyHints(), 200)), c.line) << c.focus;
  }
}

// Without a system menu there is no Alt+F4; without controls off the Tab round
// no F6; a disabled button's letter does nothing, so it is not offered.
TEST_F(KeyLine, HintsOnlyWhatWorks) {
  const HWND dlg = open(0, WS_TABSTOP);
  EnableWindow(GetDlgItem(dlg, kQuit), FALSE);
  SetFocus(GetDlgItem(dlg, kGo));
  EXPECT_EQ(line(platform::fitKeyLine(platform::keyHints(), 200)), "Tab Next | G Go");
}

// Narrower and narrower: the mnemonics share one item, then the Alt one goes
// while the letters alone stay, then items from the end, Alt+F4 last.
TEST(KeyLineFit, CollapsesTheMnemonicsThenDropsItemsButKeepsAltF4) {
  platform::KeyHints h;
  h.hints = {{"Tab", "Next"}, {"F6", "Lists"}, {"Up/Down", "Change"}};
  h.mnemonics = {{"Alt+E", "Encode"}, {"Alt+D", "Decode"}, {"Alt+X", "Exit"}};
  h.close = true;
  const struct {
    int width;
    const char* line;
  } cases[] = {
      {107, "Tab Next | F6 Lists | Up/Down Change | Alt+E Encode | Alt+D Decode | Alt+X Exit | E/D/X on a button | Alt+F4 Close"},
      {106, "Tab Next | F6 Lists | Up/Down Change | Alt+E/D/X Buttons | E/D/X on a button | Alt+F4 Close"},
      {85, "Tab Next | F6 Lists | Up/Down Change | E/D/X on a button | Alt+F4 Close"},
      {66, "Tab Next | F6 Lists | Up/Down Change | Alt+F4 Close"},
      {12, "Alt+F4 Close"},
      {11, ""},
  };
  EXPECT_EQ(platform::keyLineWidth(platform::fitKeyLine(h, 1000)), 107);
  for (const auto& c : cases) EXPECT_EQ(line(platform::fitKeyLine(h, c.width)), c.line) << c.width;
  h.mnemonics = {{"E", "Encode"}, {"D", "Decode"}, {"X", "Exit"}};  // the letters alone: nothing more to offer
  EXPECT_EQ(line(platform::fitKeyLine(h, 88)), "Tab Next | F6 Lists | Up/Down Change | E Encode | D Decode | X Exit | Alt+F4 Close");
  EXPECT_EQ(line(platform::fitKeyLine(h, 75)), "Tab Next | F6 Lists | Up/Down Change | E/D/X Buttons | Alt+F4 Close");
}

// The placement keeps a row free for a screen's key line where both fit.
class KeyLineScreen : public platform::ScriptedScreen {
 public:
  using ScriptedScreen::ScriptedScreen;
  int marginBelow() const override { return 1; }
};

TEST(KeyLinePlacement, AWindowAtTheBottomMovesUpForTheLineWhereBothFit) {
  for (const int height : {24, 11, 10}) {
    platform::reset();
    KeyLineScreen screen(80, height);
    platform::attachScreen(&screen);
    ResourceTable r;
    DialogTemplate t = hintsDialog(WS_SYSMENU);
    t.y = 400;  // below the screen: kept on it
    r.addDialog("H", t);
    const HWND dlg = CreateDialog(platform::createInstance(std::move(r), "TEST"), "H", 0, plain);
    ShowWindow(dlg, SW_SHOWNORMAL);
    platform::redraw();
    const std::vector<std::string> rows = screen.frame();
    int last = -1;  // the window's bottom edge: the last row drawn on
    for (int y = 0; y < height; ++y) {
      if (rows[static_cast<std::size_t>(y)].find_first_not_of(' ') != std::string::npos) last = y;
    }
    EXPECT_EQ(last, height == 10 ? 9 : height - 2) << height;  // the window is 10 rows
    platform::reset();
  }
}

}  // namespace
}  // namespace platform_test
