// SPDX-License-Identifier: MIT
// The dialog manager: templates become windows, the default dialog procedure,
// the modal loop, and the dialog keyboard interface (IsDialogMessage). One file,
// a little over the usual size: the focus rules (tab and group order, what may
// take the focus) are shared by all four and would otherwise be exported.
#include <algorithm>
#include <cctype>

#include "platform/windowing/state.h"

namespace platform::detail {

namespace {

constexpr const char* kStandardDialogClass = "#32770";

// Asks with no key and no message, unlike IsDialogMessage. A window that is gone yields 0, so
// callers see no flags for it and need no check of their own.
LRESULT dlgCode(HWND h) { return find(h) == nullptr ? 0 : SendMessage(h, WM_GETDLGCODE, 0, 0); }

// Tests both flags because showDefaultButton switches buttons between the two states. A group box
// answers DLGC_STATIC and so does not count.
bool isPushButton(HWND h) { return (dlgCode(h) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// A control that is shown in its dialog (the dialog itself may still be hidden)
// and enabled.
bool available(HWND h) {
  const Window* w = find(h);
  return w != nullptr && w->visible && (w->style & WS_DISABLED) == 0;
}

// Can take the focus: available, not a static or a panel.
bool focusable(HWND h) { return available(h) && (dlgCode(h) & DLGC_STATIC) == 0; }

// The -1 for a window that is not a child can go straight into cycle, where it means "before the
// first".
int indexOf(const Window& dlg, HWND c) {
  const auto it = std::find(dlg.children.begin(), dlg.children.end(), c);
  return it == dlg.children.end() ? -1 : static_cast<int>(it - dlg.children.begin());
}

// The next child from `from` (exclusive, -1: before the first) in a direction,
// cyclic, that satisfies `ok`; 0 if none.
template <class Pred>
HWND cycle(const Window& dlg, int from, bool backwards, Pred ok) {
  const int n = static_cast<int>(dlg.children.size());
  if (n == 0) return 0;
  int i = from;
  if (i < 0) i = backwards ? 0 : n - 1;  // so that one step lands on the first (or last)
  // Takes n steps, so the starting child is itself tried, but last. With three children and from =
  // 1 going forwards, the order is 2, 0, 1; a lone match at 1 is therefore still found.
  for (int k = 0; k < n; ++k) {
    i = backwards ? (i - 1 + n) % n : (i + 1) % n;
    if (ok(dlg.children[static_cast<std::size_t>(i)])) return dlg.children[static_cast<std::size_t>(i)];
  }
  return 0;
}

// A child whose mnemonic is `ch`, searched after the focus; buttons and
// labels only (an edit's text is content, not a label).
HWND findMnemonic(HWND hDlg, char ch) {
  const Window& dlg = get(hDlg);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // characters above 127 have where char is signed.
  const char want = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Starting after the focus lets repeated presses walk through buttons that share a mnemonic. If
  // the focus is not in this dialog, indexOf gives -1 and the search starts at the first child.
  return cycle(dlg, indexOf(dlg, GetFocus()), false, [&](HWND c) {
    const Window& w = get(c);
    if (!available(c)) return false;
    const LRESULT code = dlgCode(c);
    if ((code & DLGC_BUTTON) == 0 && (code & DLGC_STATIC) == 0) return false;
    // With SS_NOPREFIX an ampersand is ordinary text, and an icon's text is no label, so neither
    // can supply a mnemonic.
    if ((code & DLGC_STATIC) != 0 && ((w.style & SS_NOPREFIX) != 0 || (w.style & kStaticTypeMask) == SS_ICON)) return false;
    return mnemonicOf(w.text) == want;
  });
}

bool pressMnemonic(HWND hDlg, char ch) {
  const HWND c = findMnemonic(hDlg, ch);
  if (c == 0) return false;
  // Returns true even when no control can take the focus: the label matched, so the key counts as
  // used.
  if ((dlgCode(c) & DLGC_STATIC) != 0) {  // a label: focus what it labels
    const Window& dlg = get(hDlg);
    const HWND next = cycle(dlg, indexOf(dlg, c), false, [](HWND x) { return focusable(x); });
    if (next != 0) setDialogFocus(next);
    return true;
  }
  setDialogFocus(c);
  // Moving the focus sends messages, and their handlers may destroy or disable the control; both
  // are checked again before the click is reported.
  if (find(c) != nullptr && IsWindowEnabled(c)) notifyParent(c, BN_CLICKED);
  return true;
}

}  // namespace

const char* standardDialogClass() { return kStandardDialogClass; }

LRESULT dialogWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefDlgProc(h, m, w, l); }

// Keeps one button drawn as default: the focused push button, or else the one with the dialog's
// defId. It changes only the look; defId stays as it is, so the mark returns to that button when
// the focus moves to a control that is no push button.
void showDefaultButton(HWND dialog) {
  const Window* dlg = find(dialog);
  if (dlg == nullptr) return;
  const HWND focus = dlg->focusChild;
  const HWND look = focus != 0 && isPushButton(focus) ? focus : (dlg->defId != 0 ? GetDlgItem(dialog, dlg->defId) : 0);
  // A copy, because the messages sent in the loop run window procedures that may alter the
  // dialog's child list.
  const std::vector<HWND> children = dlg->children;
  for (HWND c : children) {
    const LRESULT code = dlgCode(c);
    const bool wantDefault = c == look;
    // Sends a message only where the present state is wrong. When the focus goes from OK to
    // Cancel, OK still reports DLGC_DEFPUSHBUTTON and becomes BS_PUSHBUTTON, while Cancel reports
    // DLGC_UNDEFPUSHBUTTON and becomes BS_DEFPUSHBUTTON.
    if ((code & (wantDefault ? DLGC_UNDEFPUSHBUTTON : DLGC_DEFPUSHBUTTON)) != 0) {
      SendMessage(c, BM_SETSTYLE, wantDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
  }
}

void setDialogFocus(HWND control) {
  if (find(control) == nullptr) return;
  // A control that reports DLGC_HASSETSEL gets its whole text selected, start 0 to end 0xFFFF, so
  // that typing replaces it.
  if ((dlgCode(control) & DLGC_HASSETSEL) != 0) SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
  SetFocus(control);
}

// Builds the dialog hidden, then its controls in template order, and only then attaches proc, so
// WM_INITDIALOG finds the controls in place. Returns 0 if a class is unknown, a window cannot be
// created, or the procedure destroys the dialog while initializing.
HWND createDialogFromTemplate(HINSTANCE instance, const DialogTemplate& tpl, const std::string& name,
                              HWND owner, DLGPROC proc, LPARAM param) {
  const auto cls = findClass(tpl.className.empty() ? kStandardDialogClass : tpl.className);
  if (cls == nullptr || !cls->dialog) return 0;

  const HWND ownerTop = topLevelOf(owner);
  const DeviceUnits units = state().screen().units();
  Rect r = windowRect(units, tpl.x, tpl.y, tpl.cx, tpl.cy);
  // Template positions count from the owner's client area: with that area at x = 100, a dialog at
  // 20 lands at 120. Without an owner they are screen positions.
  if (ownerTop != 0) {
    const Rect oc = clientRect(get(ownerTop));
    r.x += oc.x;
    r.y += oc.y;
  }
  // WS_VISIBLE is held back here and honoured at the end, so the dialog does not appear half
  // built.
  const HWND h = createWindow(cls, instance, 0, ownerTop, 0, tpl.style & ~WS_VISIBLE, tpl.caption, r,
                              {tpl.x, tpl.y, tpl.cx, tpl.cy});
  if (h == 0) return 0;
  get(h).templateName = name;

  for (const ControlTemplate& ct : tpl.controls) {
    const auto ccls = findClass(ct.className);
    const DWORD style = (ct.style | WS_CHILD) & ~WS_POPUP;
    // The class decides from the style whether the control is a frame, as a BS_GROUPBOX button is;
    // controlRect is told, since it converts the template units.
    const bool asFrame = ccls != nullptr && ccls->framed != nullptr && ccls->framed(style);
    const HWND c = ccls == nullptr ? 0
                                   : createWindow(ccls, instance, h, 0, ct.id, style, ct.text,
                                                  controlRect(units, ct.x, ct.y, ct.cx, ct.cy, asFrame),
                                                  {ct.x, ct.y, ct.cx, ct.cy});
    if (c == 0) {  // an unknown class: no dialog (the program's procedure never saw it)
      DestroyWindow(h);
      return 0;
    }
    // The first default push button in template order sets defId; later ones do not replace it,
    // and showDefaultButton then redraws them as ordinary buttons.
    if (get(h).defId == 0 && (dlgCode(c) & DLGC_DEFPUSHBUTTON) != 0) get(h).defId = ct.id;
  }

  showDefaultButton(h);
  get(h).dlgProc = proc;
  const HWND first = GetNextDlgTabItem(h, 0, FALSE);
  const LRESULT setFocus = SendMessage(h, WM_INITDIALOG, first, param);
  if (find(h) == nullptr) return 0;
  // A nonzero answer to WM_INITDIALOG asks for the focus to go to the first tab stop; zero leaves
  // the focus where the procedure put it. That control may have been destroyed meanwhile, hence
  // the second lookup.
  if (setFocus != 0 && first != 0 && find(first) != nullptr) setDialogFocus(first);
  if ((tpl.style & WS_VISIBLE) != 0) ShowWindow(h, SW_SHOWNORMAL);
  return h;
}

// Runs a nested message loop until the dialog is ended or destroyed, or a quit message arrives.
// The result is the one given to EndDialog, or 0 if the dialog was destroyed.
int runModal(HWND dialog, const std::vector<HWND>& disable) {
  State& s = state();
  for (HWND d : disable) {
    // Only windows that were enabled are recorded, so EndDialog does not enable one that was
    // already disabled, for instance by an outer modal dialog.
    if (d != dialog && find(d) != nullptr && IsWindowEnabled(d)) {
      EnableWindow(d, FALSE);
      get(dialog).disabledForModal.push_back(d);
    }
  }
  ShowWindow(dialog, SW_SHOWNORMAL);

  s.modalStack.push_back(dialog);
  // Pops the modal stack on whichever way the function is left, including the early return below.
  struct Pop {
    ~Pop() {
      auto& st = state().modalStack;
      if (!st.empty()) st.pop_back();
    }
  } pop;

  MSG msg{};
  while (find(dialog) != nullptr && !get(dialog).ended) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(msg.wParam);  // for the loop outside
      break;
    }
    // FALSE means the message belongs to a window outside this dialog, which still has to be
    // served while the loop runs.
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // Must come before get(dialog): a handler may have destroyed the window itself.
  if (find(dialog) == nullptr) return 0;
  const int result = get(dialog).result;
  EndDialog(dialog, result);  // enables what was disabled, if the loop ended otherwise
  DestroyWindow(dialog);
  return result;
}

}  // namespace platform::detail

using namespace platform::detail;

namespace {

const DialogTemplate* findTemplate(HINSTANCE instance, LPCSTR name) {
  if (name == nullptr) return nullptr;
  ResourceTable* table = platform::instanceResources(instance);
  return table == nullptr ? nullptr : table->findDialog(name);
}

}  // namespace

HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam) {
  const DialogTemplate* tpl = findTemplate(hInstance, lpTemplateName);
  if (tpl == nullptr) return 0;
  return createDialogFromTemplate(hInstance, *tpl, lpTemplateName, hWndParent, lpDialogFunc, dwInitParam);
}

HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc) {
  return CreateDialogParam(hInstance, lpTemplateName, hWndParent, lpDialogFunc, 0);
}

int DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                   LPARAM dwInitParam) {
  const DialogTemplate* tpl = findTemplate(hInstance, lpTemplateName);
  if (tpl == nullptr) return -1;
  DialogTemplate hidden = *tpl;
  hidden.style &= ~WS_VISIBLE;  // shown by the modal loop, after the owner is disabled
  const HWND h = createDialogFromTemplate(hInstance, hidden, lpTemplateName, hWndParent, lpDialogFunc, dwInitParam);
  // Failure is -1, which tells it apart from the 0 of a dialog destroyed while running.
  if (h == 0) return -1;
  const HWND ownerTop = topLevelOf(hWndParent);
  // If the procedure already called EndDialog during WM_INITDIALOG, the loop body never runs and
  // the stored result is returned.
  return runModal(h, ownerTop != 0 ? std::vector<HWND>{ownerTop} : std::vector<HWND>{});
}

int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc) {
  return DialogBoxParam(hInstance, lpTemplateName, hWndParent, lpDialogFunc, 0);
}

void EndDialog(HWND hDlg, int nResult) {
  Window* w = find(hDlg);
  if (w == nullptr) return;
  // The first result stands. This lets runModal call EndDialog again for cleanup without
  // overwriting it.
  if (!w->ended) {
    w->ended = true;
    w->result = nResult;
  }
  // The list is taken out of the window before the calls below, so a repeated EndDialog finds it
  // empty and w is not needed afterwards. The owner is enabled before the dialog is hidden so that
  // it can become active again.
  const std::vector<HWND> disabled = std::move(w->disabledForModal);
  w->disabledForModal.clear();
  for (HWND d : disabled) EnableWindow(d, TRUE);
  ShowWindow(hDlg, SW_HIDE);
}

