// SPDX-License-Identifier: MIT
// Internal to the ATK bridge: the tree it answers from, and the ATK objects
// (atk_objects.cpp) that answer for each window.
#pragma once

// windows.h before GLib, whose TRUE and FALSE are macros.
#include "platform/desktop/atk_bridge.h"

#include <atk/atk.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace platform::atk::detail {

struct Model {
  std::string name;  // the application's
  Locate locate;
  AccessibleTree tree;
  std::map<HWND, std::size_t> index;   // each window's node in `tree`
  std::map<HWND, AtkObject*> objects;  // one reference each
  AtkObject* root = nullptr;
  std::deque<AccessibleRequest> requests;
};
Model& model();

const AccessibleNode* node(HWND h);
std::vector<HWND> childrenOf(HWND parent);  // parent 0: the top-level windows
// The window's object, made on first use; nullptr for one not in the tree.
AtkObject* objectOf(HWND h);
void ask(const AccessibleRequest& request);

AtkObject* newApplication();
AtkObject* newWindowObject(const AccessibleNode& n);

}  // namespace platform::atk::detail
