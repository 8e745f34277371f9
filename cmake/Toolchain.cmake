# Compiler, linker, cache and sanitizer settings shared by every target.

find_program(QV_CCACHE ccache)
if(QV_CCACHE)
  # The test programs' precompiled headers: without these the cache keeps
  # nothing a precompiled header is made or read for (it cannot tell the
  # header's file times or its predefined macros from a change otherwise).
  set(QV_CCACHE_LAUNCHER "${CMAKE_COMMAND}" -E env
    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    "${QV_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${QV_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QV_CCACHE_LAUNCHER})
endif()

find_program(QV_MOLD mold)
if(QV_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # clang reads libstdc++'s own use of the deprecated get_temporary_buffer
  # (inside std::stable_sort) as ours; the project deprecates nothing itself.
  add_compile_options(-Wno-deprecated-declarations)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # gcc 12 at -O2 reports these inside libstdc++ (a string assigned a
  # literal, an optional string, a vector grown after its initialiser list,
  # a range inserted into a vector made of four bytes) for code that is
  # correct. Uninitialised reads and bounds stay checked by clang's warnings
  # and by the sanitized debug build.
  add_compile_options(-Wno-array-bounds -Wno-restrict -Wno-maybe-uninitialized
    -Wno-stringop-overread)
  # A unity build includes each source into another, and gcc then takes a
  # test's fixture in an anonymous namespace for one a header shares.
  if(CMAKE_UNITY_BUILD)
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

if(QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(QV_TSAN)
  if(QV_SANITIZE)
    message(FATAL_ERROR "QV_TSAN and QV_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(QV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QV_FUZZ needs clang (use the debug or fuzz preset)")
  endif()
  # Coverage instrumentation for what the fuzzers explore: the client's own
  # libraries (src/) and the fuzz targets (qv_fuzz_coverage in Helpers.cmake);
  # only fuzz targets link libFuzzer's main. Tests, tools and benchmarks are
  # not instrumented: it took a third of their compile time and finds nothing
  # there.
  set(QV_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
endif()
