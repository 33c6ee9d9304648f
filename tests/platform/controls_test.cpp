// SPDX-License-Identifier: MIT
// The controls on a tiny dialog of the test's own: edit fields, list boxes and
// spinners, static texts, dialog-item texts.
#include <cstring>

#include "support.h"

namespace platform_test {
namespace {

enum : int16_t { kField = 301, kSpinner = 302, kList = 303, kText = 304, kTwin = 305, kWide = 306 };

// TRUE for WM_INITDIALOG lets the dialog manager place the first focus; FALSE for the rest leaves
// each message to the default handling.
BOOL CALLBACK plain(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

DialogTemplate controlsDialog() {
  return {"", "Controls", "", 8, 0, 0, 180, 100, WS_POPUP | WS_CAPTION,
          {
              {kField, "EDIT", "", 6, 5, 27, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP},  // 9 cells: 7 inside
              {kTwin, "EDIT", "", 40, 5, 27, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
              {kSpinner, "LISTBOX", "", 6, 24, 21, 15, WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
              {kList, "LISTBOX", "", 60, 24, 45, 40, WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
              {kText, "STATIC", "one two three four five six", 6, 70, 45, 16, WS_VISIBLE | SS_LEFT},
              {kTwin, "STATIC", "shadowed", 120, 70, 36, 8, WS_VISIBLE | SS_LEFT},  // a second 305: never found
              {kWide, "EDIT", "", 110, 5, 60, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
          }};
}

class Controls : public PlatformTest {
 protected:
  // Builds a new dialog and refills both lists, so a table test can call it before each case and
  // start with empty fields.
  void restart() override {
    PlatformTest::restart();
    ResourceTable r;
    r.addDialog("C", controlsDialog());
    dlg = CreateDialog(start(std::move(r)), "C", 0, plain);
    ShowWindow(dlg, SW_SHOWNORMAL);
    // Items go in from 12 down to 1, so index i holds the number 12 - i: index 5 is "7" and index
    // 11 is "1". The expected indexes in the tests below rest on this.
    for (int i = 12; i >= 1; --i) {
      const std::string item = std::to_string(i);
      SendDlgItemMessage(dlg, kSpinner, LB_ADDSTRING, 0, item.c_str());
      SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, item.c_str());
    }
  }
  // Plays the script in a program's loop; the script ends with a quit.
  void play() {
    // The quit is queued behind whatever the test has scripted, so those keys and clicks are
    // handled before the loop ends.
    screen.then([] { PostQuitMessage(0); });
    runLoop(dlg);
  }
  // The buffer starts full of 'x', so the string ends only where GetDlgItemText put its
  // terminator. The size counts that terminator.
  std::string text(int id, int size = 64) {
    std::vector<char> buf(static_cast<std::size_t>(size), 'x');
    GetDlgItemText(dlg, id, buf.data(), size);
    return buf.data();
  }
  LRESULT top(int id = kSpinner) { return SendDlgItemMessage(dlg, id, LB_GETTOPINDEX, 0, 0L); }
  HWND dlg = 0;
};

TEST_F(Controls, EditTakesPrintableCharactersUpToItsWidth) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {"1930", "1930"},
      {"123456789", "1234567"},          // 7 cells inside the brackets
      {"12\x1b[31m", "12[31m"},          // a pasted escape sequence loses its control character
      {"ab\x7f\x01\tc", "abc"},
  };
  for (const Case& c : cases) {
    // Typed text stays in the field after play(), so each case needs a dialog of its own.
    restart();
    SetFocus(GetDlgItem(dlg, kField));
    screen.type(c.typed);
    play();
    EXPECT_EQ(text(kField), c.expected) << "typed " << c.typed;
  }
}

TEST_F(Controls, EditingKeysAndTabSelection) {
  SetFocus(GetDlgItem(dlg, kField));
  // Left puts the caret before the 0 and Backspace takes the 3, giving "190"; Home and Delete take
  // the 1; the 7 then lands in front of "90".
  screen.type("1930").press("Left").press("Backspace").press("Home").press("Delete").type("7");
  play();
  EXPECT_EQ(text(kField), "790");
  // The first script has ended in its quit. A new screen brings an empty script, while the dialog
  // keeps its "790".
  screen = platform::ScriptedScreen(80, 24);
  platform::attachScreen(&screen);
  // The focus goes to kTwin and back, so the 5 replaces the selected "790" instead of joining it.
  screen.press("Tab").press("Shift+Tab").type("5");  // Tab into a field selects its text
  play();
  EXPECT_EQ(text(kField), "5");
}

TEST_F(Controls, AutoScrollingEditGrowsPastItsWidth) {
  SetFocus(GetDlgItem(dlg, kWide));
  // These are 36 characters for a field of 20 cells, brackets included; ES_AUTOHSCROLL lifts the
  // limit that stops kField at 7.
  screen.type("abcdefghijklmnopqrstuvwxyz0123456789");
  play();
  EXPECT_EQ(text(kWide), "abcdefghijklmnopqrstuvwxyz0123456789");
}

TEST_F(Controls, DialogItemTextsHonourTheBufferSize) {
  SetDlgItemText(dlg, kField, "1234567890123");  // longer than it shows: kept whole
  EXPECT_EQ(text(kField), "1234567890123");
  EXPECT_EQ(text(kField, 10), "123456789");
  char one[1] = {'x'};
  // A buffer of one has room for the terminator alone: no characters are copied, yet the string is
  // ended.
  EXPECT_EQ(GetDlgItemText(dlg, kField, one, 1), 0);
  EXPECT_EQ(one[0], '\0');
  EXPECT_EQ(GetDlgItemText(dlg, 999, one, 1), 0);
  // 305 is both a field and, later in the template, a static: the field answers.
  SetDlgItemText(dlg, kTwin, "first");
  EXPECT_EQ(GetDlgItem(dlg, kTwin), GetDlgItem(dlg, kTwin));
  EXPECT_EQ(text(kTwin), "first");
  platform::redraw();
  // The second 305 cannot be reached by its id but is still drawn.
  EXPECT_NE(rowOf(screen, "shadowed"), -1);
}

TEST_F(Controls, ListMessages) {
  char buf[8] = {};
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_GETCOUNT, 0, 0L), 12);
  // The result is the length of the text without its terminator, 2 for "12".
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_GETTEXT, 0, buf), 2);
  EXPECT_STREQ(buf, "12");
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_GETTEXT, 11, buf), 1);
  EXPECT_STREQ(buf, "1");
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_GETTEXT, 12, buf), LB_ERR);
  // A start of -1 searches from the first item. The exact search passes "12", "11" and "10" and
  // stops at index 11, while the prefix search below already stops at index 0.
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "1"), 11);
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "13"), LB_ERR);
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_FINDSTRING, static_cast<WPARAM>(-1), "1"), 0);  // "12"
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_SETTOPINDEX, 8, 0L), LB_OKAY);
  EXPECT_EQ(top(), 8);
  // A refused index must leave the list where it was, at 8.
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_SETTOPINDEX, static_cast<WPARAM>(-1), 0L), LB_ERR);
  EXPECT_EQ(top(), 8);
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_SETTOPINDEX, 11, 0L), LB_OKAY);  // a spinner shows any item
  EXPECT_EQ(top(), 11);
  EXPECT_EQ(SendDlgItemMessage(dlg, kList, LB_SETTOPINDEX, 11, 0L), LB_OKAY);  // a list keeps a full page
  EXPECT_LT(top(kList), 11);
}

