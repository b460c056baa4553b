# The Korean, Japanese and Chinese street extractors through addrtool (addrtool
# is defined later, in address/cli; the target is resolved when the build is
# generated).
if(COMMAND cardaddr_add_cli_cases)
  cardaddr_add_cli_cases(east_asia_cli_cases PROGRAM addrtool TABLE east_asia_cli_cases.tsv)
endif()
