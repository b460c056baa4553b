# address/address.h compiled as C11 and run against the engine: the
# declarations a C program sees must reach the same functions with the same
# arguments as the C++ headers do.
if(COMMAND cardaddr_add_gtest)
  add_executable(address_h_c_test ${CMAKE_CURRENT_LIST_DIR}/address_h_test.c)
  set_target_properties(address_h_c_test PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON
                        C_EXTENSIONS OFF)
  target_link_libraries(address_h_c_test PRIVATE address_engine)
  add_test(NAME address_h_c_test COMMAND address_h_c_test)
  set_tests_properties(address_h_c_test PROPERTIES LABELS unit)
endif()
