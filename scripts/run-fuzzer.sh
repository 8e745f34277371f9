#!/usr/bin/env bash
# run-fuzzer.sh FUZZER SECONDS WORKDIR [SEEDDIR...]
# Runs a libFuzzer target for a short time, keeping its corpus in WORKDIR.
set -euo pipefail
fuzzer=$1; seconds=$2; work=$3; shift 3
mkdir -p "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0}"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=0 "$work" "$@"
