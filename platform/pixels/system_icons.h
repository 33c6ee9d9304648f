// SPDX-License-Identifier: MIT
// Internal: the pixels of Windows' own message-box icons, 32 x 32 in the
// standard palette's indexes (as IconResource::pixels).
#pragma once

#include <string>
#include <vector>

namespace platform::detail {

std::vector<std::string> stopIconPixels();         // a red stop sign
std::vector<std::string> exclamationIconPixels();  // a black '!' on a yellow disc
std::vector<std::string> questionIconPixels();     // a '?' on a white disc
std::vector<std::string> asteriskIconPixels();     // a blue 'i' on a white disc

}  // namespace platform::detail
