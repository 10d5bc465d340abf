# One static library per source folder. Sources are found by glob so that adding
# a file never needs a CMake edit; *_test.cpp files go into the folder's test binary.
set(CLAWRUN_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

# Every game target and its layers are recorded here; clawrun_write_layers() writes them out for
# the layer check (tools/layer_check), which compares each include with what the target declares.
define_property(GLOBAL PROPERTY CLAWRUN_LAYER_LINES BRIEF_DOCS "layer description" FULL_DOCS "layer description")
define_property(GLOBAL PROPERTY CLAWRUN_GAME_TARGETS BRIEF_DOCS "game targets" FULL_DOCS "game targets")

# Declares a folder's place in the layers: the game targets among `deps` are what it may include,
# and `levels` orders its sub-folders and root files bottom up (entries of one level are separated
# by blanks and may not include each other).
function(clawrun_declare_layers target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;LEVELS" ${ARGN})
  get_property(known GLOBAL PROPERTY CLAWRUN_GAME_TARGETS)
  set(game_deps "")
  foreach(dep IN LISTS ARG_DEPS)
    if(dep IN_LIST known)
      list(APPEND game_deps "${dep}")
    endif()
  endforeach()
  list(JOIN game_deps " " dep_text)
  set(lines "target ${target} ${folder} ${dep_text}")
  foreach(level IN LISTS ARG_LEVELS)
    list(APPEND lines "level ${target} ${level}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY CLAWRUN_LAYER_LINES ${lines})
  set_property(GLOBAL APPEND PROPERTY CLAWRUN_GAME_TARGETS ${target})
endfunction()

function(game_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;LEVELS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  set(lib_sources "")
  set(test_sources "")
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_test\\.cpp$" OR src MATCHES "/testing/")
      list(APPEND test_sources "${src}")
    else()
      list(APPEND lib_sources "${src}")
    endif()
  endforeach()

  if(NOT lib_sources)
    # A folder may hold only headers for a while; keep it a real target all the same.
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_stub.cpp")
    file(WRITE "${stub}" "// headers only\n")
    list(APPEND lib_sources "${stub}")
  endif()
  add_library(${target} STATIC ${lib_sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${target} PRIVATE ${CLAWRUN_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  clawrun_declare_layers(${target} ${folder} DEPS ${ARG_DEPS} ${ARG_PRIVATE_DEPS} LEVELS ${ARG_LEVELS})

  if(CLAWRUN_TESTS AND test_sources)
    add_executable(${target}_tests ${test_sources})
    target_compile_options(${target}_tests PRIVATE ${CLAWRUN_WARNINGS})
    target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target}_tests PRIVATE CLAWRUN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${target}_tests
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "CLAWRUN_DATA_HOME=${CMAKE_BINARY_DIR}/test-home")
  endif()
endfunction()

# Writes the recorded layers to <build>/layers.txt once every target is declared.
function(clawrun_write_layers)
  get_property(lines GLOBAL PROPERTY CLAWRUN_LAYER_LINES)
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/layers.txt" CONTENT "${text}\n" @ONLY)
endfunction()
