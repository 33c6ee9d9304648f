# SPDX-License-Identifier: MIT
# Cross-compiling for 32-bit Windows, for the older machines still in use.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
