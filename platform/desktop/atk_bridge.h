// SPDX-License-Identifier: MIT
// The window system's accessible tree on the desktop's accessibility bus
// (AT-SPI), through ATK and its bridge: one ATK object a window, answering from
// the last tree it was given; what changed between two trees becomes ATK's
// events; requests (a button's action, a new text or value, a focus) wait in a
// queue for the screen's next event. ATK is one per process, and so is this.
//
// The bridge talks over D-Bus on GLib's default main context, which the
// window's own wait runs (desktop_wait.h): no thread of its own.
#pragma once

#include <functional>
#include <string>

#include "platform/windowing/accessible.h"

namespace platform::atk {

// Where a rectangle of the frame (device units) of top-level window `top` is
// on the desktop, in its pixels.
using Locate = std::function<Rect(HWND top, const Rect& inFrame)>;

// Joins the bus as application `name`; false where there is none or NO_AT_BRIDGE
// is set (nothing is exposed then).
bool start(const std::string& name, Locate locate);
void stop();
bool running();

// The windows now: events for what changed since the last tree.
void update(const AccessibleTree& tree);

// The oldest request not yet taken.
bool takeRequest(AccessibleRequest& out);
bool requestWaiting();

}  // namespace platform::atk
