#!/usr/bin/env bash
# Installs what is missing, builds the debug build (AddressSanitizer, UBSan,
# libFuzzer targets) and runs every test: unit tests and the windowed tests
# inside a private Xvfb. Then each fuzz target of the same build runs for a
# short while from its corpus, two at a time or one a core, failing one that
# stays under its floor of executions a second. Then it builds the release
# build (the optimised one the run command plays) and runs the unit and
# windowed tests there once more. Last the world's tests run once under
# ThreadSanitizer. Arguments go to every ctest run; the exit code is non-zero
# when any run failed. A build fails on any compiler or linker warning. The
# wall time of each stage is printed at the end. The walks through the local
# world (label "walk") play against the clock of a busy machine: when only
# walks failed in a run, they run once more, and a walk fails the run only
# when it fails twice (both runs' output stays in the log).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# The wall time of each stage, printed at the end however the run ends.
stage_times=()
run_started=$SECONDS
print_stage_times() {
  echo "stage times (wall, seconds):"
  for line in "${stage_times[@]}"; do echo "  $line"; done
  echo "  total: $((SECONDS - run_started))"
}
trap print_stage_times EXIT
# stage NAME COMMAND...: runs COMMAND, noting its time; returns its status.
stage() {
  local name=$1 started=$SECONDS status=0
  shift
  "$@" || status=$?
  stage_times+=("$(printf '%-18s %5d%s' "$name" $((SECONDS - started)) "$([ "$status" = 0 ] || echo "  (exit $status)")")")
  return "$status"
}

stage install bash scripts/install-deps.sh

export CCACHE_BASEDIR="$root"
# Objects compiled with debug information are reused by another clone of
# the project too (the compiler cache otherwise keys them by the folder).
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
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
# run_tests BUILD-FOLDER CTEST-ARGUMENTS...: a ctest run in BUILD-FOLDER; when
# every test that failed is a walk, the failed ones run once more.
rerun_walks_only=()
run_tests() {
  local dir=$1 status=0
  shift
  ctest --test-dir "$dir" "$@" && return 0 || status=$?
  local log="$dir/Testing/Temporary/LastTestsFailed.log" walks failed name
  [ -s "$log" ] || return "$status"
  walks=$(ctest --test-dir "$dir" -N -L '^walk$' | sed -n 's/^ *Test *#[0-9]*: *//p')
  failed=$(cut -d: -f2 "$log")
  for name in $failed; do
    grep -qxF "$name" <<<"$walks" || return "$status"
  done
  echo "only walks failed in $dir ($(echo $failed)): they run once more"
  ctest --test-dir "$dir" --output-on-failure --rerun-failed || return $?
  rerun_walks_only+=("$dir: $(echo $failed)")
}
# build PRESET [TARGET...]: configures and builds quietly; a warning fails it.
configure() { cmake --preset "$1" >/dev/null; }
build() {
  local preset=$1
  shift
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  bash scripts/quiet-build.sh --strict "build/$preset/build.log" --preset "$preset" -j "$jobs" "${targets[@]}"
}
status=0
stage "debug configure" configure debug
stage "debug build" build debug
stage "debug test" run_tests build/debug --output-on-failure -j "$jobs" -LE '^fuzz$' "$@" || { status=$?; note_failures build/debug; }

# The fuzzers, each alone on a core so that its speed can be held to a floor.
rm -f build/debug/fuzz-corpus/*.failure
stage "fuzz run" ctest --test-dir build/debug --output-on-failure -j "$jobs" -L '^fuzz$' "$@" || { status=$?; note_failures build/debug; }
# What each failed fuzzer found, once more at the end of the output.
for digest in build/debug/fuzz-corpus/*.failure; do
  [ -f "$digest" ] && cat "$digest"
done

# An uninitialised read or undefined behaviour can pass the sanitized debug
# build and still go wrong once gcc optimises: the same tests in the release
# build (it has no fuzz targets), with a settings folder of its own.
stage "release configure" configure release
stage "release build" build release
XDG_CONFIG_HOME="${XDG_CONFIG_HOME_FOR_TESTS:-$root/build/release/xdg-config}" \
  stage "release test" run_tests build/release --output-on-failure -j "$jobs" "$@" || { status=$?; note_failures build/release; }

# The world's model-loading thread runs beside the main thread: the world's
# tests once more under ThreadSanitizer, building only their program and
# what it links (the windowed ones are left to the builds above).
stage "tsan configure" configure tsan
stage "tsan build" build tsan world_tests
TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}" \
  XDG_CONFIG_HOME="${XDG_CONFIG_HOME_FOR_TESTS:-$root/build/tsan/xdg-config}" \
  stage "tsan test" ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L '^world$' -E pixel "$@" || { status=$?; note_failures build/tsan; }

cat build/*/e2e-failures.txt 2>/dev/null || true
for run in "${rerun_walks_only[@]}"; do
  echo "failed once, passed when run again in $run"
done
for run in "${failed_runs[@]}"; do
  echo "failed in $run"
done
exit "$status"
