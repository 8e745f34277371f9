# qv_add_library(NAME <target> SOURCES ... [LIBS ...])
#   A subsystem library; headers are included as "<subsystem>/<file>.h"
#   relative to src/.
function(qv_add_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  if(A_LIBS)
    target_link_libraries(${A_NAME} PUBLIC ${A_LIBS})
  endif()
endfunction()

# qv_add_test(NAME <target> LABEL <folder> SOURCES ... [LIBS ...] [ENV k=v ...]
#             [XVFB] [TIMEOUT s] [ARGS ...])
#   A GoogleTest program registered with ctest under the given label.
#   XVFB runs it inside a private X server (tests that need real windows).
function(qv_add_test)
  cmake_parse_arguments(A "XVFB" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;ENV;ARGS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_include_directories(${A_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(xvfb)
  if(A_XVFB)
    set(xvfb XVFB)
  endif()
  qv_add_test_run(NAME ${A_NAME} TARGET ${A_NAME} LABEL ${A_LABEL} ${xvfb}
    TIMEOUT "${A_TIMEOUT}" ENV ${A_ENV} ARGS ${A_ARGS})
endfunction()

# qv_add_test_run(NAME <test> TARGET <test program> LABEL <folder> [XVFB]
#                 [TIMEOUT s] [ENV k=v ...] [ARGS ...])
#   One more ctest run of an existing test program (for instance one test of
#   it in a fresh X server of its own).
function(qv_add_test_run)
  cmake_parse_arguments(A "XVFB" "NAME;TARGET;LABEL;TIMEOUT" "ENV;ARGS" ${ARGN})
  if(A_XVFB)
    add_test(NAME ${A_NAME}
      COMMAND "${PROJECT_SOURCE_DIR}/scripts/with-xvfb.sh" $<TARGET_FILE:${A_TARGET}> ${A_ARGS})
  else()
    add_test(NAME ${A_NAME} COMMAND ${A_TARGET} ${A_ARGS})
  endif()
  set(env "QV_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "QV_BINARY_DIR=${PROJECT_BINARY_DIR}"
          "ALSOFT_DRIVERS=null"
          "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0"
          ${A_ENV})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${A_NAME} PROPERTIES LABELS "${A_LABEL}"
    ENVIRONMENT "${env}" TIMEOUT ${A_TIMEOUT})
endfunction()

# qv_add_fuzzer(NAME <target> SOURCES ... [LIBS ...] [CORPUS dir] [MIN_EXECS n])
#   A libFuzzer target; also registered with ctest (label "fuzz") to run for
#   QV_FUZZ_SECONDS so CI exercises every fuzzer briefly (unless QV_FUZZ_RUNS
#   is off). The run fails when the fuzzer stays under QV_FUZZ_MIN_EXECS
#   executions a second, a floor only an optimised build sets.
function(qv_add_fuzzer)
  cmake_parse_arguments(A "" "NAME;CORPUS;MIN_EXECS" "SOURCES;LIBS" ${ARGN})
  if(NOT QV_FUZZ)
    return()
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_include_directories(${A_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS})
  target_link_options(${A_NAME} PRIVATE -fsanitize=fuzzer)
  set(work "${PROJECT_BINARY_DIR}/fuzz-corpus/${A_NAME}")
  set(dirs "${work}")
  if(A_CORPUS)
    list(APPEND dirs "${A_CORPUS}")
  endif()
  if(NOT QV_FUZZ_RUNS)
    return()
  endif()
  # A target known to be slower names its own, lower floor (MIN_EXECS).
  set(floor ${QV_FUZZ_MIN_EXECS})
  if(A_MIN_EXECS AND floor GREATER A_MIN_EXECS)
    set(floor ${A_MIN_EXECS})
  endif()
  add_test(NAME fuzz.${A_NAME}
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/run-fuzzer.sh" $<TARGET_FILE:${A_NAME}>
            ${QV_FUZZ_SECONDS} ${dirs})
  set_tests_properties(fuzz.${A_NAME} PROPERTIES LABELS "fuzz"
    TIMEOUT 600 ENVIRONMENT "QV_FUZZ_MIN_EXECS=${floor}")
endfunction()

# qv_add_bench(NAME <target> SOURCES ... [LIBS ...])
#   A Google Benchmark program; also registered with ctest (label "bench")
#   to run every benchmark once, for a moment, so that one that aborts or
#   reports an error fails the run. Minimum times the benchmarks ask for in
#   code (bench_min_time.h) are shortened through QV_BENCH_MIN_TIME as well.
set(QV_BENCH_TEST_MIN_TIME 0.001 CACHE STRING "Seconds each benchmark runs for as a test")
function(qv_add_bench)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT QV_BENCH)
    return()
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_include_directories(${A_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
  qv_add_test_run(NAME ${A_NAME} TARGET ${A_NAME} LABEL bench
    ENV SDL_VIDEODRIVER=offscreen "QV_BENCH_MIN_TIME=${QV_BENCH_TEST_MIN_TIME}"
    ARGS "--benchmark_min_time=${QV_BENCH_TEST_MIN_TIME}")
  # An error a benchmark reports (SkipWithError) leaves the exit code at 0.
  set_tests_properties(${A_NAME} PROPERTIES FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
endfunction()

# qv_add_subfolders(<dir>): add_subdirectory for each <dir>/<sub>/CMakeLists.txt.
function(qv_add_subfolders dir)
  file(GLOB children LIST_DIRECTORIES true "${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()
