# Helpers shared by every area's tests.
#
# cardaddr_add_gtest(<name> LABELS <labels...> SOURCES <files...> LIBS <targets...>)
#   Builds one GoogleTest program and registers each of its cases with CTest.
#
# cardaddr_add_cli_cases(<name> PROGRAM <target> TABLE <tsv> [LABELS ...])
#   Runs a built program once per row of a case table and compares its exact
#   standard output bytes and exit status (see cmake/run_cli_cases.py).

function(cardaddr_add_gtest name)
  cmake_parse_arguments(T "" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

function(cardaddr_add_cli_cases name)
  cmake_parse_arguments(T "" "PROGRAM;TABLE" "LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS cli)
  endif()
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/run_cli_cases.py
            $<TARGET_FILE:${T_PROGRAM}> ${CMAKE_CURRENT_SOURCE_DIR}/${T_TABLE}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
endfunction()
