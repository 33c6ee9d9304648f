// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "program.h"
#include "ui/main_dialog.h"

namespace {

using Shell = Program;

// Every way out ends with 0 and releases the dialog, its procedure instance
// and the control library.
TEST_F(Shell, ExitAndCloseEndWithZeroAndReleaseEverything) {
  struct Case { const char* how; std::function<void(platform::ScriptedScreen&)> script; };
  const Case cases[] = {
      {"Exit button", [](platform::ScriptedScreen& s) { s.click(IDC_EXIT); }},
      {"Exit mnemonic", [](platform::ScriptedScreen& s) { s.press("Alt+X"); }},
      {"Close", [](platform::ScriptedScreen& s) { s.press("Alt+F4"); }},
      {"Ctrl+C", [](platform::ScriptedScreen& s) { s.press("Ctrl+C"); }},
      {"end of input", [](platform::ScriptedScreen&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    restart();
    then([] { EXPECT_EQ(platform::libraryLoadCount("bwcc.dll"), 1); });
    c.script(*screen);
    // Nothing after the way out is played.
    fill(IDC_CODE, "134").press(IDC_DECODE);
    EXPECT_EQ(run(), 0);  // the loop's WM_QUIT, whose code the shell returns
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(platform::windowCount(), 0);
    EXPECT_EQ(platform::liveProcInstances(), 0);
    EXPECT_EQ(platform::libraryLoadCount("bwcc.dll"), 0);
  }
}

// What the command does shows whether it reached ShowWindow: all show the
// dialog, and only the one that says so leaves it inactive.
TEST_F(Shell, ShowsTheDialogWithTheShowCommandItIsGiven) {
  for (int nCmdShow : {SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOW, SW_SHOWNOACTIVATE}) {
    SCOPED_TRACE(nCmdShow);
    restart();
    bool visible = false;
    bool active = false;
    then([&] {
      visible = IsWindowVisible(hWndGlobal) != FALSE;
      active = GetActiveWindow() == hWndGlobal;
    });
    run(nCmdShow);
    EXPECT_TRUE(visible);
    EXPECT_EQ(active, nCmdShow != SW_SHOWNOACTIVATE);
  }
}

// A dialog that cannot be created is a failure: the system's boxes, exit code 1,
// and whatever was acquired released.
TEST_F(Shell, WithoutTheControlLibraryTwoBoxesThenExitCodeOne) {
  platform::setLibraryLoadFails("bwcc.dll");
  EXPECT_EQ(run(), 1);
  // Order counts: the load failure is reported first, then the dialog that could not be made.
  // Style 0x10 is MB_ICONHAND, 0 a plain OK box.
  EXPECT_EQ(describe(boxes()),
            (std::vector<std::string>{
                "no owner | Unable to load Borland Controls | System Error | 0x10",
                "no owner | Unable to display main dialog | System Error | 0"}));
  EXPECT_EQ(platform::windowCount(), 0);
  EXPECT_EQ(platform::liveProcInstances(), 0);
}

TEST_F(Shell, WithoutTheMainTemplateOneBoxThenExitCodeOne) {
  resources = programResourcesWithout("DIALOG_1");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(describe(boxes()),
            std::vector<std::string>{"no owner | Unable to display main dialog | System Error | 0"});
  EXPECT_EQ(platform::liveProcInstances(), 0);
  // The library did load here, as no box complains of it, so 0 shows that the failure path
  // releases it.
  EXPECT_EQ(platform::libraryLoadCount("bwcc.dll"), 0);
}

}  // namespace
