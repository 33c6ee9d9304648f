// SPDX-License-Identifier: MIT
// ICON_1 drawn at the sizes a desktop asks for, in the two forms an icon file
// holds: straight colour with alpha, and the 16 standard colours with a mask.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/resources/resources.h"

// Rows from the top, size x size pixels of 0xAARRGGBB (not premultiplied). A
// whole multiple of the icon's own size blows each pixel up to a square; any
// other size averages what each pixel covers, so that nothing is dropped.
std::vector<uint32_t> iconColours(const IconResource& icon, int size);

// The same as palette indexes, -1 where transparent: a pixel at least half
// covered takes the standard colour nearest its average.
std::vector<int> iconIndexes(const IconResource& icon, int size);
