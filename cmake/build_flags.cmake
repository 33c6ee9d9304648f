# SPDX-License-Identifier: MIT
# The compiler's warnings and the instrumented builds' flags, as one interface
# target that every target of ours links, privately: zelto::build_flags.
# Included by the project and by the Windows build's host-side projects.
option(ZELTO_WERROR "Treat compiler warnings as errors" OFF)
option(ZELTO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZELTO_FUZZ "Build the libFuzzer targets (clang only)" OFF)

add_library(zelto_build_flags INTERFACE)
add_library(zelto::build_flags ALIAS zelto_build_flags)
# Every target is C++20 through the flags it links.
target_compile_features(zelto_build_flags INTERFACE cxx_std_20)
target_compile_options(zelto_build_flags INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${ZELTO_WERROR}>:-Werror>)
if(ZELTO_SANITIZE)
  # GCC's flow analysis sees through the instrumentation poorly and warns of
  # uninitialised values that are not (in <regex>, say); the plain builds keep
  # the warning.
  target_compile_options(zelto_build_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  target_link_options(zelto_build_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
# Every target is instrumented for the fuzzers' coverage; only the fuzzers
# themselves link libFuzzer's main (fuzz/).
if(ZELTO_FUZZ)
  target_compile_options(zelto_build_flags INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zelto_build_flags INTERFACE -fsanitize=address,undefined)
endif()

# Fails the configure step for a target that compiles or links without the flags.
function(zelto_check_build_flags)
  set(missing)
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        get_target_property(libraries ${target} LINK_LIBRARIES)
        if(NOT "zelto::build_flags" IN_LIST libraries)
          list(APPEND missing ${target})
        endif()
      endif()
    endforeach()
  endwhile()
  if(missing)
    message(FATAL_ERROR "These targets do not link zelto::build_flags: ${missing}")
  endif()
endfunction()
