// The two dialogs of the program this layer was built for, as plain template
// data of the test's own: both must fit 80x24 with every text readable, and no
// control may overwrite another's text.
#include <iostream>

#include "support.h"

namespace platform_test {
namespace {

// Draws two dialogs, built from template data, on a scripted screen and searches the resulting
// rows of characters for their texts. The fixture's open turns a template into a shown and painted
// window, and the tests then compare rows found by rowOf, where -1 means the text is not on the
// screen. bwcc.dll has to be loaded before open, because the templates name its window classes.
// The resize test queues its steps first and lets a message loop play them.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | WS_GROUP;
constexpr DWORD kList = WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;

// On a cell screen a column is 3 units wide and a row 8 high, so 181 by 150 needs 61 by 19 cells,
// or 63 by 21 with the frame. Ids 103 and 108 each stand twice, first on a button or list and
// later on a BorShade, so a lookup that takes the first match depends on this order.
DialogTemplate mainDialog() {
  return {"BORDLG", "ZELTO", "MS Sans Serif", 8, 13, 66, 181, 150, kDialogStyle,
          {
              {101, "BUTTON", "&Encode", 9, 74, 32, 15, kButton | BS_DEFPUSHBUTTON},
              {102, "BUTTON", "&Decode", 44, 74, 32, 15, kButton},
              {103, "BUTTON", "E&xit", 79, 74, 32, 15, kButton},
              {103, "BorShade", "", 0, 68, 183, 2, WS_VISIBLE | BSS_HDIP},
              {104, "EDIT", "", 80, 5, 69, 12, kEdit},
              {-1, "STATIC", "Rec. Code:", 30, 7, 42, 8, kLabel},
              {105, "BorShade", "", 26, 3, 131, 17, WS_VISIBLE | BSS_GROUP},
              {-1, "STATIC", "Month:", 7, 30, 25, 9, kLabel},
              {-1, "STATIC", "Day:", 61, 30, 25, 9, kLabel},
              {-1, "STATIC", "Year:", 115, 30, 25, 9, kLabel},
              {106, "LISTBOX", "", 36, 30, 21, 15, kList},
              {107, "LISTBOX", "", 89, 30, 21, 15, kList},
              {108, "LISTBOX", "", 144, 30, 21, 15, kList},
              {109, "EDIT", "", 30, 45, 27, 12, kEdit},
              {110, "EDIT", "", 82, 45, 27, 12, kEdit},
              {111, "EDIT", "", 146, 45, 27, 12, kEdit},
              {-1, "STATIC", "Duration:", 112, 47, 31, 8, kLabel},
              {-1, "STATIC", "Start:", 61, 47, 18, 8, kLabel},
              {-1, "STATIC", "Ch:", 10, 47, 16, 8, kLabel},
              {108, "BorShade", "", 4, 23, 173, 42, WS_VISIBLE | BSS_GROUP},
              {-1, "STATIC", "To ENCODE:  Enter the Date, Channel, Start Time and Duration, then press Encode.", 6,
               97, 168, 18, kLabel},
              {-1, "STATIC", "To DECODE, Enter the recording code and the date it applies to, then press Decode.", 5,
               121, 169, 18, kLabel},
              {112, "BorShade", "", 4, 95, 174, 48, WS_VISIBLE | BSS_GROUP},
              {113, "BUTTON", "About...", 138, 74, 35, 15, kButton},
          }};
}

// The icon's 18 by 20 units at 63, 35 come to columns 21 to 26 and rows 4 to 6, exactly the 6 by 3
// cells that icon() supplies. The two long labels do not overlap: the upper one ends at 65 + 18 =
// 83 and the lower one starts at 82, and both edges round to row 10.
DialogTemplate aboutDialog() {
  return {"BORDLG", "About", "MS Sans Serif", 8, 59, 35, 144, 142, kDialogStyle,
          {
              {-1, "STATIC", "ZELTO", 35, 8, 74, 8, kLabel},
              {-1, "STATIC", "Version 1.0", 52, 18, 39, 8, kLabel},
              {101, "BorShade", "", 27, 5, 89, 25, WS_VISIBLE | BSS_GROUP},
              {-1, "STATIC", "ICON_1", 63, 35, 18, 20, WS_VISIBLE | SS_ICON},
              {-1, "STATIC", "I am, of course, not stupid enough to put my name in an About box...", 13, 82, 117,
               18, kLabel},
              {-1, "STATIC", "The Algorithm this is based on is owned by a third party.  Therefore,", 13, 65, 117,
               18, kLabel},
              {102, "BorShade", "", 9, 63, 125, 40, WS_VISIBLE | BSS_GROUP},
              {5, "BorBtn", "Button", 54, 111, 36, 24, kButton | BS_DEFPUSHBUTTON},
          }};
}

// Each entry pairs a row of characters with a string of the same length, so the two must be
// changed together. The doubled backslash is one character, which keeps the third row six wide.
IconResource icon() {
  IconResource i;
  i.cells = {{"+----+", "999999"}, {"|REC |", "900009"}, {"|(\\) |", "900009"}};
  return i;
}

// TRUE for WM_INITDIALOG leaves the first focus to the dialog manager; FALSE for the rest leaves
// each message to the default handling.
BOOL CALLBACK quiet(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

class Layout : public PlatformTest {
 protected:
  // Each call builds its own resource table and instance, so the About box can be opened under the
  // same name "D" while its owner is still up. The redraw puts the window on the screen before the
  // caller reads it.
  HWND open(const DialogTemplate& t, HWND owner = 0) {
    ResourceTable r;
    r.addDialog("D", t);
    r.addIcon("ICON_1", icon());
    const HINSTANCE h = start(std::move(r));
    const HWND w = CreateDialog(h, "D", owner, quiet);
    ShowWindow(w, SW_SHOWNORMAL);
    platform::redraw();
    return w;
  }
};

TEST_F(Layout, MainDialogFitsWithEveryTextWhole) {
  // Small return values are error codes, not handles, hence the comparison with 32.
  ASSERT_GT(LoadLibrary("bwcc.dll"), 32);
  const HWND dlg = open(mainDialog());
  ASSERT_NE(dlg, 0);
  // open has already drawn the lists and fields empty, so these values need the second redraw
  // before the frame is read.
  for (int id : {106, 107, 108}) SendDlgItemMessage(dlg, id, LB_ADDSTRING, 0, "12");
  SetDlgItemText(dlg, 104, "123456");
  platform::redraw();

  // Frame and caption inside 80x24: 61x19 cells of client, one cell of frame.
  EXPECT_EQ(rowOf(screen, "ZELTO"), 3);  // moved up to fit
  const std::vector<std::string> rows = screen.frame();
  // The instruction texts are cut where they have to wrap. Their labels span 56 columns: the first
  // piece of the ENCODE text takes 51, and the next word would bring it to 61. A changed width or
  // wrapping rule moves the break, and the piece is no longer found.
  for (const char* text :
       {"[ Encode", "[ Decode ]", "Exit   ]", "[ About... ]", "Rec. Code:", "Month:", "Day:", "Year:", "Ch:",
        "Start:", "Duration:", "To ENCODE:  Enter the Date, Channel, Start Time and", "Duration, then press Encode.",
        "To DECODE, Enter the recording code and the date it", "applies to, then press Decode.", "[123456"}) {
    EXPECT_NE(rowOf(screen, text), -1) << "missing: " << text;
  }
  // Labels and their fields share a row, in the template's order from left to right.
  const int row = rowOf(screen, "Ch:");
  const std::string& r = rows[static_cast<std::size_t>(row)];
  // The template lists these three labels the other way round. Their x of 10, 61 and 112 gives
  // client columns 3, 20 and 37, so position decides the order, not the place in the list.
  EXPECT_LT(r.find("Ch:"), r.find("Start:"));
  EXPECT_LT(r.find("Start:"), r.find("Duration:"));
  // The arrows are part of the searched text, so it matches a spinner and not just a 12 somewhere
  // else.
  EXPECT_EQ(rowOf(screen, "Month:"), rowOf(screen, " 12  ^v"));
}

TEST_F(Layout, AboutBoxFitsOverItsOwnerWithEveryTextWhole) {
  ASSERT_GT(LoadLibrary("bwcc.dll"), 32);
  const HWND owner = open(mainDialog());
  const HWND about = open(aboutDialog(), owner);
  ASSERT_NE(about, 0);
  // The first line of the Algorithm text is exactly 39 characters, the full width of its label (13
  // to 130 units, columns 4 to 43). One column less would push "owned" to the next line.
  for (const char* text :
       {"ZELTO", "Version 1.0", "The Algorithm this is based on is owned", "by a third party.  Therefore,",
        "I am, of course, not stupid enough to", "put my name in an About box...", "[  Button  ]", "|REC |"}) {
    EXPECT_NE(rowOf(screen, text), -1) << "missing: " << text;
  }
  EXPECT_LT(rowOf(screen, "Version 1.0"), rowOf(screen, "|REC |"));
  EXPECT_LT(rowOf(screen, "|REC |"), rowOf(screen, "The Algorithm"));
  EXPECT_LT(rowOf(screen, "The Algorithm"), rowOf(screen, "I am, of course"));
  EXPECT_LT(rowOf(screen, "I am, of course"), rowOf(screen, "[  Button  ]"));
}

TEST_F(Layout, ResizeRedrawsAndATooSmallScreenSaysSo) {
  ASSERT_GT(LoadLibrary("bwcc.dll"), 32);
  open(mainDialog());
  std::vector<std::string> small;
  std::vector<std::string> large;
  // These calls only queue steps, which run inside the message loop below. The lambdas write to
  // small and large by reference, so both must outlive that loop.
  screen.resize(50, 15).then([&] { small = screen.frame(); });
  screen.resize(80, 24).then([&] { large = screen.frame(); });
  screen.then([] { PostQuitMessage(0); });
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  ASSERT_EQ(small.size(), 15u);
  EXPECT_EQ(small[0].size(), 50u);
  // rfind from position 0 tests that the row starts with the text. The size it names is the whole
  // window, frame included.
  EXPECT_EQ(small.back().rfind("Terminal too small (needs 63x21)", 0), 0u) << small.back();
  // The label's y of 7 rounds to client row 1, and the caption row above makes it 2, so the window
  // must be drawn from row 0 here.
  EXPECT_NE(small[2].find("Rec. Code:"), std::string::npos) << "what fits is drawn, from the top left";
  ASSERT_EQ(large.size(), 24u);
  EXPECT_EQ(rowOf(screen, "Terminal too small"), -1);
  // With 24 rows again, the 21-row window is back at row 3: the small screen leaves no lasting
  // shift.
  EXPECT_EQ(rowOf(screen, "ZELTO"), 3);
}

}  // namespace
}  // namespace platform_test
