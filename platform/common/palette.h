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

// The colours by name, for code that paints in one of them.
namespace color {
inline constexpr uint32_t kBlack = kStandardColors[0];
inline constexpr uint32_t kDarkRed = kStandardColors[1];
inline constexpr uint32_t kDarkGreen = kStandardColors[2];
inline constexpr uint32_t kDarkYellow = kStandardColors[3];
inline constexpr uint32_t kDarkBlue = kStandardColors[4];
inline constexpr uint32_t kDarkMagenta = kStandardColors[5];
inline constexpr uint32_t kDarkCyan = kStandardColors[6];
inline constexpr uint32_t kLightGrey = kStandardColors[7];
inline constexpr uint32_t kDarkGrey = kStandardColors[8];
inline constexpr uint32_t kRed = kStandardColors[9];
inline constexpr uint32_t kGreen = kStandardColors[10];
inline constexpr uint32_t kYellow = kStandardColors[11];
inline constexpr uint32_t kBlue = kStandardColors[12];
inline constexpr uint32_t kMagenta = kStandardColors[13];
inline constexpr uint32_t kCyan = kStandardColors[14];
inline constexpr uint32_t kWhite = kStandardColors[15];
}  // namespace color

}  // namespace platform
