// SPDX-License-Identifier: MIT
#include "support/platform_hooks.h"

#include <algorithm>
#include <vector>

#include "platform/windowing/state.h"

namespace platform {

namespace {

// A library that "fails to load" is taken out of those LoadLibrary knows.
std::vector<detail::Library>& hidden() {
  static std::vector<detail::Library> libraries;
  return libraries;
}

std::string libraryName(const std::string& name) {
  std::string key = detail::upper(name);
  if (key.find('.') == std::string::npos) key += ".DLL";
  return key;
}

}  // namespace

void setLibraryLoadFails(const std::string& name, bool fails) {
  const std::string key = libraryName(name);
  auto& known = detail::state().libraries;
  auto& away = hidden();
  auto named = [&](const detail::Library& l) { return l.name == key; };
  if (fails) {
    away.erase(std::remove_if(away.begin(), away.end(), named), away.end());
    std::copy_if(known.begin(), known.end(), std::back_inserter(away), named);
    known.erase(std::remove_if(known.begin(), known.end(), named), known.end());
  } else if (std::none_of(known.begin(), known.end(), named)) {
    std::copy_if(away.begin(), away.end(), std::back_inserter(known), named);
  }
}

int libraryLoadCount(const std::string& name) {
  for (const detail::Library& lib : detail::state().libraries) {
    if (lib.name == libraryName(name)) return lib.loads;
  }
  return 0;
}

int windowCount() { return static_cast<int>(detail::state().windows.size()); }

int liveProcInstances() {
  int n = 0;
  for (const detail::ProcSlot& slot : detail::state().procSlots) n += slot.live ? 1 : 0;
  return n;
}

}  // namespace platform
