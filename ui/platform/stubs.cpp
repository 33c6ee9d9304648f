// Temporary stubs so that programs can build against the API while the layer is
// being written. Every function does nothing and reports failure.
#include "ui/platform/platform.h"
#include "ui/platform/scripted_screen.h"
#include "ui/platform/terminal_screen.h"
#include "ui/platform/theme.h"

// Lets callers link and run with no window, message queue or resource store behind the calls. The
// results are fixed, so setters have no effect on getters. A program that starts as the shell's
// WINMAIN does sees LoadLibrary fail, then CreateDialog return 0; both message boxes return at
// once and it exits with 1 before its message loop. The screen classes take the same approach:
// they accept scripts and frames, drop them, and hand back default events.
FARPROC MakeProcInstance(FARPROC p, HINSTANCE) { return p; }
void FreeProcInstance(FARPROC) {}
// By the Windows convention a value of 32 or less is a failed load. With 2 the shell warns and
// later skips FreeLibrary.
HINSTANCE LoadLibrary(LPCSTR) { return 2; }
void FreeLibrary(HINSTANCE) {}
HWND CreateDialog(HINSTANCE, LPCSTR, HWND, DLGPROC) { return 0; }
HWND CreateDialogParam(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) { return 0; }
// Failure is -1 here rather than 0, because 0 is a result that a dialog could itself pass to
// EndDialog.
int DialogBox(HINSTANCE, LPCSTR, HWND, DLGPROC) { return -1; }
int DialogBoxParam(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) { return -1; }
void EndDialog(HWND, int) {}
LRESULT DefDlgProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
BOOL ShowWindow(HWND, int) { return 0; }
void UpdateWindow(HWND) {}
BOOL DestroyWindow(HWND) { return 0; }
BOOL IsWindow(HWND) { return 0; }
BOOL IsWindowVisible(HWND) { return 0; }
BOOL EnableWindow(HWND, BOOL) { return 0; }
BOOL IsWindowEnabled(HWND) { return 0; }
HWND GetParent(HWND) { return 0; }
HWND GetActiveWindow() { return 0; }
HWND SetFocus(HWND) { return 0; }
HWND GetFocus() { return 0; }
int GetKeyState(int) { return 0; }
// Leaves a terminated empty text, so a caller that ignores the returned length can still read the
// buffer. With n at 0 or below, the buffer is not touched.
int GetWindowText(HWND, LPSTR s, int n) { if (n > 0) s[0] = 0; return 0; }
void SetWindowText(HWND, LPCSTR) {}
int GetWindowTextLength(HWND) { return 0; }
HWND GetDlgItem(HWND, int) { return 0; }
int GetDlgCtrlID(HWND) { return 0; }
int GetDlgItemText(HWND, int, LPSTR s, int n) { if (n > 0) s[0] = 0; return 0; }
void SetDlgItemText(HWND, int, LPCSTR) {}
HWND GetNextDlgTabItem(HWND, HWND, BOOL) { return 0; }
HWND GetNextDlgGroupItem(HWND, HWND, BOOL) { return 0; }
// Returning 0 ends a while (GetMessage(...)) loop at its first test. The message is zeroed first,
// so a caller that returns msg.wParam as its exit code reports 0.
BOOL GetMessage(LPMSG m, HWND, UINT, UINT) { *m = MSG{}; m->message = WM_QUIT; return 0; }
// The message is left unwritten, so its contents mean nothing after this call.
BOOL PeekMessage(LPMSG, HWND, UINT, UINT, UINT) { return 0; }
BOOL TranslateMessage(const MSG*) { return 0; }
LONG DispatchMessage(const MSG*) { return 0; }
BOOL IsDialogMessage(HWND, LPMSG) { return 0; }
void PostQuitMessage(int) {}
BOOL PostMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT SendMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT SendDlgItemMessage(HWND, int, UINT, WPARAM, LPARAM) { return 0; }
// Answers as though OK had been pressed, so callers carry on without waiting.
int MessageBox(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }
LPARAM MapLS(const void*) { return 0; }
void UnMapLS(LPARAM) {}
void* MapSL(LPARAM) { return nullptr; }

