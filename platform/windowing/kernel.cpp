// SPDX-License-Identifier: MIT
// The kernel side: program instances and their resources, procedure instances,
// libraries, window classes.
#include <array>
#include <stdexcept>
#include <utility>

#include "platform/windowing/state.h"

namespace platform::detail {

// --- Procedure instances -------------------------------------------------------
//
// A procedure instance is a callable of its own that forwards to the procedure it
// was made for, until it is freed: a fixed pool of forwarding functions, each with
// a slot. Calling a freed instance is a program error and throws.

namespace {

// Slot i and entry i of `thunks` belong together, so one index serves both the state's table and
// the function pool.
constexpr int kThunks = kProcInstances;

// The slot number is fixed at compile time, so a plain function pointer, which can carry no data
// of its own, still knows its target. The target is looked up at each call, not when the pointer
// is handed out.
template <int N>
BOOL thunk(HWND h, UINT m, WPARAM w, LPARAM l) {
  const ProcSlot& s = state().procSlots[N];
  if (!s.live) throw std::logic_error("a freed procedure instance was called");
  return s.target(h, m, w, l);
}

// Expands the sequence 0, 1, 2 and so on into one function address each, so entry i forwards
// through slot i.
template <int... N>
constexpr std::array<DLGPROC, kThunks> makeThunks(std::integer_sequence<int, N...>) {
  return {&thunk<N>...};
}
constexpr std::array<DLGPROC, kThunks> thunks = makeThunks(std::make_integer_sequence<int, kThunks>{});

// Gives -1 for a pointer that did not come from the pool, such as the bare procedure itself.
int slotOf(FARPROC p) {
  for (int i = 0; i < kThunks; ++i) {
    if (reinterpret_cast<FARPROC>(thunks[static_cast<std::size_t>(i)]) == p) return i;
  }
  return -1;
}

}  // namespace

// --- Classes -----------------------------------------------------------------

std::shared_ptr<const WindowClass> findClass(const std::string& name) {
  auto& cs = state().classes;
  const auto it = cs.find(upper(name));
  // The caller shares ownership, so a class it holds outlives being replaced or erased in the map.
  return it == cs.end() ? nullptr : it->second;
}

void registerClass(WindowClass cls) {
  // The key must be made before the move below empties `cls`. Registering a name again, in
  // whatever case, replaces the entry.
  const std::string key = upper(cls.name);
  state().classes[key] = std::make_shared<const WindowClass>(std::move(cls));
}

void unregisterLibraryClasses(const std::string& library) {
  auto& cs = state().classes;
  for (auto it = cs.begin(); it != cs.end();) {
    // Erasing invalidates the iterator, so the loop goes on from the one `erase` returns. The
    // library name is compared exactly, unlike class names.
    it = it->second->library == library ? cs.erase(it) : std::next(it);
  }
}

// --- Instances -----------------------------------------------------------------

namespace {

constexpr HINSTANCE kSystemInstance = 0x0021;  // 33: the first handle that is not an error

const Instance* findInstance(HINSTANCE h) {
  const auto& is = state().instances;
  const auto it = is.find(h);
  return it == is.end() ? nullptr : &it->second;
}

}  // namespace

// Made at first use, with an empty resource table; later calls find the entry and leave it alone.
HINSTANCE systemInstance() {
  State& s = state();
  if (s.instances.count(kSystemInstance) == 0) s.instances[kSystemInstance] = Instance{"SYSTEM", {}};
  return kSystemInstance;
}

const IconResource* findIcon(HINSTANCE instance, const std::string& name) {
  const Instance* i = findInstance(instance);
  return i == nullptr ? nullptr : i->resources.findIcon(name);
}

}  // namespace platform::detail

namespace platform {

std::optional<SystemIcon> systemIconNamed(std::string_view name) {
  const std::string key = detail::upper(std::string(name));
  if (key == "ICON_HAND") return SystemIcon::Hand;
  if (key == "ICON_QUESTION") return SystemIcon::Question;
  if (key == "ICON_EXCLAMATION") return SystemIcon::Exclamation;
  if (key == "ICON_ASTERISK") return SystemIcon::Asterisk;
  return std::nullopt;
}

}  // namespace platform

using namespace platform::detail;

// Takes the first free slot, so the same procedure made twice gets two instances, each to be
// freed. Returns null when every slot is live.
FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance) {
  (void)hInstance;  // one data segment here: any instance will do
  if (lpProc == nullptr) return nullptr;
  for (int i = 0; i < kThunks; ++i) {
    ProcSlot& s = state().procSlots[static_cast<std::size_t>(i)];
    if (!s.live) {
      // The thunk calls the target with four arguments, so the procedure passed in must really
      // have the DLGPROC signature.
      s.target = reinterpret_cast<DLGPROC>(lpProc);
      s.live = true;
      return reinterpret_cast<FARPROC>(thunks[static_cast<std::size_t>(i)]);
    }
  }
  return nullptr;
}

void FreeProcInstance(FARPROC lpProc) {
  const int i = slotOf(lpProc);
  // A pointer from outside the pool is ignored. A freed slot can be handed out again, with the
  // same address.
  if (i >= 0) state().procSlots[static_cast<std::size_t>(i)] = ProcSlot{};
}

namespace {

// "bwcc.dll", "BWCC", "BWCC.DLL" are one library.
std::string libraryKey(const std::string& name) {
  std::string k = upper(name);
  const auto slash = k.find_last_of("\\/");
  // The path goes before the test for a dot, so a dot in a directory name does not count:
  // "a.b\bwcc" becomes "BWCC", then "BWCC.DLL".
  if (slash != std::string::npos) k = k.substr(slash + 1);
  if (k.find('.') == std::string::npos) k += ".DLL";
  return k;
}

}  // namespace

HINSTANCE LoadLibrary(LPCSTR lpLibFileName) {
  // 2 lies below 33, the first valid handle, so callers take it as an error.
  if (lpLibFileName == nullptr) return 2;
  State& s = state();
  const std::string key = libraryKey(lpLibFileName);
  for (Library& lib : s.libraries) {
    if (lib.name != key) continue;
    // The hook runs only when the count leaves zero. The count goes up first, so a nested load
    // from inside the hook does not run it again.
    if (lib.loads++ == 0 && lib.onLoad != nullptr) lib.onLoad();
    return lib.handle;
  }
  return 2;
}

void FreeLibrary(HINSTANCE hLibModule) {
  for (Library& lib : state().libraries) {
    // Skipping a library with no loads keeps the count from going below zero; surplus frees do
    // nothing.
    if (lib.handle != hLibModule || lib.loads == 0) continue;
    if (--lib.loads == 0 && lib.onFree != nullptr) lib.onFree();
    return;
  }
}

namespace platform {

HINSTANCE createInstance(ResourceTable resources, const std::string& moduleName) {
  detail::State& s = detail::state();
  // The system instance must hold its handle before the search below, or a program could be given
  // 33.
  detail::systemInstance();
  HINSTANCE h = s.nextInstance;
  while (s.instances.count(h) != 0) ++h;
  s.nextInstance = static_cast<HINSTANCE>(h + 1);
  s.instances[h] = detail::Instance{moduleName, std::move(resources)};
  return h;
}

ResourceTable* instanceResources(HINSTANCE hInstance) {
  auto& is = detail::state().instances;
  const auto it = is.find(hInstance);
  return it == is.end() ? nullptr : &it->second.resources;
}

}  // namespace platform
