# addrtool converting Korean lines from Hanja to Hangul (addrtool is defined
# later, in address/cli; the target is resolved when the build is generated).
if(COMMAND cardaddr_add_cli_cases)
  cardaddr_add_cli_cases(hanja_cli_cases PROGRAM addrtool TABLE hanja_cli_cases.tsv)
endif()
