// SPDX-License-Identifier: MIT
// The dialog manager on a tiny dialog of the test's own: creation, focus and the
// dialog keyboard interface, the modal loop, running dry.
#include "support.h"

#include <functional>

#include "platform/windowing/state.h"

namespace platform_test {
namespace {

enum : int16_t { kApply = 203, kEdit = 201, kList = 202, kEdit2 = 204 };

// A dialog procedure is a plain function and cannot capture a test's variables, so the messages
// are kept here. restart() empties the list, and tests clear it again to drop what creation sent.
std::vector<Seen> seen;
// The answer to WM_INITDIALOG: TRUE lets the dialog manager set the focus, FALSE leaves it alone.
BOOL initResult = TRUE;

BOOL CALLBACK recordingProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Recording comes before any answer, so even the message that ends a dialog is kept.
  seen.push_back({msg, wParam, lParam});
  if (msg == WM_INITDIALOG) return initResult;
  // OK and Cancel end the dialog only if the command names a sending control, carries notification
  // code 0 and the dialog has an owner. The dialogs of open() have none, so they stay up and let a
  // test look at them after the command.
  if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL) && HIWORD(static_cast<DWORD>(lParam)) == 0 &&
      LOWORD(static_cast<DWORD>(lParam)) != 0 && GetParent(h) != 0) {
    EndDialog(h, wParam);
    return TRUE;
  }
  return FALSE;
}

// The pointer leads into the list of messages, so it holds only until the next message is recorded
// or the list is cleared; null means the message never came.
const Seen* first(UINT msg) {
  for (const Seen& s : seen) {
    if (s.msg == msg) return &s;
  }
  return nullptr;
}

// This takes in notifications too, such as those an edit field sends, and not just button presses.
std::vector<int> commands() {
  std::vector<int> ids;
  for (const Seen& s : seen) {
    if (s.msg == WM_COMMAND) ids.push_back(s.wParam);
  }
  return ids;
}

