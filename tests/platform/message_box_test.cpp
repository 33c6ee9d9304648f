// SPDX-License-Identifier: MIT
// Message boxes: recorded and answered at once, or drawn and driven.
#include "support.h"

namespace platform_test {
namespace {

// Runs MessageBox in its two modes against an owner dialog that the fixture creates. By default
// the call returns at once with the default button's id and leaves a record; after
// interactWithMessageBoxes it draws a real box that takes its input from the scripted screen.
// MessageBox does not return until the box is answered, so the steps must be queued before the
// call, and whatever they see while the box is up is kept in locals and checked afterwards.
BOOL CALLBACK plain(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

class MessageBoxes : public PlatformTest {
 protected:
  // The owner is created anew after the base has restarted, so its handle belongs to the current
  // run. One test also calls this itself, once for each case.
  void restart() override {
    PlatformTest::restart();
    ResourceTable r;
    r.addDialog("D", {"", "Owner", "", 8, 0, 0, 120, 60, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                      {{IDOK, "BUTTON", "OK", 10, 40, 40, 12, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}}});
    owner = CreateDialog(start(std::move(r)), "D", 0, plain);
    ShowWindow(owner, SW_SHOWNORMAL);
  }
  HWND owner = 0;
};

TEST_F(MessageBoxes, AreRecordedAndAnsweredWithTheirDefaultButton) {
  EXPECT_EQ(MessageBox(owner, "Invalid date", "Error", MB_ICONEXCLAMATION), IDOK);
  EXPECT_EQ(MessageBox(0, "Unable to display dialog", "System Error", MB_SYSTEMMODAL | MB_ICONHAND), IDOK);
  // No is the second of the Yes and No buttons, so MB_DEFBUTTON2 makes it the answer.
  EXPECT_EQ(MessageBox(0, "Sure?", "Ask", MB_YESNO | MB_DEFBUTTON2), IDNO);
  ASSERT_EQ(screen.messageBoxes().size(), 3u);
  const platform::MessageBoxRecord& first = screen.messageBoxes()[0];
  EXPECT_EQ(first.owner, owner);
  EXPECT_EQ(first.text, "Invalid date");
  EXPECT_EQ(first.caption, "Error");
  // The style is recorded as passed: 0x30 is MB_ICONEXCLAMATION, and 0x1010 below is
  // MB_SYSTEMMODAL (0x1000) with MB_ICONHAND (0x10).
  EXPECT_EQ(first.style, 0x30);
  EXPECT_EQ(first.result, IDOK);
  EXPECT_EQ(screen.messageBoxes()[1].style, 0x1010);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxes, InteractiveBoxIsAModalDialog) {
  screen.interactWithMessageBoxes();
  bool ownerDisabled = false;
  std::string shown;
  // This step runs while the box is open, the only time the owner is disabled and the box is on
  // the screen.
  screen.then([&] {
    ownerDisabled = !IsWindowEnabled(owner);
    shown = screen.frameText();
  });
  screen.press("Enter");
  EXPECT_EQ(MessageBox(owner, "Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer.",
                       "Error", MB_ICONEXCLAMATION),
            IDOK);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_NE(shown.find(" Error "), std::string::npos) << shown;
  EXPECT_NE(shown.find("Sorry, I cant process that code value.  I can only do"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[   OK   ]"), std::string::npos) << shown;
  EXPECT_NE(shown.find("/ ! \\"), std::string::npos) << shown;
  ASSERT_EQ(screen.messageBoxes().size(), 1u);
  EXPECT_EQ(screen.messageBoxes()[0].result, IDOK);
}

TEST_F(MessageBoxes, KeysOfAnInteractiveBox) {
  struct Case {
    UINT style;
    std::vector<const char*> keys;
    int result;
  };
  // The Yes and No cases all expect IDNO, since Yes is the default without MB_DEFBUTTON2: a Tab or
  // Alt+N that did nothing could not give that result.
  const Case cases[] = {
      {MB_OK, {"Esc"}, IDOK},
      {MB_OK, {"Alt+F4"}, IDOK},
      {MB_OKCANCEL, {"Esc"}, IDCANCEL},
      {MB_YESNO, {"Esc", "Alt+N"}, IDNO},  // no Cancel: Esc does nothing
      {MB_YESNO, {"Tab", "Enter"}, IDNO},
      {MB_YESNO | MB_DEFBUTTON2, {"Enter"}, IDNO},
  };
  for (const Case& c : cases) {
    // A fresh screen and owner keep one case's keys and windows out of the next.
    restart();
    screen.interactWithMessageBoxes();
    for (const char* k : c.keys) screen.press(k);
    EXPECT_EQ(MessageBox(owner, "Text", "Caption", c.style), c.result) << "style " << c.style;
  }
}

TEST_F(MessageBoxes, SystemModalBoxWithoutOwnerDisablesEveryWindow) {
  screen.interactWithMessageBoxes();
  bool disabled = false;
  // The box has no owner to disable, so the fixture's dialog can only be disabled by the
  // system-modal style.
  screen.then([&] { disabled = !IsWindowEnabled(owner); }).click(IDOK);
  EXPECT_EQ(MessageBox(0, "Unable to display dialog", "System Error", MB_SYSTEMMODAL | MB_ICONHAND), IDOK);
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxes, RunningDryInsideAnInteractiveBoxFailsClearly) {
  screen.interactWithMessageBoxes();
  // No step is queued, so the box waits for input that cannot come. The exception passes out
  // through MessageBox, and its text has to name the caption so that a stuck script can be traced
  // to its box.
  try {
    MessageBox(owner, "Text", "Caption", MB_OK);
    FAIL() << "MessageBox returned on a script that ran dry";
  } catch (const platform::InputExhausted& e) {
    EXPECT_NE(std::string(e.what()).find("a message box (caption \"Caption\")"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace platform_test
