// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/messages.h"
#include "program.h"
#include "ui/main_dialog.h"
#include "ui/today.h"

namespace {

using MainDialog = Program;

TEST_F(MainDialog, StartsWithTodayInTheSpinnersAndTheFocusOnEncode) {
  struct Case { int year, month, day; const char* shown[3]; };
  const Case cases[] = {
      {1996, 3, 5, {"3", "5", "96"}},
      {1993, 12, 31, {"12", "31", "93"}},
      {1999, 1, 1, {"1", "1", "99"}},
      {2001, 7, 4, {"7", "4", "99"}},    // 1 is not in the list: it stays at its first item
      {2000, 2, 29, {"2", "29", "99"}},
      {1992, 10, 10, {"10", "10", "99"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    restart(c.year, c.month, c.day);
    then([&] {
      EXPECT_EQ(value(IDC_MONTH), c.shown[0]);
      EXPECT_EQ(value(IDC_DAY), c.shown[1]);
      EXPECT_EQ(value(IDC_YEAR), c.shown[2]);
      EXPECT_EQ(d.da_year, c.year);
      EXPECT_EQ(focusId(), IDC_ENCODE);
      for (int field : {IDC_CODE, IDC_CHANNEL, IDC_START, IDC_DURATION}) EXPECT_EQ(text(field), "");
    });
    EXPECT_EQ(run(), 0);
  }
}

// The lists hold their items in this order, and nothing else.
TEST_F(MainDialog, SpinnersHoldTheirItemsInOrder) {
  const auto items = [](int list) {
    std::string all;
    const LRESULT count = SendDlgItemMessage(hWndGlobal, list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char item[8] = {};
      SendDlgItemMessage(hWndGlobal, list, LB_GETTEXT, static_cast<WPARAM>(i), item);
      all += std::string(all.empty() ? "" : " ") + item;
    }
    return all;
  };
  then([&] {
    EXPECT_EQ(items(IDC_MONTH), "12 11 10 9 8 7 6 5 4 3 2 1");
    EXPECT_EQ(items(IDC_DAY),
              "31 30 29 28 27 26 25 24 23 22 21 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1");
    EXPECT_EQ(items(IDC_YEAR), "99 98 97 96 95 94 93");
  });
  run();
}

// Typed in, as a user would; Decode then Encode, so that each button sets the
// scrambler's direction for itself.
TEST_F(MainDialog, EncodesAndDecodesThroughTheFields) {
  fill(IDC_CODE, "134").press(IDC_DECODE).then([] {
    EXPECT_EQ(text(IDC_CHANNEL), "4");
    EXPECT_EQ(text(IDC_START), "1930");
    EXPECT_EQ(text(IDC_DURATION), "30");
  });
  // The buttons' mnemonics work from inside a field.
  fill(IDC_DURATION, "300");
  screen->press("Alt+E");
  then([] { EXPECT_EQ(text(IDC_CODE), "985283"); });
  fill(IDC_CODE, "985283").fill(IDC_DURATION, "");
  screen->press("Alt+D");
  then([] { EXPECT_EQ(text(IDC_DURATION), "300"); });
  // Enter presses the default button, Encode, from a field.
  fill(IDC_DURATION, "30");
  screen->press("Enter");
  then([this] {
    EXPECT_EQ(text(IDC_CODE), "134");
    EXPECT_TRUE(boxes().empty());
    EXPECT_NE(frame().find("134"), std::string::npos);
  });
  EXPECT_EQ(run(), 0);
}

TEST_F(MainDialog, DatesOfOtherYearsComeFromTheSpinnersValues) {
  struct Case { int year, month, day; const char* code; const char* fields[3]; };
  const Case cases[] = {
      {1993, 5, 17, "325524", {"4", "1930", "60"}},
      {1999, 12, 31, "471764", {"48", "2330", "300"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    restart(c.year, c.month, c.day);
    fill(IDC_CHANNEL, c.fields[0]).fill(IDC_START, c.fields[1]).fill(IDC_DURATION, c.fields[2]);
    press(IDC_ENCODE).then([&] { EXPECT_EQ(text(IDC_CODE), c.code); });
    fill(IDC_CHANNEL, "").fill(IDC_START, "").fill(IDC_DURATION, "").press(IDC_DECODE);
    then([&] {
      EXPECT_EQ(text(IDC_CHANNEL), c.fields[0]);
      EXPECT_EQ(text(IDC_START), c.fields[1]);
      EXPECT_EQ(text(IDC_DURATION), c.fields[2]);
    });
    run();
  }
}

// A rejected input shows the engine's box, owned by the main dialog, and leaves
// every field as it was. The long texts go in with SetDlgItemText where a field
// is too narrow to type them.
TEST_F(MainDialog, RejectionsShowOneBoxAndChangeNoField) {
  struct Case { int button; const char* code; const char* channel; const char* start;
                const char* duration; const char* message; };
  const Case cases[] = {
      {IDC_ENCODE, "777", "", "1930", "30", msg::kEncodeChannel},
      {IDC_ENCODE, "777", "4", "19:30", "30", msg::kEncodeMinutes},  // reads as 19
      {IDC_ENCODE, "777", "4", "1930", "45", msg::kEncodeLength},
      {IDC_ENCODE, "777", "4", "1930", "abc", msg::kEncodeLength},   // no digits: 0
      // Beyond 32 bits: would wrap to 4, 1930 and 30, and encode.
      {IDC_ENCODE, "777", "4294967300", "1930", "30", msg::kEncodeChannel},
      {IDC_ENCODE, "777", "4", "4294969226", "30", msg::kEncodeMinutes},
      {IDC_ENCODE, "777", "4", "1930", "4294967326", msg::kEncodeLength},
      {IDC_DECODE, "0", "9", "900", "90", msg::kDecodeCode},
      {IDC_DECODE, "1000000", "9", "900", "90", msg::kDecodeCode},
      {IDC_DECODE, "-134", "9", "900", "90", msg::kDecodeCode},
      {IDC_DECODE, "4294967430", "9", "900", "90", msg::kDecodeCode},  // would wrap to 134
      {IDC_DECODE, "-4294967162", "9", "900", "90", msg::kDecodeCode},  // would wrap to 134
      // Read whole: its first nine characters would be 134567, a valid code.
      {IDC_DECODE, "   1345678", "9", "900", "90", msg::kDecodeCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.channel + " " + c.start + " " + c.duration);
    restart();
    then([&] {
      SetDlgItemText(hWndGlobal, IDC_CODE, c.code);
      SetDlgItemText(hWndGlobal, IDC_CHANNEL, c.channel);
      SetDlgItemText(hWndGlobal, IDC_START, c.start);
      SetDlgItemText(hWndGlobal, IDC_DURATION, c.duration);
    });
    press(c.button).then([&] {
      EXPECT_EQ(text(IDC_CODE), c.code);
      EXPECT_EQ(text(IDC_CHANNEL), c.channel);
      EXPECT_EQ(text(IDC_START), c.start);
      EXPECT_EQ(text(IDC_DURATION), c.duration);
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(describe(boxes()),
              std::vector<std::string>{"main | " + std::string(c.message) + " | Error | 0x30"});
  }
}

// What a user types: the code field takes ten characters, so both of these fit.
TEST_F(MainDialog, TypedCodesAreReadWhole) {
  fill(IDC_CODE, "   1345678").press(IDC_DECODE);
  fill(IDC_CODE, "4294967430").press(IDC_DECODE);
  fill(IDC_CODE, "  134").press(IDC_DECODE).then([] { EXPECT_EQ(text(IDC_START), "1930"); });
  run();
  EXPECT_EQ(describe(boxes()),
            (std::vector<std::string>{"main | " + std::string(msg::kDecodeCode) + " | Error | 0x30",
                                      "main | " + std::string(msg::kDecodeCode) + " | Error | 0x30"}));
}

// Leading zeros in a field wider than its first nineteen characters: read whole,
// "00000000000000000300" is 300, not 30.
TEST_F(MainDialog, LongFieldTextsAreReadWhole) {
  fill(IDC_CHANNEL, "4").fill(IDC_START, "1930").then([] {
    SetDlgItemText(hWndGlobal, IDC_DURATION, "00000000000000000300");
  });
  press(IDC_ENCODE).then([] { EXPECT_EQ(text(IDC_CODE), "985283"); });
  run();
  EXPECT_TRUE(boxes().empty());
}

// A spinner's value is its first visible item: highlighting it changes nothing
// (a program reading the selection would find none in the other two lists), a
// step of its arrow or of the Down key does.
TEST_F(MainDialog, ScrollingASpinnerChangesTheDateHighlightingDoesNot) {
  fill(IDC_CODE, "134");
  screen->click(IDC_MONTH);  // on the item: highlights, does not scroll
  then([] { EXPECT_EQ(value(IDC_MONTH), "6"); });
  press(IDC_DECODE).then([] { EXPECT_EQ(text(IDC_START), "1930"); });
  screen->click(IDC_MONTH).press("Down");  // June to May
  then([] { EXPECT_EQ(value(IDC_MONTH), "5"); });
  press(IDC_DECODE).then([] {
    EXPECT_EQ(text(IDC_CHANNEL), "4");
    EXPECT_EQ(text(IDC_START), "1430");
  });
  screen->click(IDC_MONTH).press("Up").press("Up");  // up to July
  press(IDC_DECODE).then([] {
    EXPECT_EQ(value(IDC_MONTH), "7");
    EXPECT_EQ(text(IDC_CHANNEL), "3");
    EXPECT_EQ(text(IDC_START), "1430");
  });
  // With the mouse: a spinner is 7 cells wide, its up and down arrows the last two.
  screen->click(IDC_MONTH, 6, 0).click(IDC_DAY, 5, 0).click(IDC_DAY, 5, 0);
  fill(IDC_CHANNEL, "4").fill(IDC_START, "1930").fill(IDC_DURATION, "30").press(IDC_ENCODE);
  then([] {
    EXPECT_EQ(value(IDC_MONTH), "6");
    EXPECT_EQ(value(IDC_DAY), "17");
    EXPECT_EQ(text(IDC_CODE), "456");
  });
  run();
  EXPECT_TRUE(boxes().empty());
}

TEST_F(MainDialog, TabVisitsTheButtonsAndFieldsButNeverASpinner) {
  std::vector<int> forward;
  std::vector<int> backward;
  for (int i = 0; i < 8; ++i) {
    screen->press("Tab");
    then([&] { forward.push_back(focusId()); });
  }
  for (int i = 0; i < 8; ++i) {
    screen->press("Shift+Tab");
    then([&] { backward.push_back(focusId()); });
  }
  run();
  EXPECT_EQ(forward, (std::vector<int>{IDC_DECODE, IDC_EXIT, IDC_CODE, IDC_CHANNEL, IDC_START,
                                       IDC_DURATION, IDC_ABOUT, IDC_ENCODE}));
  EXPECT_EQ(backward, (std::vector<int>{IDC_ABOUT, IDC_DURATION, IDC_START, IDC_CHANNEL, IDC_CODE,
                                        IDC_EXIT, IDC_DECODE, IDC_ENCODE}));
}

// The keyboard's way to the spinners, which Tab passes by: F6 stops on every
// control, the spinners included, and Up and Down step the one that has the focus.
TEST_F(MainDialog, F6ReachesTheSpinnersAndTheArrowsStepThem) {
  std::vector<int> visited;
  for (int i = 0; i < 6; ++i) {
    screen->press("F6");
    then([&] { visited.push_back(focusId()); });
  }
  screen->press("Shift+F6").press("Shift+F6");  // back to the Month spinner
  screen->press("Up").press("F6").press("Down").press("F6").press("Up");
  screen->press("Tab").type("4").press("Tab").type("1930").press("Tab").type("30").press("Enter");
  then([] {
    EXPECT_EQ(value(IDC_MONTH), "7");
    EXPECT_EQ(value(IDC_DAY), "14");
    EXPECT_EQ(value(IDC_YEAR), "96");
    EXPECT_EQ(text(IDC_CODE), "337");
  });
  run();
  EXPECT_EQ(visited, (std::vector<int>{IDC_DECODE, IDC_EXIT, IDC_CODE, IDC_MONTH, IDC_DAY,
                                       IDC_YEAR}));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(MainDialog, EscDoesNothing) {
  fill(IDC_CODE, "134");
  screen->press("Esc");
  then([] {
    EXPECT_TRUE(IsWindowVisible(hWndGlobal));
    EXPECT_EQ(text(IDC_CODE), "134");
  });
  screen->press("Esc");
  press(IDC_DECODE).then([] { EXPECT_EQ(text(IDC_START), "1930"); });
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(boxes().empty());
}

// A paste is text for the focused field: on a button it presses nothing (the
// "x" of "box" is Exit's mnemonic when typed), in a field it stops at the
// field's width.
TEST_F(MainDialog, APasteTypesIntoFieldsAndNeverPressesAButton) {
  then([] { EXPECT_EQ(focusId(), IDC_ENCODE); });
  screen->paste("box\recho LEAKED\r");
  then([] {
    EXPECT_TRUE(IsWindowVisible(hWndGlobal));
    EXPECT_EQ(focusId(), IDC_ENCODE);
  });
  fill(IDC_CODE, "");
  screen->paste("134").paste(std::string(200, '7'));
  then([] {
    EXPECT_EQ(text(IDC_CODE).substr(0, 4), "1347");
    EXPECT_LT(text(IDC_CODE).size(), 40u);
  });
  press(IDC_DECODE).then([] { EXPECT_EQ(focusId(), IDC_DECODE); });
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(boxes().size(), 1u);  // 1347777... is out of range
}

// Every text of the dialog can be read whole in an 80 x 24 terminal: each word
// of each text is on the screen, in reading order.
TEST_F(MainDialog, EveryTextIsReadableAt80By24) {
  std::string shown;
  then([&] { shown = frame(); });
  run();
  for (const ControlTemplate& control : mainDialogTemplate().controls) {
    if (control.className != "STATIC" && control.className != "BUTTON") continue;
    expectReadable(shown, control.text);
  }
  expectReadable(shown, "ZELTO");
  expectReadable(shown, "Month: 6 Day: 15 Year: 95");
}

}  // namespace