TEST_F(Controls, SpinnerStepsItsValueWithArrowsAndKeys) {
  SendDlgItemMessage(dlg, kSpinner, LB_SETTOPINDEX, 5, 0L);  // "7"
  platform::redraw();
  const HWND spin = GetDlgItem(dlg, kSpinner);
  // The spinner is seven cells wide, with the up arrow in column 5 and the down arrow in column 6;
  // the clicks below aim at these columns.
  EXPECT_NE(rowOf(screen, " 7   ^v"), -1);
  struct Step {
    const char* what;
    LRESULT top;
  };
  // Each step starts from the index the one before it left, so their order matters. Down at the
  // last item and Up at the first stay put, and typing 9 goes to index 12 - 9 = 3.
  const Step steps[] = {{"down arrow", 6}, {"down arrow", 7}, {"up arrow", 6}, {"Up", 5},
                        {"Down", 6},       {"End", 11},       {"Down", 11},    {"Home", 0},
                        {"Up", 0},         {"item", 0},       {"9", 3}};
  for (const Step& s : steps) {
    screen = platform::ScriptedScreen(80, 24);
    platform::attachScreen(&screen);
    const std::string what = s.what;
    if (what == "down arrow") {
      screen.click(kSpinner, 6, 0);
    } else if (what == "up arrow") {
      screen.click(kSpinner, 5, 0);
    } else if (what == "item") {
      screen.click(kSpinner, 1, 0);
    } else if (what == "9") {
      screen.type("9");
    } else {
      screen.press(what);
    }
    play();
    EXPECT_EQ(top(), s.top) << "after " << s.what;
    // The click of the first step gives the spinner the focus, and the later key steps depend on
    // it staying there.
    EXPECT_EQ(GetFocus(), spin) << "after " << s.what;
  }
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_GETCURSEL, 0, 0L), 3) << "typing selects as it scrolls";
}

