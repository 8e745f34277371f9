# Writes a header with the session's Korean texts as CP949 bytes, converted
# from this folder's UTF-8 list by iconv. Run as: cmake -DIN=... -DOUT=... -P
include(${CMAKE_CURRENT_LIST_DIR}/cp949_escape.cmake)
file(STRINGS "${IN}" lines ENCODING UTF-8)
set(body "#pragma once\n// Generated from session_texts.txt by iconv (UTF-8 to CP949).\n")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_]+) (.+)$")
    set(name "${CMAKE_MATCH_1}")
    cp949_escape("${CMAKE_MATCH_2}" escaped "${OUT}" "${name}")
    string(APPEND body "inline constexpr char ${name}[] = \"${escaped}\";  // ${CMAKE_MATCH_2}\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${body}")
