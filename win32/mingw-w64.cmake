# SPDX-License-Identifier: MIT
# Cross-compiling for Windows with MinGW-w64 (Debian's, or any in PATH): 64-bit,
# or 32-bit where mingw-w64-i686.cmake sets the processor first.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
endif()
set(triplet ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
# The POSIX thread model (winpthreads): std::thread, which batches and verify use.
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
# The target's headers and libraries sit beside the compiler, in <prefix>/<triplet>.
find_program(mingw_gxx ${CMAKE_CXX_COMPILER} REQUIRED)
get_filename_component(mingw_prefix ${mingw_gxx} DIRECTORY)
get_filename_component(mingw_prefix ${mingw_prefix} DIRECTORY)
set(CMAKE_FIND_ROOT_PATH ${mingw_prefix}/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
