# SPDX-License-Identifier: MIT
# scdoc SRC > OUT, with @VERSION@ replaced by VERSION; a page with a table says
# so on its first line, which man reads to run tbl on it (scdoc does not write
# that line).
cmake_minimum_required(VERSION 3.21)  # so that "@VERSION@" is text, not a reference
file(READ ${SRC} text)
string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
file(WRITE ${OUT}.scd "${text}")
execute_process(COMMAND ${SCDOC} INPUT_FILE ${OUT}.scd OUTPUT_VARIABLE roff RESULT_VARIABLE rc)
file(REMOVE ${OUT}.scd)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scdoc failed on ${SRC}")
endif()
if(roff MATCHES "(^|\n)\\.TS")
  string(PREPEND roff "'\\\" t\n")
endif()
file(WRITE ${OUT} "${roff}")
