// SPDX-License-Identifier: MIT
// A host for engine tests: records every warning and field write, in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HostEvent {
  int32_t control;  // 0 for a warning box
  std::string text;
  bool operator==(const HostEvent&) const = default;
};

namespace recorded {

std::vector<HostEvent>& events();
inline void clear() { events().clear(); }

// Only the warning texts, in order.
std::vector<std::string> warnings();

// The last text written into a field, or "" when none was.
std::string field(int32_t control);

}  // namespace recorded

// Runs the decoder as the dialog does (direction flag set first) and returns the
// three fields it wrote, or an empty vector when it wrote none.
std::vector<int32_t> decodeFields(int32_t month, int32_t day, int32_t year, int32_t code);

// Runs the encoder as the dialog does; returns the code, or -1 when none was written.
int32_t encodeCode(int32_t month, int32_t day, int32_t year, int32_t channel, int32_t start,
                   int32_t length);