// The program's procedure goes first, and a nonzero return is final and becomes the message's
// result. On zero the defaults below apply, unless the procedure destroyed the dialog.
LRESULT DefDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hDlg);
  if (w == nullptr) return 0;
  if (w->dlgProc != nullptr) {
    const BOOL handled = w->dlgProc(hDlg, msg, wParam, lParam);
    if (handled != 0 || find(hDlg) == nullptr) return handled;
  }
  switch (msg) {
    case WM_INITDIALOG:
      return 0;
    case WM_CLOSE: {
      const HWND cancel = GetDlgItem(hDlg, IDCANCEL);
      // Closing acts like pressing Cancel, so a disabled Cancel button blocks it. A dialog without
      // one still gets the command, with a window handle of 0.
      if (cancel == 0 || IsWindowEnabled(cancel)) {
        PostMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
      }
      return 0;
    }
    case DM_GETDEFID:
      return get(hDlg).defId != 0 ? MAKELONG(static_cast<WORD>(get(hDlg).defId), DC_HASDEFID) : 0;
    case DM_SETDEFID:
      get(hDlg).defId = wParam;
      showDefaultButton(hDlg);
      return TRUE;
    case WM_NEXTDLGCTL: {
      // The low word of lParam selects the meaning of wParam: nonzero makes it the handle to
      // focus, zero makes it a direction, where nonzero means the previous tab stop.
      const HWND target = LOWORD(static_cast<DWORD>(lParam)) != 0
                              ? static_cast<HWND>(wParam)
                              : GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (target != 0) setDialogFocus(target);
      return 0;
    }
    default:
      return DefWindowProc(hDlg, msg, wParam, lParam);
  }
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  Window* dlg = find(hDlg);
  if (dlg == nullptr) return 0;
  for (HWND c : dlg->children) {
    // Compares the low 16 bits only, so -1 and 65535 name the same control. With duplicate ids the
    // first child wins.
    if (static_cast<WORD>(get(c).id) == static_cast<WORD>(nIDDlgItem)) return c;
  }
  return 0;
}

