// SPDX-License-Identifier: MIT
// Internal: the window table, classes, queue and the rest of the layer's state.
// Not for programs; included by the layer's own .cpp files only.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/windowing/accessible.h"
#include "platform/windowing/platform.h"
#include "platform/windowing/resources.h"
#include "platform/windowing/screen.h"
#include "platform/windowing/painter.h"
#include "platform/windowing/windows.h"

namespace platform::detail {

// What a control paints with.
struct PaintContext {
  Painter& painter;
  Rect rect;     // the control, in screen device units
  bool focused;  // has the focus in the active window (draws the caret, if any)
};
using PaintFn = void (*)(HWND, PaintContext&);

struct WindowClass {
  std::string name;
  WNDPROC proc = nullptr;
  PaintFn paint = nullptr;
  bool transparent = false;  // clicks fall through (statics, panels)
  bool doubleClicks = false; // CS_DBLCLKS: a second press soon after, near the first, is WM_LBUTTONDBLCLK
  bool (*framed)(DWORD style) = nullptr;  // laid out by the frame rule (panels, group boxes)
  bool dialog = false;       // a dialog class: DefDlgProc semantics, a frame
  std::string library;       // the library that registered it ("" built in)
};

// Per-control state; each control kind derives its own.
struct ControlData {
  virtual ~ControlData() = default;
};

struct Window {
  HWND handle = 0;
  std::shared_ptr<const WindowClass> cls;
  HINSTANCE instance = 0;
  HWND parent = 0;  // children: the dialog
  HWND owner = 0;   // top-level: the owner
  int id = -1;
  DWORD style = 0;
  std::string text;
  Rect rect;        // top-level: outer rect on the screen (as asked); child: relative to the client area
  Rect duRect;      // the template's rect in dialog units
  bool visible = false;
  bool destroying = false;
  std::vector<HWND> children;  // template order
  std::unique_ptr<ControlData> data;

  // Dialogs.
  DLGPROC dlgProc = nullptr;
  HWND focusChild = 0;  // the focus while this window is (or when it becomes) active
  int defId = 0;
  LPARAM user = 0;  // what the dialog's procedure keeps with it
  bool ended = false;
  int result = 0;
  std::string templateName;
  std::vector<HWND> disabledForModal;  // windows this modal dialog disabled, enabled again when it ends
};

// The system menu while it is open: drawn in front of every window.
struct OpenMenu {
  HWND owner = 0;
  Rect rect;
  std::vector<MenuItem> items;
  int itemHeight = 1;
  int selected = -1;
};

struct Library {
  std::string name;  // normalised: "BWCC.DLL"
  HINSTANCE handle = 0;
  int loads = 0;
  void (*onLoad)() = nullptr;
  void (*onFree)() = nullptr;
};

struct Instance {
  std::string module;
  ResourceTable resources;
};

struct Timer {
  HWND window = 0;
  UINT id = 0;
  int interval = 0;  // milliseconds
  int64_t due = 0;   // on the screen's clock
};

// A procedure instance's slot: the procedure it forwards to while live.
struct ProcSlot {
  DLGPROC target = nullptr;
  bool live = false;
};
inline constexpr int kProcInstances = 64;
// Windows' default double-click time: two presses within it are one double click.
inline constexpr int64_t kDoubleClickMs = 500;

// The screen until one is attached: it draws nothing and has no input.
Screen& headlessScreen();

// Every global of the layer: a reset is a fresh State.
struct State {
  bool ready = false;  // the built-in classes and the libraries are registered

  std::map<HWND, std::unique_ptr<Window>> windows;
  HWND nextHandle = 0x0100;
  std::vector<HWND> zorder;  // top-level windows, front first
  HWND active = 0;

  std::map<std::string, std::shared_ptr<const WindowClass>> classes;  // by upper-case name
  std::vector<Library> libraries;
  std::map<HINSTANCE, Instance> instances;
  HINSTANCE nextInstance = 0x0040;

  std::array<ProcSlot, kProcInstances> procSlots;

