# European street slices end to end through addrtool.
if(COMMAND cardaddr_add_cli_cases)
  cardaddr_add_cli_cases(western_eu_cli PROGRAM addrtool TABLE western_eu_cli.tsv)
endif()