int GetDlgCtrlID(HWND hWnd) {
  Window* w = find(hWnd);
  return w == nullptr || w->parent == 0 ? 0 : w->id;
}

int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount) {
  return GetWindowText(GetDlgItem(hDlg, nIDDlgItem), lpString, nMaxCount);
}

void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
  SetWindowText(GetDlgItem(hDlg, nIDDlgItem), lpString);
}

// If hCtl is no child, such as 0, the search yields the first tab stop, or the last when going
// backwards. If there is none at all, hCtl comes back.
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  Window* dlg = find(hDlg);
  if (dlg == nullptr) return 0;
  const HWND next = cycle(*dlg, indexOf(*dlg, hCtl), bPrevious != 0, [](HWND c) {
    return (get(c).style & WS_TABSTOP) != 0 && available(c);
  });
  return next != 0 ? next : hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  Window* dlg = find(hDlg);
  if (dlg == nullptr) return 0;
  const int n = static_cast<int>(dlg->children.size());
  const int at = indexOf(*dlg, hCtl);
  if (at < 0) return cycle(*dlg, -1, false, [](HWND c) { return available(c); });
  const auto starts = [&](int i) {
    return (get(dlg->children[static_cast<std::size_t>(i)]).style & WS_GROUP) != 0;
  };
  // A group runs from a WS_GROUP control up to the next one, around the end of
  // the dialog: the controls before the first mark belong to the last group.
  int first = at;
  // Walks back to the mark that opens the group, at most n steps, which ends at the starting
  // control if there are no marks.
  for (int k = 0; k < n && !starts(first); ++k) first = (first + n - 1) % n;
  if (!starts(first)) first = 0;  // no marks: the whole dialog is one group
  int size = 1;
  while (size < n && !starts((first + size) % n)) ++size;
  // With five children and marks at 1 and 3, child 0 belongs to the group 3, 4, 0: first = 3, size
  // = 3, pos = 2. Forwards gives (3 + 3 % 3) % 5 = 3, backwards (3 + 4 % 3) % 5 = 4.
  const int pos = (at - first + n) % n;
  for (int k = 1; k < size; ++k) {
    const int i = (first + (pos + (bPrevious != 0 ? size - k : k)) % size) % n;
    const HWND c = dlg->children[static_cast<std::size_t>(i)];
    if (available(c)) return c;
  }
  return hCtl;
}