// The order here, not the position on the screen, is the Tab order, and "&Name:" hands its
// mnemonic to the edit behind it. The list has no tab stop. The first WS_GROUP opens the group of
// three buttons, the second ends it. The class name lets the same layout stand for a plain dialog
// or for one that needs the library.
DialogTemplate testDialog(std::string cls = "") {
  return {std::move(cls), "Test", "", 8, 10, 10, 150, 80, WS_POPUP | WS_CAPTION | WS_SYSMENU,
          {
              {IDOK, "BUTTON", "OK", 10, 60, 40, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "BUTTON", "Cancel", 55, 60, 40, 12, WS_VISIBLE | WS_TABSTOP},
              {kApply, "BUTTON", "&Apply", 100, 60, 40, 12, WS_VISIBLE | WS_TABSTOP},
              {-1, "STATIC", "&Name:", 5, 8, 30, 8, WS_VISIBLE | WS_GROUP},
              {kEdit, "EDIT", "", 40, 6, 60, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
              {kList, "LISTBOX", "", 40, 24, 30, 15, WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
              {kEdit2, "EDIT", "", 40, 42, 60, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
          }};
}

class Dialogs : public PlatformTest {
 protected:
  void restart() override {
    PlatformTest::restart();
    seen.clear();
    initResult = TRUE;
    ResourceTable r;
    r.addDialog("TEST", testDialog());
    r.addDialog("LIBRARY", testDialog("BORDLG"));
    inst = start(std::move(r));
  }
  // The dialog has no owner, so recordingProc never ends it and a test destroys it or leaves it to
  // the next restart.
  HWND open() {
    const HWND h = CreateDialog(inst, "TEST", 0, recordingProc);
    ShowWindow(h, SW_SHOWNORMAL);
    return h;
  }
  // Runs the modeless loop of a program until the quit message.
  int loop(HWND dlg) { return runLoop(dlg); }
  HINSTANCE inst = 0;
};

TEST_F(Dialogs, InitialisationRunsHiddenAndFocusesTheFirstTabStop) {
  const HWND h = CreateDialog(inst, "TEST", 0, recordingProc);
  ASSERT_NE(h, 0);
  EXPECT_FALSE(IsWindowVisible(h));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().msg, WM_INITDIALOG);
  EXPECT_EQ(seen.front().wParam, GetDlgItem(h, IDOK));
  ShowWindow(h, SW_SHOWNORMAL);
  EXPECT_EQ(GetFocus(), GetDlgItem(h, IDOK));
  EXPECT_TRUE(IsWindowVisible(h));
}

TEST_F(Dialogs, AWindowShownWithoutActivationStillTakesKeysAndCloses) {
  for (int show : {SW_SHOWNOACTIVATE, SW_SHOWMINNOACTIVE, SW_HIDE}) {
    restart();
    const HWND h = CreateDialog(inst, "TEST", 0, recordingProc);
    ShowWindow(h, show);
    seen.clear();
    // Tab shows that keys arrive, Ctrl+C asks for a close, and the quit ends the loop because the
    // dialog itself ignores the close.
    screen.press("Tab").press("Ctrl+C").then([] { PostQuitMessage(0); });
    loop(h);
    // For a hidden window only the close is required, not the move from OK to Cancel.
    if (show != SW_HIDE) {
      EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL) << "show " << show;
    }
    ASSERT_NE(first(WM_SYSCOMMAND), nullptr) << "show " << show;
  }
}

TEST_F(Dialogs, InitialisationReturningZeroLeavesTheFocusAlone) {
  // This must be set after restart() has put TRUE back and before open() creates the dialog.
  initResult = FALSE;
  const HWND h = open();
  EXPECT_EQ(GetFocus(), h);
}

TEST_F(Dialogs, MissingTemplateOrClassMeansNoDialog) {
  EXPECT_EQ(CreateDialog(inst, "NONE", 0, recordingProc), 0);
  // The two calls report failure differently: 0 is no window, while DialogBox answers -1.
  EXPECT_EQ(DialogBox(inst, "NONE", 0, recordingProc), -1);
  EXPECT_EQ(CreateDialog(inst, "LIBRARY", 0, recordingProc), 0);  // BORDLG needs the library
  EXPECT_EQ(DialogBox(inst, "LIBRARY", 0, recordingProc), -1);
  EXPECT_TRUE(seen.empty()) << "the procedure of a dialog that was never made is never called";
  EXPECT_EQ(platform::windowCount(), 0);
}

TEST_F(Dialogs, KeyboardMovesTheFocus) {
  struct Case {
    int from;
    const char* key;
    int to;
  };
  // Tab follows the template and wraps, passing over the list, which F6 does reach. Arrows stay
  // inside the button group, so Right on Apply wraps to OK; an edit field keeps the arrow for
  // itself, and the focus does not move.
  const Case cases[] = {
      {IDOK, "Tab", IDCANCEL},       {IDCANCEL, "Tab", kApply},      {kApply, "Tab", kEdit},
      {kEdit, "Tab", kEdit2},        {kEdit2, "Tab", IDOK},          {IDOK, "Shift+Tab", kEdit2},
      {kEdit, "Shift+Tab", kApply},  {kEdit, "F6", kList},           {kList, "F6", kEdit2},
      {kList, "Shift+F6", kEdit},    {kList, "Tab", kEdit2},         {IDOK, "Right", IDCANCEL},
      {kApply, "Right", IDOK},       {IDOK, "Left", kApply},         {kEdit, "Right", kEdit},
      {IDOK, "Alt+N", kEdit},        {kEdit2, "Alt+N", kEdit},
  };
  for (const Case& c : cases) {
    restart();
    const HWND h = open();
    SetFocus(GetDlgItem(h, c.from));
    screen.press(c.key).end();
    EXPECT_EQ(loop(h), 0);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.to) << "from " << c.from << " with " << c.key;
    // The dialog procedure sees every move the dialog manager makes.
    if (std::string(c.key).rfind("Alt+", 0) != 0) {
      // A move is made by sending the dialog WM_NEXTDLGCTL, so that message must appear exactly
      // when the focus changed. The mnemonic cases are left out of this check.
      EXPECT_EQ(first(WM_NEXTDLGCTL) != nullptr, c.to != c.from) << "from " << c.from << " with " << c.key;
    }
  }
}

