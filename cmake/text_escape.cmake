# qv_escape_text(<text> <code page> <out var>): the text, written in UTF-8,
# converted to the code page by iconv and escaped byte by byte for a C++
# string literal. ASCII texts need no conversion. Uses ${OUT} as scratch.
function(qv_escape_text text codepage outvar)
  if(text MATCHES "^[ -~]*$")
    string(HEX "${text}" hex)
  else()
    file(WRITE "${OUT}.in" "${text}")
    execute_process(COMMAND iconv -f UTF-8 -t ${codepage} "${OUT}.in" OUTPUT_FILE "${OUT}.bin"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "iconv cannot write \"${text}\" as ${codepage}")
    endif()
    file(READ "${OUT}.bin" hex HEX)
    file(REMOVE "${OUT}.in" "${OUT}.bin")
  endif()
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  set(${outvar} "${escaped}" PARENT_SCOPE)
endfunction()
