// SPDX-License-Identifier: MIT
// Messages: sending, posting, the queue and the loop that reads it, pointer
// tokens for pointers in messages, and the default window procedure.
#include <algorithm>
#include <string>

#include "platform/windowing/state.h"

using namespace platform::detail;

namespace {

// Far-pointer tokens for pointers in messages: selector 0xF000 + n : offset 0,
// valid while the send that mapped them runs (State::mapped).
constexpr LPARAM kTokenBase = static_cast<LPARAM>(0x70000000);

}  // namespace

// Appends p and numbers it by the new size, so the first index is 1: 0x70000000 + (1 << 16) =
// 0x70010000. A null pointer maps to 0 without taking an entry.
LPARAM MapLS(const void* p) {
  if (p == nullptr) return 0;
  std::vector<const void*>& mapped = state().mapped;
  mapped.push_back(p);
  return kTokenBase + static_cast<LPARAM>(mapped.size() << 16);
}

// Tokens must be released in reverse order of mapping: only the newest entry is popped, and an
// older token released early stays mapped. This keeps the indices of the remaining tokens true.
void UnMapLS(LPARAM token) {
  if (token == 0) return;
  std::vector<const void*>& mapped = state().mapped;
  const auto index = static_cast<std::size_t>((token - kTokenBase) >> 16);
  if (index == mapped.size() && index > 0) mapped.pop_back();
}

// Undoes MapLS: 0x70010000 gives index 1, hence mapped[0]. A token with a non-zero low word, or an
// index past the end because its entry was popped, gives nullptr.
void* MapSL(LPARAM token) {
  if (token == 0 || token < kTokenBase) return nullptr;
  const std::vector<const void*>& mapped = state().mapped;
  const auto index = static_cast<std::size_t>((token - kTokenBase) >> 16);
  if (index == 0 || index > mapped.size() || (token & 0xFFFF) != 0) return nullptr;
  return const_cast<void*>(mapped[index - 1]);
}

// Calls the procedure directly, past the queue, and returns its result; 0 also stands for a
// missing window or procedure. The procedure may destroy the window, so w is not touched after the
// call.
LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hWnd);
  if (w == nullptr || w->cls == nullptr || w->cls->proc == nullptr) return 0;
  const std::shared_ptr<const WindowClass> cls = w->cls;  // stays alive while its procedure runs
  return cls->proc(hWnd, msg, wParam, lParam);
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(hDlg, nIDDlgItem), msg, wParam, lParam);
}

// Window 0 is accepted, but DispatchMessage drops such a message. lParam is queued as it is, so a
// MapLS token in it must still be mapped when the message is handled.
BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd != 0 && find(hWnd) == nullptr) return FALSE;
  state().queue.push_back(MSG{hWnd, msg, wParam, lParam, 0, {0, 0}});
  return TRUE;
}

void PostQuitMessage(int nExitCode) {
  // A flag rather than a queue entry, so matching queued messages are still delivered before
  // WM_QUIT. A second call before then replaces the exit code.
  state().quitPosted = true;
  state().quitCode = nExitCode;
}

namespace {

// Window 0 matches every message, any other handle its own and its children's. Both ends of the
// range count, and 0 to 0 means no range.
bool matches(const MSG& m, HWND hWnd, UINT lo, UINT hi) {
  if (hWnd != 0 && m.hwnd != hWnd && !isChildOf(hWnd, m.hwnd)) return false;
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

bool takeQueued(LPMSG out, HWND hWnd, UINT lo, UINT hi, bool remove) {
  auto& q = state().queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (matches(*it, hWnd, lo, hi)) {
      *out = *it;
      // The erase invalidates the iterator, so the message is copied out first and the loop is
      // left at once.
      if (remove) q.erase(it);
      return true;
    }
  }
  return false;
}

void takeQuit(LPMSG out) {
  State& s = state();
  *out = MSG{0, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, 0, {0, 0}};
  s.quitPosted = false;
}

}  // namespace

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  State& s = state();
  for (;;) {
    if (takeQueued(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true)) return TRUE;
    // Quit ignores both filters: it is returned once nothing queued matches, even if other
    // messages remain.
    if (s.quitPosted) {
      takeQuit(lpMsg);
      return FALSE;
    }
    // One input event may queue nothing, or only messages the filters reject, so the loop looks
    // again.
    pumpInput();
  }
}

