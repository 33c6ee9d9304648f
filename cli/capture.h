// The engine's effects, captured for one request instead of shown in a dialog.
#pragma once

#include <cstdint>

namespace capture {

// Forgets the previous request's warning and fields.
void clear();

// The first warning of the request, or nullptr when there was none.
const char* warning();

// The text written into a field during the request, or nullptr when none was.
const char* field(int32_t control);

}  // namespace capture
