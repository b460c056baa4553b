# The country-name tables: rerun the generator into the build tree and fail
# when the committed source differs (skipped when the CLDR data is missing).
if(COMMAND cardaddr_add_gtest)
  add_test(NAME country_name_table_is_fresh
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gen_country_names.py
            --cldr /usr/share/unicode/cldr
            --codes ${PROJECT_SOURCE_DIR}/address/include/address/country_codes.h
            --output ${CMAKE_CURRENT_BINARY_DIR}/country_name_tab.cpp
            --compare ${PROJECT_SOURCE_DIR}/address/countries/country_name_tab.cpp)
  set_tests_properties(country_name_table_is_fresh PROPERTIES LABELS data SKIP_RETURN_CODE 77)
endif()

# The generator's own rules (shared names, repeated alternative names, layout).
if(COMMAND cardaddr_add_gtest)
  add_test(NAME country_name_generator_rules
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gen_country_names_test.py)
  set_tests_properties(country_name_generator_rules PROPERTIES LABELS data)
endif()