void ResourceTable::addDialog(const std::string&, DialogTemplate) {}
void ResourceTable::addIcon(const std::string&, IconResource) {}
void ResourceTable::remove(const std::string&) {}
// Null even for a name just given to addDialog, which discards its template.
const DialogTemplate* ResourceTable::findDialog(const std::string&) const { return nullptr; }
const IconResource* ResourceTable::findIcon(const std::string&) const { return nullptr; }

namespace platform {
void attachScreen(Screen*) {}
// 33 is the lowest value above the 32 that marks a failed handle, so the instance passes as valid
// although its table is dropped.
HINSTANCE createInstance(ResourceTable, const std::string&) { return 33; }
ResourceTable* instanceResources(HINSTANCE) { return nullptr; }
void reset() {}
void redraw() {}
void setLibraryLoadFails(const std::string&, bool) {}
int libraryLoadCount(const std::string&) { return 0; }
int liveProcInstances() { return 0; }
int windowCount() { return 0; }
// Stays -1 even after PostQuitMessage, which records nothing.
int lastQuitCode() { return -1; }

// Sets up real storage: w * h cells and a clip that covers them all, so 80 by 24 gives 1920. The
// product is formed as an int before the cast, so it must be non-negative and fit one.
Canvas::Canvas(int w, int h) : width_(w), height_(h), clip_{0, 0, w, h}, cells_(static_cast<size_t>(w * h)) {}
std::string Canvas::row(int) const { return {}; }

ScriptedScreen::ScriptedScreen(int w, int h) : width_(w), height_(h) {}
ScriptedScreen::~ScriptedScreen() = default;
// Returning the same object keeps chained script calls working, though no step is stored for later
// replay.
ScriptedScreen& ScriptedScreen::type(std::string_view) { return *this; }
ScriptedScreen& ScriptedScreen::press(std::string_view) { return *this; }
ScriptedScreen& ScriptedScreen::click(int) { return *this; }
ScriptedScreen& ScriptedScreen::click(int, int, int) { return *this; }
ScriptedScreen& ScriptedScreen::clickCell(int, int) { return *this; }
ScriptedScreen& ScriptedScreen::resize(int, int) { return *this; }
ScriptedScreen& ScriptedScreen::then(std::function<void()>) { return *this; }
ScriptedScreen& ScriptedScreen::end() { return *this; }
std::vector<std::string> ScriptedScreen::frame() const { return {}; }
std::string ScriptedScreen::frameText() const { return {}; }
const Theme& ScriptedScreen::theme() const { return asciiTheme(); }
void ScriptedScreen::present(const Canvas&, int, int) {}
InputEvent ScriptedScreen::nextEvent() { return {}; }
// Writes its output as well as returning: the answer is IDOK, matching what MessageBox gives
// above.
bool ScriptedScreen::answerMessageBox(const MessageBoxRecord&, int& a) { a = IDOK; return true; }
void ScriptedScreen::messageBoxClosed(const MessageBoxRecord&) {}
void ScriptedScreen::runCallback(int) {}
const Theme& asciiTheme() { static const Theme* t = nullptr; return *t; }

TerminalScreen::TerminalScreen() = default;
TerminalScreen::~TerminalScreen() = default;
bool TerminalScreen::open() { error_ = "not yet available"; return false; }
void TerminalScreen::close() {}
void TerminalScreen::openOrExit(TerminalScreen&, const char*) {}
int TerminalScreen::width() const { return 80; }
int TerminalScreen::height() const { return 24; }
const Theme& TerminalScreen::theme() const { return asciiTheme(); }
void TerminalScreen::present(const Canvas&, int, int) {}
InputEvent TerminalScreen::nextEvent() { return {}; }
struct TerminalScreen::Impl {};
}  // namespace platform
