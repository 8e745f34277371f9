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
run=("$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048)
if [ "$floor" -le 0 ]; then
  exec "${run[@]}" -print_final_stats=0 "$work" "$@"
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"${run[@]}" -print_final_stats=1 "$work" "$@" 2>"$log" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$log" >&2
  exit "$status"
fi
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
name=$(basename "$fuzzer")
if [ -z "$rate" ] || [ "$rate" -lt "$floor" ]; then
  tail -n 40 "$log" >&2
  echo "$name: ${rate:-no} executions a second, under the floor of $floor" >&2
  exit 1
fi
echo "$name: $rate executions a second"
