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
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/src(/|$)")
    qv_fuzz_coverage(${A_NAME})
  endif()
endfunction()

# qv_fuzz_coverage(<target>): with QV_FUZZ, the coverage instrumentation
# libFuzzer steers by (the client's libraries and the fuzz targets).
function(qv_fuzz_coverage target)
  if(QV_FUZZ_COVERAGE)
    target_compile_options(${target} PRIVATE ${QV_FUZZ_COVERAGE})
  endif()
endfunction()

# The tests of one folder of tests/ (tests/ui, tests/game, ...) are built into
# one program, <folder>_tests, compiled in unity batches; each test below
# stays a ctest entry of its own, named as before, that runs the GoogleTest
# tests its own sources define (through --gtest_filter).
# scripts/check-test-claims.py checks at test time that every test the
# program holds is run by exactly one entry.

# qv_test_program(<test> <out-var>): the program that holds a test's sources.
function(qv_test_program test out)
  get_property(prog GLOBAL PROPERTY QV_TEST_PROGRAM_${test})
  if(NOT prog)
    message(FATAL_ERROR "qv_test_program: ${test} is not a test of qv_add_test")
  endif()
  set(${out} ${prog} PARENT_SCOPE)
endfunction()

# The test programs' own sources are not optimised: in a Debug build their
# checks are as sanitized at -O0, and the optimiser took two thirds of their
# compile time; in the release build the optimiser doubled it (a batch of
# game tests: 43 CPU-seconds at -O2, 22 at -O0). What they test, the
# libraries, keeps the build's own level (-O1, -O2), and that is what the
# release build's tests are for: faults that show only once gcc optimises
# the client's code.
# gcc also reads a GoogleTest check that is the whole body of an unbraced if
# as an ambiguous else: the check's own expansion blocks that else.
#
# GoogleTest and GoogleMock are read by every batch of a test program, and
# with clang reading them took a batch of the sanitized build about 3.5
# CPU-seconds: there each program reads them once, into a precompiled header
# (two test programs' batches: 131 and 147 CPU-seconds without, 96 and 97
# with, in two runs). It is made without its file time in it, so that the
# compiler cache can reuse it and what is compiled with it. gcc's
# precompiled header saved nothing measurable (122 CPU-seconds without, 121
# and 154 with) and takes 110 MB a program: gcc reads the headers as before.
function(qv_test_compile_options prog)
  target_compile_options(${prog} PRIVATE $<$<CONFIG:Debug,RelWithDebInfo>:-O0>
    $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-else>)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${prog} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
    target_precompile_headers(${prog} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<gmock/gmock.h$<ANGLE-R>>")
  endif()
endfunction()

# The folder program of the current tests/ folder, made at its first test.
function(qv_folder_test_program out)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "/.*" "" folder "${rel}")
  if(folder STREQUAL "" OR folder MATCHES "^\\.\\.")
    message(FATAL_ERROR "qv_add_test outside tests/: ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set(prog ${folder}_tests)
  if(NOT TARGET ${prog})
    add_executable(${prog})
    set_target_properties(${prog} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests/${folder}")
    target_include_directories(${prog} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${prog} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    qv_test_compile_options(${prog})
    set_property(GLOBAL APPEND PROPERTY QV_TEST_PROGRAMS ${prog})
  endif()
  set(${out} ${prog} PARENT_SCOPE)
endfunction()

# The GoogleTest tests a source defines, as Suite.Name (TEST, TEST_F and
# TEST_P, whose instances are named Prefix/Suite.Name/N).
function(qv_test_names_of out)
  set(names)
  foreach(src IN LISTS ARGN)
    file(STRINGS "${src}" lines REGEX "^[ \t]*TEST(_F|_P)?\\([ \t]*[A-Za-z_0-9]+[ \t]*,[ \t]*[A-Za-z_0-9]+")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*TEST(_F|_P)?\\([ \t]*([A-Za-z_0-9]+)[ \t]*,[ \t]*([A-Za-z_0-9]+).*" "\\2.\\3" name "${line}")
      list(APPEND names ${name})
    endforeach()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# qv_test_sources(<test> <sources>...): more sources of an existing test.
function(qv_test_sources test)
  qv_test_program(${test} prog)
  set(abs)
  foreach(src IN LISTS ARGN)
    get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND abs "${path}")
  endforeach()
  if(prog STREQUAL test)
    target_sources(${prog} PRIVATE ${abs})
    return()
  endif()
  # Tests compiled into the same program read their tests from their own
  # files only: a source shared with another program (a writer of tools/) adds
  # no test.
  set(own)
  foreach(path IN LISTS abs)
    if(path MATCHES "^${PROJECT_SOURCE_DIR}/tests/")
      list(APPEND own "${path}")
    endif()
  endforeach()
  target_sources(${prog} PRIVATE ${abs})
  qv_test_names_of(names ${own})
  get_target_property(filter ${prog} QV_FILTER_${test})
  foreach(name IN LISTS names)
    get_property(owner GLOBAL PROPERTY QV_TEST_NAME_${prog}_${name})
    if(owner)
      message(FATAL_ERROR "The test ${name} is defined twice in the program ${prog} (by ${owner} and ${test}): rename one")
    endif()
    set_property(GLOBAL PROPERTY QV_TEST_NAME_${prog}_${name} ${test})
    if(filter)
      string(APPEND filter ":${name}:*/${name}/*")
    else()
      set(filter "${name}:*/${name}/*")
    endif()
  endforeach()
  set_target_properties(${prog} PROPERTIES QV_FILTER_${test} "${filter}")
endfunction()

# qv_test_optimised(<test> <sources>...): sources of a test whose own code
# does heavy work while the test runs (scanning the tree, searching frames):
# compiled at the build's own optimisation like the libraries, not at the
# -O0 of the other test sources.
function(qv_test_optimised test)
  qv_test_program(${test} prog)
  foreach(src IN LISTS ARGN)
    get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(SOURCE "${path}" TARGET_DIRECTORY ${prog} APPEND PROPERTY COMPILE_OPTIONS
                 $<$<CONFIG:Debug>:-O1> $<$<CONFIG:RelWithDebInfo>:-O2>)
    # The program's precompiled header is made at -O0, and clang reads none
    # into a source compiled at another level.
    set_property(SOURCE "${path}" TARGET_DIRECTORY ${prog} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
endfunction()

# qv_test_link(<test> <libraries>...), qv_test_includes(<test> <folders>...),
# qv_test_defines(<test> <definitions>...), qv_test_depends(<test> <targets>...):
# what a test's sources need, given to the program that holds them.
function(qv_test_link test)
  qv_test_program(${test} prog)
  target_link_libraries(${prog} PRIVATE ${ARGN})
endfunction()
function(qv_test_includes test)
  qv_test_program(${test} prog)
  target_include_directories(${prog} PRIVATE ${ARGN})
endfunction()
function(qv_test_defines test)
  qv_test_program(${test} prog)
  target_compile_definitions(${prog} PRIVATE ${ARGN})
endfunction()
function(qv_test_depends test)
  qv_test_program(${test} prog)
  add_dependencies(${prog} ${ARGN})
endfunction()

# qv_add_test(NAME <test> LABEL <folder> SOURCES ... [LIBS ...] [ENV k=v ...]
#             [XVFB] [TIMEOUT s] [ARGS ...] [OWN_PROGRAM])
#   GoogleTest sources registered with ctest as <test> under the given label.
#   XVFB runs them inside a private X server (tests that need real windows).
#   OWN_PROGRAM builds them into a program of their own named <test> (for a
#   test with a main of its own or link settings no other test may share).
function(qv_add_test)
  cmake_parse_arguments(A "XVFB;OWN_PROGRAM" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;ENV;ARGS" ${ARGN})
  if(A_OWN_PROGRAM)
    add_executable(${A_NAME})
    target_include_directories(${A_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${A_NAME} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    qv_test_compile_options(${A_NAME})
    set(prog ${A_NAME})
  else()
    qv_folder_test_program(prog)
    get_property(known GLOBAL PROPERTY QV_TEST_PROGRAM_${A_NAME})
    if(known)
      message(FATAL_ERROR "qv_add_test: ${A_NAME} is added twice")
    endif()
  endif()
  set_property(GLOBAL PROPERTY QV_TEST_PROGRAM_${A_NAME} ${prog})
  set_property(GLOBAL APPEND PROPERTY QV_TESTS_OF_${prog} ${A_NAME})
  qv_test_sources(${A_NAME} ${A_SOURCES})
  if(A_LIBS)
    target_link_libraries(${prog} PRIVATE ${A_LIBS})
  endif()
  set(xvfb)
  if(A_XVFB)
    set(xvfb XVFB)
  endif()
  qv_add_test_run(NAME ${A_NAME} TARGET ${A_NAME} LABEL ${A_LABEL} ${xvfb}
    TIMEOUT "${A_TIMEOUT}" ENV ${A_ENV} ARGS ${A_ARGS})
endfunction()

# qv_add_test_run(NAME <test> TARGET <test or program> LABEL <folder> [XVFB]
#                 [TIMEOUT s] [ENV k=v ...] [ARGS ...])
#   One more ctest run of an existing test (for instance one test of it in a
#   fresh X server of its own), or a run of a program. A --gtest_filter among
#   the ARGS that names tests runs those (they must be tests of <test>: the
#   program's claims check says so); one that only excludes (it starts with
#   "-") narrows the test's own tests.
function(qv_add_test_run)
  cmake_parse_arguments(A "XVFB" "NAME;TARGET;LABEL;TIMEOUT" "ENV;ARGS" ${ARGN})
  get_property(prog GLOBAL PROPERTY QV_TEST_PROGRAM_${A_TARGET})
  set(args)
  if(prog AND NOT prog STREQUAL A_TARGET)
    set(own "$<TARGET_PROPERTY:${prog},QV_FILTER_${A_TARGET}>")
    set(filter "--gtest_filter=${own}")
    set(claim "${A_TARGET} =")
    foreach(arg IN LISTS A_ARGS)
      if(arg MATCHES "^--gtest_filter=-(.*)")
        set(filter "--gtest_filter=${own}-${CMAKE_MATCH_1}")
        set(claim "${A_TARGET} =-${CMAKE_MATCH_1}")
      elseif(arg MATCHES "^--gtest_filter=(.*)")
        set(filter "${arg}")
        set(claim "${A_TARGET} ${CMAKE_MATCH_1}")
      else()
        list(APPEND args "${arg}")
      endif()
    endforeach()
    list(APPEND args "${filter}")
    set_property(GLOBAL APPEND PROPERTY QV_RUNS_OF_${prog} "${A_NAME} ${claim}")
  else()
    set(prog ${A_TARGET})
    set(args ${A_ARGS})
  endif()
  if(A_XVFB)
    add_test(NAME ${A_NAME}
      COMMAND "${PROJECT_SOURCE_DIR}/scripts/with-xvfb.sh" $<TARGET_FILE:${prog}> ${args})
  else()
    add_test(NAME ${A_NAME} COMMAND ${prog} ${args})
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

# At the end of the configure step: for each folder program, a ctest entry
# that checks every test the program holds is run, and that each run of it
# runs only tests of its own sources (scripts/check-test-claims.py). The
# claims file has a line per test (its name and the tests its sources define)
# and a line per ctest run (its name, its test, and its filter: "=" for the
# test's own tests, "=-..." for those less some).
function(qv_finish_test_programs)
  get_property(progs GLOBAL PROPERTY QV_TEST_PROGRAMS)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  foreach(prog IN LISTS progs)
    get_property(tests GLOBAL PROPERTY QV_TESTS_OF_${prog})
    set(lines)
    foreach(test IN LISTS tests)
      get_target_property(filter ${prog} QV_FILTER_${test})
      if(NOT filter)
        message(FATAL_ERROR "The test ${test} of ${prog} defines no GoogleTest test")
      endif()
      string(APPEND lines "test ${test} ${filter}\n")
    endforeach()
    get_property(runs GLOBAL PROPERTY QV_RUNS_OF_${prog})
    foreach(run IN LISTS runs)
      string(APPEND lines "run ${run}\n")
    endforeach()
    set(claims "${PROJECT_BINARY_DIR}/tests/${prog}.claims")
    file(WRITE "${claims}" "${lines}")
    string(REGEX REPLACE "_tests$" "" label "${prog}")
    add_test(NAME ${prog}_claims
      COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/scripts/check-test-claims.py"
              $<TARGET_FILE:${prog}> "${claims}")
    # Listing the tests loads the program as a run does: the same leak
    # suppressions (a system library's background start can end with it).
    set_tests_properties(${prog}_claims PROPERTIES LABELS "${label}"
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0")
  endforeach()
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
  qv_fuzz_coverage(${A_NAME})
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

# Unity builds (CMAKE_UNITY_BUILD, set by the presets) compile several sources
# of a target as one translation unit. scripts/unity-groups.py chooses the
# batches so that no source of a batch can see a name, a using-directive or a
# macro of another that would change it; a target's largest batch is its
# QV_UNITY_BATCH property, else CMAKE_UNITY_BUILD_BATCH_SIZE. Called once, at
# the end of the top CMakeLists.txt, when every target is known.
function(qv_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    qv_targets_below("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(qv_unity_batches)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  qv_targets_below("${PROJECT_SOURCE_DIR}" targets)
  set(manifest "${PROJECT_BINARY_DIR}/unity-sources.txt")
  set(batches "${PROJECT_BINARY_DIR}/unity-batches.txt")
  set(lines "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT unity OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(largest ${target} QV_UNITY_BATCH)
    if(NOT largest)
      set(largest ${CMAKE_UNITY_BUILD_BATCH_SIZE})
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(src IN LISTS sources)
      if(src MATCHES "\\$<" OR src MATCHES "^${PROJECT_BINARY_DIR}/")
        continue()
      endif()
      get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${dir}")
      string(APPEND lines "${target}\t${dir}\t${largest}\t${path}\n")
    endforeach()
  endforeach()
  file(WRITE "${manifest}" "${lines}")
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/scripts/unity-groups.py"
                          "${manifest}" "${batches}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "scripts/unity-groups.py failed")
  endif()
  file(STRINGS "${batches}" rows)
  set(grouped)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 0 target)
    list(GET fields 1 path)
    list(GET fields 2 batch)
    set_property(SOURCE "${path}" TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${batch})
    list(APPEND grouped ${target})
  endforeach()
  # Every unity target batches by these groups; a source without one is
  # compiled on its own.
  foreach(target IN LISTS targets)
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity)
      set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    endif()
  endforeach()
endfunction()