TEST_F(Controls, HighlightingWithoutScrollingKeepsTheTopIndex) {
  SendDlgItemMessage(dlg, kList, LB_SETTOPINDEX, 2, 0L);
  // Row 3 of a list whose top index is 2 is item 5, which gets selected without any scrolling.
  screen.click(kList, 1, 3);
  play();
  EXPECT_EQ(top(kList), 2);
  EXPECT_EQ(SendDlgItemMessage(dlg, kList, LB_GETCURSEL, 0, 0L), 5);
  SendDlgItemMessage(dlg, kSpinner, LB_SETTOPINDEX, 4, 0L);
  screen = platform::ScriptedScreen(80, 24);
  platform::attachScreen(&screen);
  // A spinner shows a single item, so a click on its text selects the top one, 4.
  screen.click(kSpinner, 0, 0);
  play();
  EXPECT_EQ(top(), 4);
  EXPECT_EQ(SendDlgItemMessage(dlg, kSpinner, LB_GETCURSEL, 0, 0L), 4);
}

TEST_F(Controls, StaticTextWrapsAtBlanks) {
  platform::redraw();
  // The static is 45 units wide, 15 cells at three units each: "one two three" takes 13, and
  // "four" no longer fits beside it.
  EXPECT_NE(rowOf(screen, "one two three"), -1);
  EXPECT_EQ(rowOf(screen, "four five six"), rowOf(screen, "one two three") + 1);
}

TEST_F(Controls, NothingRawReachesTheScreen) {
  // The texts carry a bell, an escape, a delete and a lone 0x9B byte, through a static and through
  // a list item.
  SetDlgItemText(dlg, kText, "bell\a esc\x1b[2J del\x7f c1\x9b");
  SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, "\x1b]0;x\x07");
  platform::redraw();
  for (int y = 0; y < screen.canvas().height(); ++y) {
    for (int x = 0; x < screen.canvas().width(); ++x) {
      const char32_t ch = screen.canvas().at(x, y).ch;
      // This admits 0x20 to 0x7E and everything from 0xA0, which shuts out the low controls,
      // delete and the range 0x80 to 0x9F.
      EXPECT_TRUE(ch >= 0x20 && (ch < 0x7F || ch >= 0xA0)) << "control character at " << x << "," << y;
    }
  }
  // A control turns into one question mark and the harmless rest of its sequence stays as plain
  // text.
  EXPECT_NE(rowOf(screen, "bell? esc?[2J"), -1);
}

}  // namespace
}  // namespace platform_test
