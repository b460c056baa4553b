# cardaddr_engine_area(<area> SOURCES <files...> [BELOW <areas...>]
#                      [TESTS <files...>] [TEST_DEFINITIONS <definitions...>])
#
#   One layer of the address engine: the static library address_<area> built
#   from the sources of address/<area>/, linked to the libraries of the areas
#   BELOW it, and a GoogleTest program address_<area>_tests of its tests.
#
#   Engine sources include internal headers by area ("western/segment.h").
#   Each area compiles against an include root of its own that holds its
#   folder and the folders of the areas below it, and nothing else, so a
#   lower area cannot include a higher one's header: the build fails.  The
#   public C interface (address/include) is open to every area.
function(cardaddr_engine_area area)
  cmake_parse_arguments(A "" "" "SOURCES;BELOW;TESTS;TEST_DEFINITIONS" ${ARGN})
  set(target address_${area})
  add_library(${target} STATIC ${A_SOURCES})

  set(root ${CMAKE_BINARY_DIR}/address/include-roots/${area})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(seen IN ITEMS ${area} ${A_BELOW})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/address/${seen} ${root}/${seen} SYMBOLIC)
  endforeach()
  target_include_directories(${target}
    PUBLIC ${PROJECT_SOURCE_DIR}/address/include
    PRIVATE ${root})
  foreach(below IN LISTS A_BELOW)
    target_link_libraries(${target} PUBLIC address_${below})
  endforeach()

  if(A_TESTS AND CARDADDR_BUILD_TESTS)
    cardaddr_add_gtest(${target}_tests SOURCES ${A_TESTS} LIBS ${target})
    # Tests also see the helpers shared by the engine's tests (address/testing)
    # and the text layer's header-only codec those helpers convert with.
    set(tests_root ${CMAKE_BINARY_DIR}/address/include-roots/tests)
    foreach(shared testing text)
      if(NOT EXISTS ${tests_root}/${shared})
        file(MAKE_DIRECTORY ${tests_root})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/address/${shared} ${tests_root}/${shared} SYMBOLIC)
      endif()
    endforeach()
    target_include_directories(${target}_tests PRIVATE ${root} ${tests_root})
    if(A_TEST_DEFINITIONS)
      target_compile_definitions(${target}_tests PRIVATE ${A_TEST_DEFINITIONS})
    endif()
  endif()
endfunction()
