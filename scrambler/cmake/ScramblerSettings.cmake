# scrambler_write_settings(<header>)
#   Checks the scrambler's key and mask cache variables and writes them into
#   one generated header, keys as byte arrays (so that no value needs
#   escaping) followed by a terminating zero.

function(_scrambler_key_bytes out value name)
  if(value STREQUAL "")
    message(FATAL_ERROR "${name} must not be empty")
  endif()
  string(HEX "${value}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " bytes "${hex}")
  set(${out} "${bytes}0x00" PARENT_SCOPE)
endfunction()

function(_scrambler_mask out value name)
  if(NOT value MATCHES "^(0[xX][0-9a-fA-F]+|[0-9]+)$")
    message(FATAL_ERROR "${name} must be a number 0-255, got '${value}'")
  endif()
  math(EXPR number "${value}" OUTPUT_FORMAT HEXADECIMAL)
  if(number GREATER 255)
    message(FATAL_ERROR "${name} must be a number 0-255, got '${value}'")
  endif()
  set(${out} "${number}" PARENT_SCOPE)
endfunction()

# scrambler_setting(<variable> <default> <help>)
#   A cache variable; SCRAMBLER_SETTINGS_ARE_DEFAULTS (in the caller's scope)
#   stays true while every setting keeps its default, which the command-line
#   case tables with their exact bytes rely on.
macro(scrambler_setting variable default help)
  set(${variable} "${default}" CACHE STRING "${help}")
  if(NOT DEFINED SCRAMBLER_SETTINGS_ARE_DEFAULTS)
    set(SCRAMBLER_SETTINGS_ARE_DEFAULTS TRUE)
  endif()
  if(NOT "${${variable}}" STREQUAL "${default}")
    set(SCRAMBLER_SETTINGS_ARE_DEFAULTS FALSE)
  endif()
endmacro()

function(scrambler_write_settings header)
  _scrambler_key_bytes(SCRAMBLER_URL_KEY_BYTES "${SCRAMBLER_URL_KEY}" SCRAMBLER_URL_KEY)
  _scrambler_key_bytes(SCRAMBLER_RESPONSE_KEY_A_BYTES "${SCRAMBLER_RESPONSE_KEY_A}" SCRAMBLER_RESPONSE_KEY_A)
  _scrambler_key_bytes(SCRAMBLER_RESPONSE_KEY_B_BYTES "${SCRAMBLER_RESPONSE_KEY_B}" SCRAMBLER_RESPONSE_KEY_B)
  _scrambler_key_bytes(SCRAMBLER_TOKEN_KEY_BYTES "${SCRAMBLER_TOKEN_KEY}" SCRAMBLER_TOKEN_KEY)
  _scrambler_mask(SCRAMBLER_KEY_MASK_VALUE "${SCRAMBLER_KEY_MASK}" SCRAMBLER_KEY_MASK)
  _scrambler_mask(SCRAMBLER_DATA_MASK_VALUE "${SCRAMBLER_DATA_MASK}" SCRAMBLER_DATA_MASK)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/settings.h.in ${header} @ONLY)
endfunction()
