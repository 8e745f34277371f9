#!/usr/bin/env bash
# run-fuzzer.sh FUZZER SECONDS WORKDIR [SEEDDIR...]
# Runs a libFuzzer target for a short time, keeping its corpus in WORKDIR.
# With QV_FUZZ_MIN_EXECS above 0 the run also fails when the fuzzer averaged
# fewer executions a second than that.
set -euo pipefail
fuzzer=$1; seconds=$2; work=$3; shift 3
mkdir -p "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0}"
floor=${QV_FUZZ_MIN_EXECS:-0}
run=("$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work-")
if [ "$floor" -le 0 ]; then
  exec "${run[@]}" -print_final_stats=0 "$work" "$@"
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"${run[@]}" -print_final_stats=1 "$work" "$@" 2>"$log" || status=$?
name=$(basename "$fuzzer")
if [ "$status" -ne 0 ]; then
  # The finding without the progress lines before it; the whole log and a
  # short digest stay beside the corpus (the test command prints every
  # digest again at its end, where a long log cannot bury it).
  cp "$log" "$work.log"
  first=$(grep -n -m1 -E '^==[0-9]+==|runtime error|^ERROR: libFuzzer|^INFO: libFuzzer: |out-of-memory|deadly signal' "$log" | cut -d: -f1 || true)
  why="exit $status"
  [ "$status" -gt 128 ] && why="$why: ended by signal $((status - 128)), perhaps for want of memory"
  { echo "$name failed ($why); whole log: $work.log"
    if [ -n "$first" ]; then tail -n "+$first" "$log" | grep -v -E '^#[0-9]+|^"|NEW_FUNC' | head -n 80
    else tail -n 40 "$log"; fi; } > "$work.failure"
  cat "$work.failure" >&2
  exit "$status"
fi
rm -f "$work.failure"
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
if [ -z "$rate" ] || [ "$rate" -lt "$floor" ]; then
  tail -n 40 "$log" >&2
  echo "$name: ${rate:-no} executions a second, under the floor of $floor" >&2
  exit 1
fi
echo "$name: $rate executions a second"
