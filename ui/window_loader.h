// SPDX-License-Identifier: MIT
// The desktop window, from its module (platform/desktop/window_module.h),
// loaded only when the program opens one.
#pragma once

#include <memory>
#include <string>

#include "platform/windowing/resources.h"
#include "platform/windowing/screen.h"

using WindowScreen = std::unique_ptr<platform::Screen, void (*)(platform::Screen*)>;

// An open window for frames of width x height pixels, or null with a one-line
// reason in `error`.
WindowScreen openWindow(const char* title, int width, int height, int scale, const IconResource* icon,
                        std::string& error);
