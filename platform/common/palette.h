// SPDX-License-Identifier: MIT
// Windows' standard 16 colours as 0xRRGGBB, in the ANSI order the cell colours
// and icon palette indexes use (0 black, 1 dark red, ... 7 light grey, 8 dark
// grey, ... 15 white): what pixels are painted in, and what a terminal that
// takes any colour is given.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr uint32_t kStandardColors[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

}  // namespace platform
