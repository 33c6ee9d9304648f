// SPDX-License-Identifier: MIT
// Procedure instances for the Windows target: a pool of thunks, each forwarding
// to one dialog procedure with WM_COMMAND repacked as Win16 sent it.
#include <utility>

#include "platform/windowing/windows.h"

namespace {

using DialogProcedure = BOOL(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

constexpr int kSlots = 16;
DialogProcedure procedures[kSlots] = {};
int live = 0;

INT_PTR forward(int slot, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const DialogProcedure procedure = procedures[slot];
  if (procedure == nullptr) return FALSE;  // a freed instance: Win16 would have crashed
  if (message == WM_COMMAND) {
    // The control window's low half stands for it; a nonzero handle never has a
    // zero one on Wine, and 1 keeps "from a control" true where it might.
    const auto control = static_cast<WORD>(static_cast<UINT_PTR>(lParam) & 0xFFFF);
    const WORD from = lParam == 0 ? 0 : control == 0 ? 1 : control;
    return procedure(window, message, LOWORD(wParam), MAKELONG(from, HIWORD(wParam)));
  }
  return procedure(window, message, wParam, lParam);
}

template <int N>
INT_PTR CALLBACK thunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return forward(N, window, message, wParam, lParam);
}

template <int... N>
constexpr DLGPROC thunkAt(int slot, std::integer_sequence<int, N...>) {
  constexpr DLGPROC all[] = {&thunk<N>...};
  return all[slot];
}

DLGPROC thunkOf(int slot) { return thunkAt(slot, std::make_integer_sequence<int, kSlots>{}); }

}  // namespace

namespace win16 {

Procedure makeProcInstance(Procedure procedure) {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (procedures[slot] == nullptr) {
      procedures[slot] = reinterpret_cast<DialogProcedure>(procedure);
      ++live;
      return reinterpret_cast<Procedure>(thunkOf(slot));
    }
  }
  return nullptr;
}

void freeProcInstance(Procedure instance) {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (reinterpret_cast<Procedure>(thunkOf(slot)) == instance && procedures[slot] != nullptr) {
      procedures[slot] = nullptr;
      --live;
      return;
    }
  }
}

int liveProcInstances() { return live; }

}  // namespace win16
