// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "program.h"
#include "ui/about_dialog.h"
#include "ui/main_dialog.h"

namespace {

using AboutBox = Program;

// The About box is modal: while it is open the main dialog takes no input, and
// afterwards it works as before.
TEST_F(AboutBox, OpensModallyAndClosesByItsButton) {
  press(IDC_ABOUT).then([this] {
    const HWND about = GetActiveWindow();
    EXPECT_NE(about, hWndGlobal);
    EXPECT_EQ(GetParent(about), hWndGlobal);
    EXPECT_FALSE(IsWindowEnabled(hWndGlobal));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_ABOUT_CLOSE);
    const std::string shown = frame();
    for (const ControlTemplate& control : aboutDialogTemplate().controls) {
      if (control.className == "STATIC" && (control.style & 0xF) != SS_ICON) {
        expectReadable(shown, control.text);
      }
    }
    expectReadable(shown, "REC");
  });
  // Esc and the main dialog's buttons do nothing while the box is open.
  screen->press("Esc").press("Alt+X").press("Alt+E");
  then([] { EXPECT_TRUE(IsWindowVisible(GetActiveWindow())); });
  press(IDC_ABOUT_CLOSE).then([] {
    EXPECT_EQ(GetActiveWindow(), hWndGlobal);
    EXPECT_TRUE(IsWindowEnabled(hWndGlobal));
  });
  fill(IDC_CODE, "134").press(IDC_DECODE).then([] {
    EXPECT_EQ(Program::text(IDC_START), "1930");
  });
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(platform::liveProcInstances(), 0);
}

// fnDIALOG_2's result: 1 from the button, also by the keyboard, 0 from Close.
TEST_F(AboutBox, ReturnsOneFromItsButtonAndZeroFromClose) {
  struct Case { const char* how; int16_t result; };
  const Case cases[] = {{"Enter", 1}, {"Space", 1}, {"Alt+F4", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    restart();
    int16_t result = -2;
    int procInstances = -1;
    // The nested modal loop plays the next steps of the script.
    then([&] {
      procInstances = platform::liveProcInstances();
      result = fnDIALOG_2(hWndGlobal);
    });
    screen->press(c.how);
    then([&] {
      EXPECT_EQ(platform::liveProcInstances(), procInstances);
      EXPECT_TRUE(IsWindowEnabled(hWndGlobal));
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(AboutBox, WithoutItsTemplateSaysSoOnceAndTheMainDialogGoesOn) {
  resources = programResourcesWithout("DIALOG_2");
  int16_t result = -2;
  then([&] { result = fnDIALOG_2(hWndGlobal); });
  press(IDC_ABOUT);
  then([] { EXPECT_TRUE(IsWindowEnabled(hWndGlobal)); });
  fill(IDC_CODE, "134").press(IDC_DECODE).then([] {
    EXPECT_EQ(Program::text(IDC_CHANNEL), "4");
  });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(describe(boxes()),
            (std::vector<std::string>{"no owner | Unable to display dialog | System Error | 0x1010",
                                      "no owner | Unable to display dialog | System Error | 0x1010"}));
  EXPECT_EQ(platform::liveProcInstances(), 0);
}

}  // namespace
