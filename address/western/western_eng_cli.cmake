# addrtool on English-writing, Latin-script Asian and other western streets
# (addrtool is defined later, in address/cli; the target is resolved when the
# build is generated).  The table is written by make_western_eng_cli.py from
# readable rows; the second test fails when the two drift apart.
if(COMMAND cardaddr_add_cli_cases)
  cardaddr_add_cli_cases(western_eng_cli PROGRAM addrtool TABLE western_eng_cli.tsv)
  add_test(NAME western_eng_cli_table_fresh
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/make_western_eng_cli.py --check)
  set_tests_properties(western_eng_cli_table_fresh PROPERTIES LABELS cli)
endif()
