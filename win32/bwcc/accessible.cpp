// SPDX-License-Identifier: MIT
// What assistive technologies get for the library's windows (WM_GETOBJECT):
// the system's own object for a window's client area, as the standard
// controls' are, told what the window stands for: a BorBtn is a push button
// named by its text whose default action clicks it, BORDLG is a dialog.
// (The system's proxies for its own classes would say the same, but not every
// oleacc.dll has them: Wine 8's aborts.) oleacc.dll is loaded when first
// asked, so that a program nobody reads never maps it.
#include <windows.h>
#include <oleacc.h>

#include <string>

#include "classes.h"

namespace bwcc {

namespace {

using StandardObject = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using ResultFrom = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);

struct Oleacc {
  StandardObject standard = nullptr;
  ResultFrom result = nullptr;
};

template <class F>
F entry(HMODULE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const Oleacc& oleacc() {
  static const Oleacc loaded = [] {
    Oleacc o;
    if (HMODULE m = LoadLibraryExA("oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
      o.standard = entry<StandardObject>(m, "CreateStdAccessibleObject");
      o.result = entry<ResultFrom>(m, "LresultFromObject");
    }
    return o;
  }();
  return loaded;
}

bool self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

BSTR textOf(HWND window, bool prefixes) {
  const int n = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), n + 1)));
  std::wstring shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (prefixes && text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return SysAllocString(shown.c_str());
}

// The system's object with the role, and for a button the name, state and
// action, of what the window stands for; the rest (place, parent, children,
// focus) is the system's.
class StandIn final : public IAccessible {
 public:
  StandIn(IAccessible* base, HWND window, long role) : base_(base), window_(window), role_(role) {}
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) || IsEqualIID(id, IID_IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return base_->QueryInterface(id, out);  // the children's enumeration, the window
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) {
      base_->Release();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IDispatch: none (readers call the interface itself).
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible: what the window stands for...
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!self(child)) return base_->get_accRole(child, role);
    VariantInit(role);
    role->vt = VT_I4;
    role->lVal = role_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!self(child) || !button()) return base_->get_accName(child, name);
    *name = textOf(window_, true);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const HRESULT r = base_->get_accState(child, state);
    if (SUCCEEDED(r) && self(child) && button() && state->vt == VT_I4) {
      state->lVal |= STATE_SYSTEM_FOCUSABLE;
      if ((GetWindowLongW(window_, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON) state->lVal |= STATE_SYSTEM_DEFAULT;
    }
    return r;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!self(child) || !button()) return base_->get_accDefaultAction(child, action);
    *action = SysAllocString(L"Press");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!self(child) || !button()) return base_->accDoDefaultAction(child);
    if (!IsWindowEnabled(window_)) return E_FAIL;
    // Posted: the reader's call returns before the click's work (a box it opens) starts.
    PostMessageW(window_, BM_CLICK, 0, 0);
    return S_OK;
  }

  // ...and the system's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return base_->get_accParent(p); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override { return base_->get_accChildCount(n); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** p) override { return base_->get_accChild(c, p); }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* v) override { return base_->get_accValue(c, v); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* d) override { return base_->get_accDescription(c, d); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* h) override { return base_->get_accHelp(c, h); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, long* t) override {
    return base_->get_accHelpTopic(f, c, t);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* k) override {
    return base_->get_accKeyboardShortcut(c, k);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* f) override { return base_->get_accFocus(f); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* s) override { return base_->get_accSelection(s); }
  HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT c) override { return base_->accSelect(how, c); }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT c) override {
    return base_->accLocation(x, y, w, h, c);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long dir, VARIANT from, VARIANT* to) override {
    return base_->accNavigate(dir, from, to);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* c) override { return base_->accHitTest(x, y, c); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR n) override { return base_->put_accName(c, n); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override { return base_->put_accValue(c, v); }

 private:
  bool button() const { return role_ == ROLE_SYSTEM_PUSHBUTTON; }

  LONG refs_ = 1;
  IAccessible* base_;
  HWND window_;
  long role_;
};

}  // namespace

LRESULT accessibleObject(HWND window, WPARAM wParam, LPARAM lParam, long role) {
  const Oleacc& o = oleacc();
  if (static_cast<LONG>(lParam) != OBJID_CLIENT || o.standard == nullptr || o.result == nullptr) {
    return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
  }
  IAccessible* base = nullptr;
  if (FAILED(o.standard(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&base))) || base == nullptr) {
    return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
  }
  auto* object = new StandIn(base, window, role);
  const LRESULT r = o.result(IID_IAccessible, wParam, object);
  object->Release();
  return r;
}

}  // namespace bwcc
