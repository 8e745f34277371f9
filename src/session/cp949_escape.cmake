# cp949_escape(<text> <out-var> <scratch-file-stem> <what>): the UTF-8 text
# converted to CP949 by iconv, each byte written as a C escape ("\xC3").
function(cp949_escape text outVar stem what)
  file(WRITE "${stem}.in" "${text}")
  execute_process(COMMAND iconv -f UTF-8 -t CP949 "${stem}.in" OUTPUT_FILE "${stem}.bin"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "iconv cannot write ${what} as CP949")
  endif()
  file(READ "${stem}.bin" hex HEX)
  file(REMOVE "${stem}.in" "${stem}.bin")
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  set(${outVar} "${escaped}" PARENT_SCOPE)
endfunction()
