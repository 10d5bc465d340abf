# Fails when a C++ file of the tree differs from .clang-format, and names the command that fixes it.
find_program(CLANG_FORMAT NAMES clang-format-14)
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format-14 is missing: run scripts/setup (it is in scripts/packages.txt)")
endif()
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/bench/*.h"
     "${ROOT}/bench/*.cpp" "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp")
# The layer check's fixture is include lines only, laid out to show faults.
list(FILTER files EXCLUDE REGEX "^tools/layer_check/fixture/")
# One clang-format call for the whole tree; it names each file that differs on stderr.
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror ${files}
                WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n:]+:[0-9]+:[0-9]+: error" hits "${err}")
  set(unformatted "")
  foreach(hit IN LISTS hits)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" name "${hit}")
    list(APPEND unformatted "${name}")
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  list(JOIN unformatted " " names)
  message(FATAL_ERROR "Not formatted: ${names}\nFix with: make format   (or: clang-format-14 -i ${names})\n${err}")
endif()
