// SPDX-License-Identifier: MIT
// The windows as an assistive technology sees them (roles, names from labels,
// states, values) and what it may ask of them, on a tiny form of the test's own.
#include <algorithm>

#include "platform/windowing/accessible.h"
#include "support.h"

namespace platform_test {
namespace {

using platform::AccessibleNode;
using platform::AccessibleRequest;
using platform::AccessibleRole;

enum : int16_t { kName = 401, kCode = 402, kMonth = 403, kOff = 404 };

std::vector<Seen> commands;

std::size_t clicks() {
  return static_cast<std::size_t>(
      std::count_if(commands.begin(), commands.end(), [](const Seen& c) { return HIWORD(c.lParam) == BN_CLICKED; }));
}

AccessibleRequest request(AccessibleRequest::Kind kind, HWND target, int from = 0, int to = 0, std::string text = "",
                          double value = 0) {
  return {kind, target, from, to, std::move(text), value};
}

BOOL CALLBACK record(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) commands.push_back({msg, wParam, lParam});
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

DialogTemplate form() {
  constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
  constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP;
  return {"", "Form", "", 8, 0, 0, 180, 80, WS_POPUP | WS_CAPTION,
          {
              {kName, "EDIT", "", 60, 4, 60, 12, kEdit},
              {-1, "STATIC", "&Name:", 20, 5, 30, 8, kLabel},
              {-1, "STATIC", "Far:", 2, 21, 15, 8, kLabel},
              {-1, "STATIC", "Near:", 20, 21, 30, 8, kLabel},
              {kCode, "EDIT", "", 60, 20, 60, 12, kEdit},
              {-1, "STATIC", "after", 130, 21, 30, 8, kLabel},  // right of the field: not its label
              {-1, "STATIC", "Month:", 2, 37, 30, 8, kLabel},
              {kMonth, "LISTBOX", "", 40, 37, 21, 15, WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
              {IDOK, "BUTTON", "&Go", 10, 60, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {kOff, "BUTTON", "&Off", 60, 60, 40, 14, WS_VISIBLE | WS_TABSTOP | WS_DISABLED},
          }};
}

class Accessible : public PlatformTest {
 protected:
  void restart() override {
    PlatformTest::restart();
    commands.clear();
    ResourceTable r;
    r.addDialog("F", form());
    dlg = CreateDialog(start(std::move(r)), "F", 0, record);
    ShowWindow(dlg, SW_SHOWNORMAL);
    for (const char* item : {"12", "11", "10"}) SendDlgItemMessage(dlg, kMonth, LB_ADDSTRING, 0, item);
    SendDlgItemMessage(dlg, kMonth, LB_SETTOPINDEX, 1, 0L);
  }
  void play() {
    screen.then([] { PostQuitMessage(0); });
    runLoop(dlg);
  }
  static const AccessibleNode& node(const platform::AccessibleTree& t, HWND h) {
    const auto it = std::find_if(t.nodes.begin(), t.nodes.end(), [&](const AccessibleNode& n) { return n.handle == h; });
    if (it == t.nodes.end()) throw std::runtime_error("no node for the window");
    return *it;
  }
  HWND item(int id) const { return GetDlgItem(dlg, id); }
  std::string text(int id) const {
    char buf[64] = {};
    GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
  }
  HWND dlg = 0;
};

TEST_F(Accessible, TreeHasRolesNamesFromLabelsStatesAndValues) {
  const platform::AccessibleTree t = platform::accessibleTree();
  ASSERT_FALSE(t.nodes.empty());
  EXPECT_EQ(t.nodes[0].handle, dlg);
  EXPECT_EQ(t.nodes[0].role, AccessibleRole::Dialog);
  EXPECT_EQ(t.nodes[0].name, "Form");
  EXPECT_TRUE(t.nodes[0].active);

  // The nearest text to the left on the field's row names it, its '&' taken out.
  const AccessibleNode& name = node(t, item(kName));
  EXPECT_EQ(name.role, AccessibleRole::Edit);
  EXPECT_EQ(name.name, "Name:");
  EXPECT_EQ(node(t, name.labelledBy).labelFor, item(kName));
  EXPECT_EQ(node(t, name.labelledBy).text, "Name:");
  EXPECT_EQ(node(t, item(kCode)).name, "Near:");
  EXPECT_TRUE(name.focusable);
  EXPECT_TRUE(name.focused);  // the first tab stop

  const AccessibleNode& month = node(t, item(kMonth));
  EXPECT_EQ(month.role, AccessibleRole::SpinButton);
  EXPECT_EQ(month.name, "Month:");
  EXPECT_EQ(month.value, 11);
  EXPECT_EQ(month.valueText, "11");
  EXPECT_EQ(month.minimum, 10);
  EXPECT_EQ(month.maximum, 12);

  const AccessibleNode& go = node(t, item(IDOK));
  EXPECT_EQ(go.role, AccessibleRole::PushButton);
  EXPECT_EQ(go.name, "Go");
  EXPECT_EQ(go.shortcut, "Alt+G");
  EXPECT_TRUE(go.isDefault);
  EXPECT_FALSE(go.focused);
  const AccessibleNode& off = node(t, item(kOff));
  EXPECT_FALSE(off.enabled);
  EXPECT_FALSE(off.isDefault);
}

TEST_F(Accessible, MessageBoxIsAnAlertWithItsText) {
  screen.interactWithMessageBoxes();
  platform::AccessibleTree shown;
  screen.then([&] { shown = platform::accessibleTree(); })
      .ask(request(AccessibleRequest::Kind::Press, item(IDOK)))  // the dialog waits for the box: refused
      .press("Enter");
  MessageBox(dlg, "Invalid date", "Error", MB_ICONEXCLAMATION);
  const auto alert = std::find_if(shown.nodes.begin(), shown.nodes.end(),
                                  [](const AccessibleNode& n) { return n.role == AccessibleRole::Alert; });
  ASSERT_NE(alert, shown.nodes.end());
  EXPECT_EQ(alert->name, "Error");
  EXPECT_EQ(alert->description, "Invalid date");
  EXPECT_TRUE(alert->active && alert->modal);
  EXPECT_FALSE(node(shown, dlg).enabled);
  const bool okFocused = std::any_of(shown.nodes.begin(), shown.nodes.end(), [&](const AccessibleNode& n) {
    return n.parent == alert->handle && n.role == AccessibleRole::PushButton && n.name == "OK" && n.focused;
  });
  EXPECT_TRUE(okFocused);
  EXPECT_EQ(clicks(), 0u);
  EXPECT_EQ(screen.bells(), 1);
}

TEST_F(Accessible, RequestsActAsTheUserWouldAndNotWhereTheUserCouldNot) {
  struct Case {
    const char* what;
    AccessibleRequest request;
    const char* before;     // the Name field's text first
    const char* nameAfter;  // and after
    int monthTop;           // the spinner's top index after
    std::size_t commands;   // WM_COMMAND BN_CLICKED seen from the buttons
    int bells;
  };
  const HWND name = item(kName);
  const Case cases[] = {
      {"press", request(AccessibleRequest::Kind::Press, item(IDOK)), "", "", 1, 1, 0},
      {"press a disabled button", request(AccessibleRequest::Kind::Press, item(kOff)), "", "", 1, 0, 1},
      {"replace all", request(AccessibleRequest::Kind::ReplaceText, name, 0, -1, "1930"), "abc", "1930", 1, 0, 0},
      {"replace inside", request(AccessibleRequest::Kind::ReplaceText, name, 1, 3, "X"), "abcd", "aXd", 1, 0, 0},
      {"delete", request(AccessibleRequest::Kind::ReplaceText, name, 0, 2, ""), "abcd", "cd", 1, 0, 0},
      {"typed: printable ASCII only", request(AccessibleRequest::Kind::ReplaceText, name, 0, -1, "a\xE2\x82\xAC\tb"), "", "ab", 1, 0, 0},
      {"typed: up to the limit", request(AccessibleRequest::Kind::ReplaceText, name, 0, -1, "123456"), "", "1234", 1, 0, 1},
      {"set a value", request(AccessibleRequest::Kind::SetValue, item(kMonth), 0, 0, "", 10), "", "", 2, 0, 0},
      {"set a value no item has", request(AccessibleRequest::Kind::SetValue, item(kMonth), 0, 0, "", 7), "", "", 1, 0, 1},
  };
  for (const Case& c : cases) {
    restart();
    SetDlgItemText(dlg, kName, c.before);
    SendDlgItemMessage(dlg, kName, EM_LIMITTEXT, 4, 0L);
    commands.clear();
    screen.ask(c.request);
    play();
    EXPECT_EQ(text(kName), c.nameAfter) << c.what;
    EXPECT_EQ(SendDlgItemMessage(dlg, kMonth, LB_GETTOPINDEX, 0, 0L), c.monthTop) << c.what;
    EXPECT_EQ(clicks(), c.commands) << c.what;
    EXPECT_EQ(screen.bells(), c.bells) << c.what;
  }
}

TEST_F(Accessible, FocusRequestMovesTheFocusToAFieldNotToALabel) {
  const platform::AccessibleTree t = platform::accessibleTree();
  screen.ask(request(AccessibleRequest::Kind::Focus, item(kCode))).then([&] { EXPECT_EQ(GetFocus(), item(kCode)); });
  screen.ask(request(AccessibleRequest::Kind::Focus, node(t, item(kName)).labelledBy));
  play();
  EXPECT_EQ(GetFocus(), item(kCode));
}

}  // namespace
}  // namespace platform_test
