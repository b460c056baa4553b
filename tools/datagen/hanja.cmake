# The Hanja reading table: rerun the generator into the build tree and fail
# when the committed table differs (skipped when the source data is missing);
# and the generator's own rules on small hand-made data.
if(COMMAND cardaddr_add_gtest)
  add_test(NAME h2h_table_is_fresh
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gen_h2h.py
            --compare ${PROJECT_SOURCE_DIR}/address/east_asia/h2h_table.inc
            ${CMAKE_CURRENT_BINARY_DIR}/h2h_table.inc)
  set_tests_properties(h2h_table_is_fresh PROPERTIES LABELS data SKIP_RETURN_CODE 77
    ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  add_test(NAME gen_h2h_rules
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gen_h2h_test.py)
  set_tests_properties(gen_h2h_rules PROPERTIES LABELS unit ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endif()
