// SPDX-License-Identifier: MIT
// The resource table of a program.
#include "platform/windowing/resources.h"

#include "platform/windowing/state.h"

void ResourceTable::addDialog(const std::string& name, DialogTemplate dialog) {
  // A name already present, in whatever case, has its dialog replaced.
  dialogs_[key(name)] = std::move(dialog);
}

void ResourceTable::addIcon(const std::string& name, IconResource icon) { icons_[key(name)] = std::move(icon); }

// The pointer leads into the table: adding other names leaves it valid, but adding this name again
// changes what it shows.
const DialogTemplate* ResourceTable::findDialog(const std::string& name) const {
  const auto it = dialogs_.find(key(name));
  return it == dialogs_.end() ? nullptr : &it->second;
}

const IconResource* ResourceTable::findIcon(const std::string& name) const {
  const auto it = icons_.find(key(name));
  return it == icons_.end() ? nullptr : &it->second;
}

// Adding and finding both go through here, which makes names case-insensitive.
std::string ResourceTable::key(const std::string& name) { return platform::detail::upper(name); }
