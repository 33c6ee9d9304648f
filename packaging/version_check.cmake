# SPDX-License-Identifier: MIT
# cmake -DVERSION=X.Y -DSOURCE=DIR -P version_check.cmake: the release notes that
# name a version themselves (Debian's changelog, the metainfo's newest release)
# agree with the one the top CMakeLists.txt states.
file(STRINGS ${SOURCE}/debian/changelog first LIMIT_COUNT 1)
if(NOT first MATCHES "^zelto \\(([^)-]+)(-[^)]*)?\\) ")
  message(FATAL_ERROR "debian/changelog: no version in its first line: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog names ${CMAKE_MATCH_1}, the project ${VERSION}")
endif()
file(READ ${SOURCE}/ui/org.zelto.zelto.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\"")
  message(FATAL_ERROR "the metainfo lists no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the metainfo's newest release is ${CMAKE_MATCH_1}, the project ${VERSION}")
endif()
message(STATUS "version ${VERSION}: debian/changelog and the metainfo agree")
