// SPDX-License-Identifier: MIT
// PNG files of framebuffers: golden images, their differences, the icon that
// desktops show.
#pragma once

#include <string>

#include "platform/pixels/framebuffer.h"

namespace platform {

// Writes `image` as an 8-bit RGB PNG; false when the file cannot be written.
bool writePng(const std::string& path, const Framebuffer& image);
// The same with an alpha channel: pixels of colour `clear` are transparent.
bool writePng(const std::string& path, const Framebuffer& image, Rgb clear);

// Reads an 8-bit RGB or RGBA PNG (alpha dropped); false when the file is not one.
bool readPng(const std::string& path, Framebuffer& image);

}  // namespace platform
