// SPDX-License-Identifier: MIT
// The program's two dialogs laid out by the platform: both fit 80x24 with every
// text readable, and no control overwrites another's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windowing/platform.h"
#include "support/scripted_screen.h"
#include "ui/resources/resources.h"

namespace {

// The row of the last frame that contains `text`, or -1.
int rowOf(const platform::ScriptedScreen& s, const std::string& text) {
  const std::vector<std::string> rows = s.frame();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].find(text) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

BOOL CALLBACK quiet(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

// The templates alone, with dialog procedures that do nothing.
class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset();
    platform::attachScreen(&screen);
    inst = platform::createInstance(programResources(), "ZELTO");
  }
  void TearDown() override { platform::reset(); }
  HWND open(const char* name, HWND owner = 0) {
    const HWND w = CreateDialog(inst, name, owner, quiet);
    ShowWindow(w, SW_SHOWNORMAL);
    platform::redraw();
    return w;
  }
  platform::ScriptedScreen screen{80, 24};
  HINSTANCE inst = 0;
};

TEST_F(Layout, MainDialogFitsWithEveryTextWhole) {
  ASSERT_GT(LoadLibrary("bwcc.dll"), 32);
  const HWND dlg = open("DIALOG_1");
  ASSERT_NE(dlg, 0);
  for (int id : {IDC_MONTH, IDC_DAY, IDC_YEAR}) SendDlgItemMessage(dlg, id, LB_ADDSTRING, 0, "12");
  SetDlgItemText(dlg, IDC_CODE, "123456");
  platform::redraw();

  // Frame and caption inside 80x24: 61x19 cells of client, one cell of frame.
  EXPECT_EQ(rowOf(screen, "ZELTO"), 3);  // moved up to fit
  const std::vector<std::string> rows = screen.frame();
  for (const char* text :
       {"[ Encode", "[ Decode ]", "Exit   ]", "[ About... ]", "Rec. Code:", "Month:", "Day:", "Year:", "Ch:",
        "Start:", "Duration:", "To ENCODE:  Enter the Date, Channel, Start Time and", "Duration, then press Encode.",
        "To DECODE, Enter the recording code and the date it", "applies to, then press Decode.", "[123456"}) {
    EXPECT_NE(rowOf(screen, text), -1) << "missing: " << text;
  }
  // Labels and their fields share a row, in the template's order from left to right.
  const int row = rowOf(screen, "Ch:");
  const std::string& r = rows[static_cast<std::size_t>(row)];
  EXPECT_LT(r.find("Ch:"), r.find("Start:"));
  EXPECT_LT(r.find("Start:"), r.find("Duration:"));
  EXPECT_EQ(rowOf(screen, "Month:"), rowOf(screen, " 12  ^v"));
}

TEST_F(Layout, AboutBoxFitsOverItsOwnerWithEveryTextWhole) {
  ASSERT_GT(LoadLibrary("bwcc.dll"), 32);
  const HWND owner = open("DIALOG_1");
  const HWND about = open("DIALOG_2", owner);
  ASSERT_NE(about, 0);
  for (const char* text :
       {"ZELTO", "Version 1.0", "The Algorithm this is based on is owned", "by a third party.  Therefore,",
        "I am, of course, not stupid enough to", "put my name in an About box...", "[  Button  ]", "+REC+"}) {
    EXPECT_NE(rowOf(screen, text), -1) << "missing: " << text;
  }
  EXPECT_LT(rowOf(screen, "Version 1.0"), rowOf(screen, "+REC+"));
  EXPECT_LT(rowOf(screen, "+REC+"), rowOf(screen, "The Algorithm"));
  EXPECT_LT(rowOf(screen, "The Algorithm"), rowOf(screen, "I am, of course"));
  EXPECT_LT(rowOf(screen, "I am, of course"), rowOf(screen, "[  Button  ]"));
}

TEST_F(Layout, ResizeRedrawsAndATooSmallScreenSaysSo) {
  ASSERT_GT(LoadLibrary("bwcc.dll"), 32);
  open("DIALOG_1");
  std::vector<std::string> small;
  std::vector<std::string> large;
  screen.resize(50, 15).then([&] { small = screen.frame(); });
  screen.resize(80, 24).then([&] { large = screen.frame(); });
  screen.then([] { PostQuitMessage(0); });
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  ASSERT_EQ(small.size(), 15u);
  EXPECT_EQ(small[0].size(), 50u);
  EXPECT_EQ(small.back().rfind("Terminal too small (needs 63x21)", 0), 0u) << small.back();
  EXPECT_NE(small[2].find("Rec. Code:"), std::string::npos) << "what fits is drawn, from the top left";
  ASSERT_EQ(large.size(), 24u);
  EXPECT_EQ(rowOf(screen, "Terminal too small"), -1);
  EXPECT_EQ(rowOf(screen, "ZELTO"), 3);
}

}  // namespace
