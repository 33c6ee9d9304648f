# SPDX-License-Identifier: MIT
# scdoc SRC > OUT; a page with a table says so on its first line, which man
# reads to run tbl on it (scdoc does not write that line).
execute_process(COMMAND ${SCDOC} INPUT_FILE ${SRC} OUTPUT_VARIABLE roff RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scdoc failed on ${SRC}")
endif()
if(roff MATCHES "(^|\n)\\.TS")
  string(PREPEND roff "'\\\" t\n")
endif()
file(WRITE ${OUT} "${roff}")