// A control of the test's own that claims Enter alone: the dialog manager asks
// it with the key and the message.
std::vector<Seen> claimerKeys;
LRESULT claimerProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETDLGCODE) {
    // lParam holds a token for the message in question, which MapSL turns back into a pointer. It
    // is null when the control is asked about its kind in general.
    const MSG* m = static_cast<const MSG*>(MapSL(lParam));
    const bool enter = m != nullptr && m->message == WM_KEYDOWN && m->wParam == VK_RETURN;
    EXPECT_TRUE(m == nullptr || m->message != WM_KEYDOWN || m->wParam == wParam) << "asked with the key";
    // Claiming the message sends Enter to this control; the 0 leaves other keys, Tab among them,
    // to the dialog manager.
    return enter ? DLGC_WANTMESSAGE : 0;
  }
  if (msg == WM_KEYDOWN) claimerKeys.push_back({msg, wParam, lParam});
  return DefWindowProc(h, msg, wParam, lParam);
}

TEST_F(Dialogs, AControlClaimsTheOneKeyItAsksFor) {
  platform::detail::WindowClass claimer;
  claimer.name = "CLAIMER";
  claimer.proc = claimerProc;
  // The class must be registered before the dialog is created, since a template naming an unknown
  // class yields no dialog.
  platform::detail::registerClass(claimer);
  DialogTemplate t = testDialog();
  // Added at the end, the control follows the last edit field in the Tab order, and Tab from it
  // wraps to OK.
  t.controls.push_back({205, "CLAIMER", "", 100, 6, 30, 12, WS_VISIBLE | WS_TABSTOP});
  ResourceTable r;
  r.addDialog("CLAIM", t);
  const HWND h = CreateDialog(start(std::move(r)), "CLAIM", 0, recordingProc);
  ShowWindow(h, SW_SHOWNORMAL);
  claimerKeys.clear();
  SetFocus(GetDlgItem(h, 205));
  // The checks run as a step of the script, after Enter and before Tab. A failing ASSERT leaves
  // only this function, so the loop still runs to its end.
  screen.press("Enter").then([&] {
    EXPECT_TRUE(commands().empty()) << "Enter went to the control, not to the default button";
    ASSERT_EQ(claimerKeys.size(), 1u);
    EXPECT_EQ(claimerKeys[0].wParam, VK_RETURN);
  });
  screen.press("Tab").end();
  EXPECT_EQ(loop(h), 0);
  EXPECT_NE(GetDlgCtrlID(GetFocus()), 205) << "Tab still moves on";
  // The count is still one because Tab was not passed on to the control.
  EXPECT_EQ(claimerKeys.size(), 1u);
}

TEST_F(Dialogs, EnterEscapeAndMnemonicsSendCommands) {
  struct Case {
    int focus;
    const char* keys;
    std::vector<int> commands;
  };
  const Case cases[] = {
      {kEdit, "Enter", {IDOK}},          // the default button
      {IDCANCEL, "Enter", {IDCANCEL}},   // a focused button takes Enter
      {kList, "Enter", {IDOK}},
      {kEdit, "Esc", {IDCANCEL}},
      {kEdit, "Alt+A", {kApply}},
      {IDOK, "A", {kApply}},             // a plain letter is a mnemonic where no one types
      {kEdit, "A", {}},                  // ...and a character where someone does
      {IDCANCEL, "Space", {IDCANCEL}},
  };
  for (const Case& c : cases) {
    restart();
    const HWND h = open();
    SetFocus(GetDlgItem(h, c.focus));
    // Creating the dialog and moving the focus send messages of their own, which must not count as
    // results of the key.
    seen.clear();
    screen.press(c.keys).then([] { PostQuitMessage(0); });
    loop(h);
    std::vector<int> got;
    // Edit fields and the list send notifications as WM_COMMAND as well; only the ids of the three
    // buttons are compared.
    for (int id : commands()) {
      if (id == IDOK || id == IDCANCEL || id == kApply) got.push_back(id);
    }
    EXPECT_EQ(got, c.commands) << "focus " << c.focus << ", keys " << c.keys;
  }
}

