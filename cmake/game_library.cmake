# One static library per source folder. Sources are found by glob so that adding
# a file never needs a CMake edit; *_test.cpp files go into the folder's test binary.
set(CLAWRUN_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

function(game_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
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
