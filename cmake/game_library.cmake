# One static library per source folder. Sources are found by glob so that adding
# a file never needs a CMake edit; *_test.cpp files go into the folder's test binary.
set(CLAWRUN_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

# Every game target and its layers are recorded here; clawrun_write_layers() writes them out for
# the layer check (tools/layer_check), which compares each include with what the target declares.
define_property(GLOBAL PROPERTY CLAWRUN_LAYER_LINES BRIEF_DOCS "layer description" FULL_DOCS "layer description")
define_property(GLOBAL PROPERTY CLAWRUN_GAME_TARGETS BRIEF_DOCS "game targets" FULL_DOCS "game targets")
define_property(GLOBAL PROPERTY CLAWRUN_TARGET_FOLDERS BRIEF_DOCS "target folders" FULL_DOCS "target folders")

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

# A folder's target. Its sources are gathered once every target is declared (a deferred call at
# the end of the declaring directory), so that a sub-folder which is a target of its own (say
# platform/physics above platform) is left out of its parent's sources, whatever the order of the
# declarations.
function(game_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;LEVELS" ${ARGN})
  add_library(${target} STATIC)
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${target} PRIVATE ${CLAWRUN_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  # Test-support targets are declared too, so the folder's tests may include them.
  clawrun_declare_layers(${target} ${folder} DEPS ${ARG_DEPS} ${ARG_PRIVATE_DEPS} ${ARG_TEST_DEPS} LEVELS ${ARG_LEVELS})
  set_property(GLOBAL APPEND PROPERTY CLAWRUN_TARGET_FOLDERS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  # A deferred call reads its arguments when it runs, so they are written into it here.
  list(JOIN ARG_TEST_DEPS " " test_deps)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _game_library_sources ${target} ${folder} ${test_deps})")
endfunction()

function(_game_library_sources target folder)
  set(test_deps ${ARGN})
  set(root "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${root}/*.cpp")
  get_property(target_folders GLOBAL PROPERTY CLAWRUN_TARGET_FOLDERS)
  set(lib_sources "")
  set(test_sources "")
  foreach(src IN LISTS all_sources)
    set(nested FALSE)
    foreach(other IN LISTS target_folders)
      string(FIND "${other}/" "${root}/" inside_root)
      string(FIND "${src}" "${other}/" inside_other)
      if(NOT other STREQUAL root AND inside_root EQUAL 0 AND inside_other EQUAL 0)
        set(nested TRUE)
      endif()
    endforeach()
    if(nested)
      continue()
    elseif(src MATCHES "_test\\.cpp$" OR src MATCHES "/testing/")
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
  target_sources(${target} PRIVATE ${lib_sources})

  if(CLAWRUN_TESTS AND test_sources)
    add_executable(${target}_tests ${test_sources})
    target_compile_options(${target}_tests PRIVATE ${CLAWRUN_WARNINGS})
    target_link_libraries(${target}_tests PRIVATE ${target} ${test_deps} GTest::gtest GTest::gmock GTest::gtest_main)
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

# Test binaries build without optimisation: the code under test lives in the libraries, which keep
# their preset's level, while an optimised test file (gtest's macros, the coroutine fixtures) costs
# five to ten times as long to compile as an unoptimised one and runs about as fast. Every
# executable that links gtest is one, wherever it is declared.
function(_clawrun_unoptimised_tests dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_property(type TARGET ${target} PROPERTY TYPE)
    get_property(libs TARGET ${target} PROPERTY LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE" AND libs MATCHES "GTest::")
      set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -O0)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _clawrun_unoptimised_tests("${subdir}")
  endforeach()
endfunction()
