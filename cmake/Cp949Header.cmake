# qv_cp949_header(<out> <list> <script> <comment>): writes a header of CP949
# byte literals from a UTF-8 list of the calling folder, by one of the
# scripts that escape texts through cmake/text_escape.cmake.
function(qv_cp949_header out list script comment)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_SOURCE_DIR}/${list} -DOUT=${out}
            -P ${script}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${list} ${script} ${PROJECT_SOURCE_DIR}/cmake/text_escape.cmake
    COMMENT "${comment}")
endfunction()
