# SPDX-License-Identifier: MIT
# find_package(zelto) gives the imported target zelto::zelto, the shared library.
include("${CMAKE_CURRENT_LIST_DIR}/zeltoTargets.cmake")
