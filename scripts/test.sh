#!/usr/bin/env bash
# Installs what is missing, builds the debug build (AddressSanitizer, UBSan,
# libFuzzer targets) and runs every test: unit tests and the windowed tests
# inside a private Xvfb. Then builds the release build (the optimised one the
# run command plays) and runs the unit and windowed tests there once more.
# Then the world's tests run once under ThreadSanitizer.
# Last the fuzz build (optimised, AddressSanitizer) builds only the fuzz
# targets and runs each for a short while from its corpus, failing one that
# stays under its floor of executions a second. Arguments go to every ctest
# run; the exit code is non-zero when any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/install-deps.sh

export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-$root/build}/.cache/quorvane-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
sym=$(command -v llvm-symbolizer-19 || command -v llvm-symbolizer || true)
if [ -n "$sym" ]; then export ASAN_SYMBOLIZER_PATH="$sym"; fi
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The machine's own settings folder is never touched by tests.
export XDG_CONFIG_HOME="${XDG_CONFIG_HOME_FOR_TESTS:-$root/build/debug/xdg-config}"

jobs=$(nproc)
# The names of the tests that failed, by build, repeated at the very end of the
# output where a shortened log still shows them.
failed_runs=()
# The windowed walks add why they failed to e2e-failures.txt of their build.
rm -f build/*/e2e-failures.txt
note_failures() {
  local log="$1/Testing/Temporary/LastTestsFailed.log"
  if [ -s "$log" ]; then
    failed_runs+=("$1: $(cut -d: -f2 "$log" | tr '\n' ' ')")
  fi
}
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
status=0
ctest --test-dir build/debug --output-on-failure -j "$jobs" "$@" || { status=$?; note_failures build/debug; }

# An uninitialised read or undefined behaviour can pass the sanitized debug
# build and still go wrong once gcc optimises: the same tests in the release
# build (it has no fuzz targets), with a settings folder of its own.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
XDG_CONFIG_HOME="${XDG_CONFIG_HOME_FOR_TESTS:-$root/build/release/xdg-config}" \
  ctest --test-dir build/release --output-on-failure -j "$jobs" "$@" || { status=$?; note_failures build/release; }

# The world's model-loading thread runs beside the main thread: the world's
# tests once more under ThreadSanitizer, building only their programs and
# what they link (the windowed ones are left to the builds above).
cmake --preset tsan >/dev/null
mapfile -t tsan_tests < <(ctest --test-dir build/tsan -N -L '^world$' -E pixel | sed -n 's/^ *Test *#[0-9]*: *//p')
cmake --build --preset tsan -j "$jobs" --target "${tsan_tests[@]}"
TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}" \
  XDG_CONFIG_HOME="${XDG_CONFIG_HOME_FOR_TESTS:-$root/build/tsan/xdg-config}" \
  ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L '^world$' -E pixel "$@" || { status=$?; note_failures build/tsan; }

# The fuzzers run here rather than in the debug build: optimised, they go
# deeper in the same seconds, and their speed can be held to a floor.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_all
rm -f build/fuzz/fuzz-corpus/*.failure
ctest --test-dir build/fuzz --output-on-failure -j "$jobs" "$@" || { status=$?; note_failures build/fuzz; }
# What each failed fuzzer found, once more at the end of the output.
for digest in build/fuzz/fuzz-corpus/*.failure; do
  [ -f "$digest" ] && cat "$digest"
done
cat build/*/e2e-failures.txt 2>/dev/null || true
for run in "${failed_runs[@]}"; do
  echo "failed in $run"
done
exit "$status"