  std::deque<MSG> queue;
  std::vector<const void*> mapped;  // pointers in messages, by token (MapLS)
  bool quitPosted = false;
  int quitCode = 0;
  int endsSeen = 0;
  std::vector<HWND> modalStack;  // dialogs whose modal loop runs, innermost last

  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool screenFocused = true;  // the desktop gives the screen the keyboard
  struct Press {
    int64_t at = -1000000;  // on the screen's clock
    int x = 0;
    int y = 0;
    bool doubled = false;   // was the second of a double click
  } lastPress;
  std::optional<OpenMenu> menu;

  HWND capture = 0;  // gets the mouse (SetCapture)
  std::vector<Timer> timers;

  Screen* attached = nullptr;  // nullptr: the headless screen
  Screen& screen() { return attached != nullptr ? *attached : headlessScreen(); }
};

State& state();

// Window table.
Window* find(HWND h);
Window& get(HWND h);  // throws std::logic_error for a dead handle
HWND topLevelOf(HWND h);
bool isChildOf(HWND parent, HWND child);
HWND successor(HWND leaving);  // the window to activate when `leaving` goes
HWND createWindow(const std::shared_ptr<const WindowClass>& cls, HINSTANCE instance, HWND parent,
                  HWND owner, int id, DWORD style, const std::string& text, Rect rect, Rect duRect);
void setActive(HWND h);
void setFocusChild(Window& top, HWND child);  // the focus `top` has (or will have when active)
LRESULT notifyParent(HWND control, WORD code);  // WM_COMMAND to the parent
void beep();

// Geometry, in the screen's device units.
Rect placedRect(const Window& top);   // a top-level window's outer rect, kept on the screen
Rect clientRect(const Window& top);   // inside the frame
Rect screenRect(const Window& w);     // any window

// The low four bits of a control's style name its kind (BS_*, SS_*, BSS_*).
inline constexpr DWORD kButtonTypeMask = 0x0F;
inline constexpr DWORD kStaticTypeMask = 0x0F;

// Classes.
std::shared_ptr<const WindowClass> findClass(const std::string& name);
void registerClass(WindowClass cls);
void unregisterLibraryClasses(const std::string& library);
void registerBuiltinClasses();  // BUTTON, EDIT, LISTBOX, STATIC, the standard dialog class
void registerLibraries();       // the libraries LoadLibrary knows

// Dialogs.
HWND createDialogFromTemplate(HINSTANCE instance, const DialogTemplate& tpl, const std::string& name,
                              HWND owner, DLGPROC proc, LPARAM param);
int runModal(HWND dialog, const std::vector<HWND>& disable);
void setDialogFocus(HWND control);  // focus a control, selecting an edit's whole text
// The default look (BM_SETSTYLE BS_DEFPUSHBUTTON) on the dialog's focused push
// button, else on its default button; every other push button plain.
void showDefaultButton(HWND dialog);
const char* standardDialogClass();
LRESULT dialogWindowProc(HWND h, UINT m, WPARAM w, LPARAM l);  // the procedure of dialog classes

// Reads one input event from the screen and queues what it means (GetMessage).
void pumpInput();
// Does what an assistive technology asks (accessible.cpp).
void performAccessible(const AccessibleRequest& request);

// Runs the system menu of top-level window `top` until an item is chosen (its
// WM_SYSCOMMAND is posted) or it is dismissed; opened by the keyboard, the
// first item starts selected.
void trackSystemMenu(HWND top, bool byKeyboard);

// Text helpers.
std::string upper(std::string s);
std::string ansiToUtf8(std::string_view ansi);  // 8-bit program text (Latin-1) to UTF-8; controls become '?'
std::vector<std::string> wrapText(std::string_view text, int width, bool wordWrap, const DeviceUnits& units);
char mnemonicOf(const std::string& text);  // the upper-case '&' character, or 0
void copyText(const std::string& text, LPSTR out, int size);

// The system's own instance (message boxes); an instance's icon by name.
HINSTANCE systemInstance();
const IconResource* findIcon(HINSTANCE instance, const std::string& name);

}  // namespace platform::detail
