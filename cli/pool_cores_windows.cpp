// SPDX-License-Identifier: MIT
// The cores of the process's affinity mask, as start /affinity sets it.
#include <windows.h>

#include <bit>

#include "cli/ordered_pool.h"

std::size_t poolCores() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
    return static_cast<std::size_t>(std::popcount(static_cast<unsigned long long>(process)));
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}
