# cardaddr_add_area(<library target> <test program name> [LIBS ...])
#   Adds every .cpp of the current folder, except the *_test.cpp files, to the
#   library target, and builds the *_test.cpp files into one GoogleTest
#   program, then includes the folder's *.cmake files.  A folder owns its
#   sources this way without editing a shared list.
function(cardaddr_add_area library tests)
  cmake_parse_arguments(A "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(_sources "")
  set(_tests "")
  foreach(f IN LISTS _all)
    if(f MATCHES "_test\\.cpp$")
      list(APPEND _tests ${f})
    else()
      list(APPEND _sources ${f})
    endif()
  endforeach()
  target_sources(${library} PRIVATE ${_sources})
  if(_tests AND COMMAND cardaddr_add_gtest)
    cardaddr_add_gtest(${tests} SOURCES ${_tests} LIBS ${library} ${A_LIBS} LABELS ${A_LABELS})
    target_include_directories(${tests} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
  endif()
  # Further rules of the folder (command-line case tables, data checks) live in
  # its own *.cmake files, one per concern, so that nobody edits a shared list.
  file(GLOB _extra CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  foreach(f IN LISTS _extra)
    include(${f})
  endforeach()
endfunction()
