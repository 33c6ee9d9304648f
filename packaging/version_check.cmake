# SPDX-License-Identifier: MIT
# cmake -DVERSION=X.Y -DSOURCE=DIR -P version_check.cmake: the release notes that
# name a version themselves (Debian's changelog, the metainfo's newest release)
# agree with the one the top CMakeLists.txt states.

# The version a regular expression's first group finds in TEXT, held to VERSION.
function(expect_version what text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: no version found: ${text}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${what} names ${CMAKE_MATCH_1}, the project ${VERSION}")
  endif()
endfunction()

file(STRINGS ${SOURCE}/debian/changelog first LIMIT_COUNT 1)
expect_version("debian/changelog's first line" "${first}" "^zelto \\(([^)-]+)(-[^)]*)?\\) ")
file(STRINGS ${SOURCE}/ui/org.zelto.zelto.metainfo.xml release REGEX "<release " LIMIT_COUNT 1)
expect_version("the metainfo's newest release" "${release}" "<release version=\"([^\"]+)\"")
message(STATUS "version ${VERSION}: debian/changelog and the metainfo agree")