// TRUE means the message is fully dealt with, dispatch included, so the caller must not dispatch
// it again.
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) {
  if (lpMsg == nullptr || find(hDlg) == nullptr) return FALSE;
  if (lpMsg->hwnd != hDlg && !isChildOf(hDlg, lpMsg->hwnd)) return FALSE;
  const HWND focus = GetFocus();
  // Asked with the key and the message, so that a control can claim one key
  // (DLGC_WANTMESSAGE) and leave the rest to the dialog.
  const bool key = lpMsg->message == WM_KEYDOWN || lpMsg->message == WM_CHAR;
  const LRESULT code = (focus != 0 && isChildOf(hDlg, focus))
                           ? SendMessage(focus, WM_GETDLGCODE, key ? lpMsg->wParam : WPARAM{0}, lpMsg)
                           : 0;
  const bool wantsAll = (code & DLGC_WANTALLKEYS) != 0;

  switch (lpMsg->message) {
    case WM_KEYDOWN: {
      // Leaving the switch translates and dispatches the key, so the focused control receives it.
      if (wantsAll) break;
      const int vk = lpMsg->wParam;
      const bool shift = GetKeyState(VK_SHIFT) < 0;
      // The focus moves through WM_NEXTDLGCTL, which the dialog procedure sees.
      if (vk == VK_TAB && (code & DLGC_WANTTAB) == 0) {
        SendMessage(hDlg, WM_NEXTDLGCTL, shift ? 1 : 0, 0);
        return TRUE;
      }
      if (vk == VK_F6) {  // every control that can take the focus, tab stop or not
        const Window& dlg = get(hDlg);
        const HWND next = cycle(dlg, indexOf(dlg, focus), shift, [](HWND c) { return focusable(c); });
        if (next != 0) SendMessage(hDlg, WM_NEXTDLGCTL, next, MAKELONG(1, 0));
        return TRUE;
      }
      if ((vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN) && (code & DLGC_WANTARROWS) == 0) {
        const BOOL back = (vk == VK_LEFT || vk == VK_UP) ? TRUE : FALSE;
        HWND next = focus;
        // GetNextDlgGroupItem also returns labels, which cannot take the focus, so it is asked
        // repeatedly. The child count bounds the loop.
        for (std::size_t k = 0; k < get(hDlg).children.size(); ++k) {
          next = GetNextDlgGroupItem(hDlg, next, back);
          if (next == 0 || next == focus || focusable(next)) break;
        }
        if (next != 0 && next != focus && focusable(next)) SendMessage(hDlg, WM_NEXTDLGCTL, next, MAKELONG(1, 0));
        return TRUE;
      }
      if (vk == VK_ESCAPE) {
        SendMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(GetDlgItem(hDlg, IDCANCEL), BN_CLICKED));
        return TRUE;
      }
      if (vk == VK_RETURN) {
        // A focused push button takes Enter ahead of the default button.
        if (focus != 0 && isPushButton(focus) && IsWindowEnabled(focus)) {
          notifyParent(focus, BN_CLICKED);
          return TRUE;
        }
        const LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
        // Without a default id the answer is 0, its high word is not DC_HASDEFID, and Enter means
        // IDOK.
        const int id = HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID ? LOWORD(static_cast<DWORD>(def)) : IDOK;
        const HWND button = GetDlgItem(hDlg, id);
        if (button != 0 && !IsWindowEnabled(button)) {
          beep();
          return TRUE;
        }
        SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(button, BN_CLICKED));
        return TRUE;
      }
      break;
    }
    case WM_CHAR: {
      const char ch = static_cast<char>(lpMsg->wParam);
      if (ch == '\t' || ch == '\r' || ch == 27) {
        if (wantsAll) break;
        return TRUE;  // its key was handled above
      }
      // A control that wants characters, such as an edit field, gets the letter as text instead of
      // having it trigger a mnemonic.
      if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0) break;
      if (pressMnemonic(hDlg, ch)) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      // What the control wants is not consulted here, so Alt with a letter reaches a mnemonic even
      // from a control that takes characters.
      if (pressMnemonic(hDlg, static_cast<char>(lpMsg->wParam))) return TRUE;
      break;
    default:
      break;
  }
  TranslateMessage(lpMsg);
  DispatchMessage(lpMsg);
  return TRUE;
}