TEST_F(Dialogs, EscapeReportsCommandTwoWithTheCancelControl) {
  const HWND h = open();
  seen.clear();
  screen.press("Esc").then([] { PostQuitMessage(0); });
  loop(h);
  ASSERT_NE(first(WM_COMMAND), nullptr);
  const Seen& cmd = *first(WM_COMMAND);
  EXPECT_EQ(cmd.msg, WM_COMMAND);
  EXPECT_EQ(cmd.wParam, IDCANCEL);
  // The command names the Cancel button as its sender, although the focus was on OK and nobody
  // clicked.
  EXPECT_EQ(LOWORD(static_cast<DWORD>(cmd.lParam)), GetDlgItem(h, IDCANCEL));
}

TEST_F(Dialogs, ClickingAControlNotifiesItsDialog) {
  const HWND h = open();
  seen.clear();
  screen.click(kApply).then([] { PostQuitMessage(0); });
  loop(h);
  // Exactly one command is expected: pressing and releasing the mouse must not send two.
  ASSERT_EQ(commands(), (std::vector<int>{kApply}));
  EXPECT_EQ(GetFocus(), GetDlgItem(h, kApply));
}

// The default look is the button's own style, which the dialog manager keeps on
// the focused push button, else on the default id's: one button at a time.
TEST_F(Dialogs, DefaultButtonLookFollowsTheFocusAndTheDefaultId) {
  const HWND h = open();
  // Asks each button for its kind and collects those that call themselves the default. Collecting
  // them all, rather than stopping at the first, is what catches two defaults at once.
  auto defaultLooking = [&] {
    std::vector<int> ids;
    // The cast gives the list a single element type, which the loop needs to deduce it.
    for (int id : {IDOK, IDCANCEL, static_cast<int>(kApply)}) {
      if ((SendDlgItemMessage(h, id, WM_GETDLGCODE, 0, 0L) & DLGC_DEFPUSHBUTTON) != 0) ids.push_back(id);
    }
    return ids;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    int expected;
  };
  // The steps build on each other. The new default id shows at once because an edit has the focus;
  // later OK takes the look by being focused, and when it is destroyed the look falls back to
  // Apply.
  const Step steps[] = {
      {"an edit focused", [&] { SetFocus(GetDlgItem(h, kEdit)); }, IDOK},
      {"a button focused", [&] { SetFocus(GetDlgItem(h, IDCANCEL)); }, IDCANCEL},
      {"back to the edit", [&] { SetFocus(GetDlgItem(h, kEdit)); }, IDOK},
      {"a new default id", [&] { SendMessage(h, DM_SETDEFID, kApply, 0L); }, kApply},
      {"the other button focused", [&] { SetFocus(GetDlgItem(h, IDOK)); }, IDOK},
      {"the focused button destroyed", [&] { DestroyWindow(GetDlgItem(h, IDOK)); }, kApply},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(defaultLooking(), std::vector<int>{step.expected}) << step.what;
  }
  // ...and it is what is drawn.
  platform::redraw();
  auto boldAt = [&](const char* text) {
    const int row = rowOf(screen, text);
    // The offset found is in bytes and serves as a column, which holds as long as the text before
    // it has one byte per cell. The text must be on the screen, since -1 would not be a usable
    // row.
    const std::size_t col = screen.frame()[static_cast<std::size_t>(row)].find(text);
    return (screen.canvas().at(static_cast<int>(col), row).style.attr & platform::kBold) != 0;
  };
  EXPECT_TRUE(boldAt("Apply"));
  EXPECT_FALSE(boldAt("Cancel"));
}

