# Writes a header with a folder's Korean texts ("name text" lines) as CP949
# bytes, converted from the UTF-8 list by iconv.
# Run as: cmake -DIN=... -DOUT=... -P cp949_texts.cmake
include("${CMAKE_CURRENT_LIST_DIR}/text_escape.cmake")
file(STRINGS "${IN}" lines ENCODING UTF-8)
get_filename_component(list_name "${IN}" NAME)
set(body "#pragma once\n// Generated from ${list_name} by iconv (UTF-8 to CP949).\n")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_]+) (.+)$")
    set(name "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_2}")
    qv_escape_text("${text}" CP949 escaped)
    string(APPEND body "inline constexpr char ${name}[] = \"${escaped}\";  // ${text}\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${body}")
