# SPDX-License-Identifier: MIT
# The file properties of each shipped Windows file: the version from project(),
# the copyright and its holder (the company) from LICENSE.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE zelto_copyright REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) [0-9, -]+ " "" zelto_company "${zelto_copyright}")
if(zelto_copyright STREQUAL "" OR zelto_company STREQUAL zelto_copyright)
  message(FATAL_ERROR "no \"Copyright (c) YEAR HOLDER\" line in LICENSE")
endif()

# zelto_version_resource(TARGET DESCRIPTION): TARGET's file gets its version resource.
function(zelto_version_resource target description)
  get_target_property(type ${target} TYPE)
  set(file_type 1)
  set(extension .exe)
  if(type STREQUAL "SHARED_LIBRARY")
    set(file_type 2)
    set(extension .dll)
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(file ${name}${extension})
  set(internal ${name})
  set(company "${zelto_company}")
  set(copyright "${zelto_copyright}")
  configure_file(${PROJECT_SOURCE_DIR}/win32/version.rc.in ${CMAKE_BINARY_DIR}/version/${name}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/version/${name}.rc)
endfunction()