TEST_F(Dialogs, ModalLoopReturnsTheResultAndDisablesTheOwner) {
  const HWND owner = open();
  bool ownerDisabledInside = false;
  // The first step runs inside the modal loop, the only time the owner is disabled; Enter then
  // presses the default button and ends the loop.
  screen.then([&] { ownerDisabledInside = !IsWindowEnabled(owner); }).press("Enter");
  EXPECT_EQ(DialogBox(inst, "TEST", owner, recordingProc), IDOK);
  EXPECT_TRUE(ownerDisabledInside);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  // What remains is the owner and its seven controls; the modal dialog has taken its own along.
  EXPECT_EQ(platform::windowCount(), 1 + 7);
}

TEST_F(Dialogs, RunningDryInsideAModalLoopFailsClearly) {
  const HWND owner = open();
  try {
    DialogBox(inst, "TEST", owner, recordingProc);
    // Without input a modal loop has no way to end, so an exception is expected here instead of a
    // return value. Its text must name the dialog that was waiting.
    FAIL() << "DialogBox returned on a script that ran dry";
  } catch (const platform::InputExhausted& e) {
    EXPECT_NE(std::string(e.what()).find("dialog \"TEST\" (caption \"Test\")"), std::string::npos) << e.what();
  }
}

TEST_F(Dialogs, RunningDryAtTheTopLevelClosesThenQuits) {
  const HWND h = open();
  seen.clear();
  EXPECT_EQ(loop(h), 0);  // the dialog ignores the close; the second dry read quits with 0
  bool closeSeen = false;
  for (const Seen& s : seen) closeSeen |= s.msg == WM_SYSCOMMAND && (s.wParam & 0xFFF0) == SC_CLOSE;
  EXPECT_TRUE(closeSeen);
}

TEST_F(Dialogs, CloseRequestsReachTheDialogAsSystemCommands) {
  // The box opens the system menu (SC_MOUSEMENU) before a second click closes.
  for (const char* how : {"Alt+F4", "Ctrl+C", "double click on [-]", "Alt+Space C"}) {
    restart();
    const HWND h = open();
    seen.clear();
    if (std::string(how) == "double click on [-]") {
      platform::redraw();
      const int row = rowOf(screen, "[-]");
      // The mark is three cells wide, and the added 1 aims at its middle.
      const int x = static_cast<int>(screen.frame()[static_cast<std::size_t>(row)].find("[-]")) + 1;
      screen.clickCell(x, row).clickCell(x, row);
    } else if (std::string(how) == "Alt+Space C") {
      // Alt+Space opens the system menu and C picks its close entry.
      screen.press("Alt+Space").press("C");
    } else {
      screen.press(how);
    }
    screen.then([] { PostQuitMessage(0); });
    loop(h);
    const Seen* close = nullptr;
    for (const Seen& s : seen) {
      // Opening the menu sends a system command too, so the search goes by the masked code and not
      // by the first WM_SYSCOMMAND.
      if (close == nullptr && s.msg == WM_SYSCOMMAND && (s.wParam & 0xFFF0) == SC_CLOSE) close = &s;
    }
    EXPECT_NE(close, nullptr) << how;
  }
}