// Looks only at what is already queued or pending and reads no input. Without PM_REMOVE both the
// message and a pending quit stay for the next call.
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (takeQueued(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0)) return TRUE;
  if (state().quitPosted) {
    if ((wRemoveMsg & PM_REMOVE) != 0) {
      takeQuit(lpMsg);
    } else {
      *lpMsg = MSG{0, WM_QUIT, static_cast<WPARAM>(state().quitCode), 0, 0, {0, 0}};
    }
    return TRUE;
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr) return FALSE;
  if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN) return FALSE;
  // The character travels in bits 16 to 23 of lParam: 0x00410000 gives 0x41, 'A'. Zero means the
  // key types nothing.
  const auto ch = static_cast<WPARAM>((lpMsg->lParam >> 16) & 0xFF);
  if (ch == 0) return FALSE;
  // Posted at the back, so the character arrives after whatever is already queued.
  PostMessage(lpMsg->hwnd, lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, lpMsg->lParam);
  return TRUE;
}

LONG DispatchMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr || lpMsg->hwnd == 0) return 0;
  return SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

namespace {

void systemCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
  // The low four bits carry the hit code, so they are masked off: SC_MOVE | HTCAPTION still
  // selects SC_MOVE, and the hit is read again below.
  switch (wParam & 0xFFF0) {
    case SC_CLOSE:
      // Sent rather than destroying here, so the window's own procedure can handle WM_CLOSE and
      // stay open.
      SendMessage(hWnd, WM_CLOSE, 0, 0);
      break;
    case SC_MOVE: {
      // Only the window that fills the screen can move: the screen moves with it.
      const platform::Rect all{0, 0, state().screen().width(), state().screen().height()};
      if (placedRect(get(hWnd)) == all) state().screen().beginMove((wParam & 0x000F) == HTCAPTION);
      break;
    }
    case SC_MOUSEMENU:
      trackSystemMenu(hWnd, false);
      break;
    case SC_KEYMENU:
      if (lParam == ' ' && (get(hWnd).style & WS_SYSMENU) != 0) trackSystemMenu(hWnd, true);
      break;
    default:
      break;
  }
}

}  // namespace

LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hWnd);
  if (w == nullptr) return 0;
  switch (msg) {
    case WM_SETTEXT: {
      const char* text = static_cast<const char*>(MapSL(lParam));
      // The text is copied into the window, so the token may be released after the send. A null or
      // stale token clears the text.
      w->text = text != nullptr ? text : "";
      return TRUE;
    }
    case WM_GETTEXT:
      copyText(w->text, static_cast<LPSTR>(MapSL(lParam)), wParam);
      // Leaves room for the terminator: "Encode" with a wParam of 4 gives 3. A wParam of 0 gives 0
      // instead of wrapping round.
      return static_cast<LRESULT>(std::min<std::size_t>(w->text.size(), wParam > 0 ? wParam - 1u : 0u));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_NCLBUTTONDOWN:
      // The box opens the system menu; the caption drags the window (SC_MOVE with the hit).
      if (wParam == HTSYSMENU) SendMessage(hWnd, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
      if (wParam == HTCAPTION) SendMessage(hWnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
    case WM_SYSCOMMAND:
      // Each parent that leaves the message to this default passes it on, until a top-level window
      // acts on it.
      if (w->parent != 0) return SendMessage(w->parent, msg, wParam, lParam);  // the frame's business
      // Alt+F4 takes the same path as the menu's close: SC_CLOSE, then WM_CLOSE, then
      // DestroyWindow unless a procedure handles one of them first.
      if (msg == WM_SYSKEYDOWN && wParam == VK_F4) SendMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      if (msg == WM_SYSKEYDOWN && wParam == VK_SPACE) SendMessage(hWnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
      if (msg == WM_SYSCHAR) beep();
      if (msg == WM_SYSCOMMAND) systemCommand(hWnd, wParam, lParam);
      return 0;
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    default:
      return 0;
  }
}