TEST_F(Dialogs, QuitMessageCarriesTheExitCode) {
  PostQuitMessage(3);
  MSG msg;
  // FALSE is what ends a program's loop, but the message is filled in all the same, and the exit
  // code is read from it.
  EXPECT_EQ(GetMessage(&msg, 0, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3);
}

TEST_F(Dialogs, DestroyWindowTellsTheDialogAndRemovesItsControls) {
  const HWND h = open();
  seen.clear();
  EXPECT_TRUE(DestroyWindow(h));
  EXPECT_NE(first(WM_DESTROY), nullptr);
  EXPECT_FALSE(IsWindow(h));
  // The count covers controls as well, so zero means that all seven went with the dialog.
  EXPECT_EQ(platform::windowCount(), 0);
  EXPECT_EQ(GetActiveWindow(), 0);
}

TEST_F(Dialogs, ControlLibraryProvidesItsClassesWhileLoaded) {
  EXPECT_EQ(CreateDialog(inst, "LIBRARY", 0, recordingProc), 0);
  const HINSTANCE lib = LoadLibrary("bwcc.dll");
  // Values up to 32 are error codes, not handles.
  ASSERT_GT(lib, 32);
  EXPECT_EQ(LoadLibrary("BWCC"), lib);  // the same library, loaded twice
  EXPECT_EQ(platform::libraryLoadCount("bwcc.dll"), 2);
  EXPECT_NE(CreateDialog(inst, "LIBRARY", 0, recordingProc), 0);
  // Two loads need two frees. After the first the count is one and the classes still work; after
  // the second a new dialog fails again.
  FreeLibrary(lib);
  EXPECT_NE(CreateDialog(inst, "LIBRARY", 0, recordingProc), 0);
  FreeLibrary(lib);
  EXPECT_EQ(platform::libraryLoadCount("bwcc.dll"), 0);
  EXPECT_EQ(CreateDialog(inst, "LIBRARY", 0, recordingProc), 0);
}

TEST_F(Dialogs, RefusedInputRingsTheBell) {
  const HWND owner = open();  // frame at (3, 1); the modal box covers it from (7, 3)
  // Ten units make three cells across and one row down. The box is placed by that much from the
  // owner's inner corner at (4, 2), so a click on the corner itself hits the disabled owner. Enter
  // then ends the box.
  screen.clickCell(4, 2).press("Enter");
  EXPECT_EQ(DialogBox(inst, "TEST", owner, recordingProc), IDOK);
  EXPECT_EQ(screen.bells(), 1) << "the click on the disabled owner";
}

TEST_F(Dialogs, LibraryLoadCanBeMadeToFail) {
  platform::setLibraryLoadFails("bwcc.dll");
  EXPECT_LE(LoadLibrary("bwcc.dll"), 32);
  EXPECT_LE(LoadLibrary("nosuch.dll"), 32);
  // Taking the failure back makes the next load succeed, so the refusal left nothing behind.
  platform::setLibraryLoadFails("bwcc.dll", false);
  EXPECT_GT(LoadLibrary("bwcc.dll"), 32);
}

TEST_F(Dialogs, ProcedureInstancesAreCallableUntilFreed) {
  const FARPROC p = MakeProcInstance(reinterpret_cast<FARPROC>(recordingProc), inst);
  ASSERT_NE(p, nullptr);
  // The instance has an address of its own and passes calls on to the procedure, as the recorded
  // WM_INITDIALOG shows.
  EXPECT_NE(p, reinterpret_cast<FARPROC>(recordingProc));
  EXPECT_EQ(platform::liveProcInstances(), 1);
  const HWND h = CreateDialog(inst, "TEST", 0, reinterpret_cast<DLGPROC>(p));
  ASSERT_NE(h, 0);
  EXPECT_EQ(seen.front().msg, WM_INITDIALOG);
  // The dialog goes first: its messages still run through the instance, which must not be freed
  // under it.
  DestroyWindow(h);
  FreeProcInstance(p);
  EXPECT_EQ(platform::liveProcInstances(), 0);
  // A call through the freed instance throws instead of reaching the procedure.
  EXPECT_THROW(reinterpret_cast<DLGPROC>(p)(0, WM_NULL, 0, 0), std::logic_error);
}

// A dialog procedure that raises two boxes of its own on Apply.
HWND boxOwner = 0;
BOOL CALLBACK boxingProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && wParam == kApply) {
    boxOwner = h;
    // The call returns before the second box is raised, which fixes their order.
    MessageBox(h, "first", "Box", MB_ICONEXCLAMATION);
    MessageBox(h, "second", "Box", MB_OK);
    return TRUE;
  }
  // OK still ends the dialog, by way of the recording procedure.
  return recordingProc(h, msg, wParam, lParam);
}

TEST_F(Dialogs, MessageBoxesInsideAModalDialogAreRecordedInOrder) {
  const HWND owner = open();
  // The script has one key and one click for two boxes and a dialog, so the boxes are recorded and
  // answered without a step of their own.
  screen.press("Alt+A").click(IDOK);
  EXPECT_EQ(DialogBox(inst, "TEST", owner, boxingProc), IDOK);
  const auto& boxes = screen.messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].owner, boxOwner);
  // The boxes belong to the modal dialog that raised them, not to the window behind it.
  EXPECT_NE(boxOwner, owner);
  EXPECT_EQ(boxes[0].text, "first");
  EXPECT_EQ(boxes[0].style, MB_ICONEXCLAMATION);
  EXPECT_EQ(boxes[1].text, "second");
  EXPECT_EQ(boxes[1].caption, "Box");
  EXPECT_EQ(boxes[1].style, MB_OK);
}

// The whole drawing of a small dialog: frame, caption with its close mark,
// buttons (the default one marked), an edit field and a label.
TEST_F(Dialogs, SmallDialogDrawsAsText) {
  ResourceTable r;
  r.addDialog("SMALL", {"", "Small", "", 8, 3, 8, 66, 40, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        {
                            {IDOK, "BUTTON", "&OK", 3, 24, 27, 12, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
                            {IDCANCEL, "BUTTON", "Cancel", 36, 24, 27, 12, WS_VISIBLE | WS_TABSTOP},
                            {-1, "STATIC", "Name:", 3, 8, 18, 8, WS_VISIBLE},
                            {kEdit, "EDIT", "", 24, 8, 36, 8, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
                        }});
  const HWND h = CreateDialog(start(std::move(r)), "SMALL", 0, recordingProc);
  ShowWindow(h, SW_SHOWNORMAL);
  SetDlgItemText(h, kEdit, "abc");
  platform::redraw();
  const std::vector<std::string> rows = screen.frame();
  ASSERT_GE(rows.size(), 8u);
  std::vector<std::string> drawn;
  // The position of 3 by 8 units is column 1, row 1. The inside of 66 by 40 units is 22 cells by 5
  // rows, and the frame makes it 24 by 7. Hence rows 1 to 7, and 25 columns with the blank in
  // front.
  for (std::size_t i = 1; i < 8; ++i) drawn.push_back(rows[i].substr(0, 25));
  const std::vector<std::string> expected = {
      " +[-]==== Small ========+",
      " |                      |",
      " | Name:  [abc       ]  |",
      " |                      |",
      " | [  OK   ]  [Cancel ] |",
      " |                      |",
      " +----------------------+",
  };
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(rows[0].find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(rows[1].find_first_not_of(' ', 25), std::string::npos) << "nothing beside the dialog";
}

TEST_F(Dialogs, ResetForgetsEverything) {
  // One of each kind of state is left behind: a loaded library, a procedure instance, a dialog, a
  // pending quit and a pointer token.
  LoadLibrary("bwcc.dll");
  MakeProcInstance(reinterpret_cast<FARPROC>(recordingProc), inst);
  open();
  PostQuitMessage(0);
  const char text[] = "kept";
  const LPARAM token = MapLS(text);
  platform::reset();
  EXPECT_EQ(MapSL(token), nullptr) << "a pointer token outlived the reset";
  EXPECT_NE(&platform::screen(), &screen) << "the scripted screen is still attached";
  EXPECT_EQ(platform::windowCount(), 0);
  EXPECT_EQ(platform::liveProcInstances(), 0);
  EXPECT_EQ(platform::libraryLoadCount("bwcc.dll"), 0);
  EXPECT_EQ(platform::instanceResources(inst), nullptr);
  MSG msg;
  // The quit posted before the reset must be gone too, or the next program would end at its first
  // message.
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

}  // namespace
}  // namespace platform_test
