#!/usr/bin/env bash
# Start-up time: from exec to the first presented frame, for the client (its
# first login frame, in the sample world, with no server needed) and, for
# comparison, for a minimal program that opens an SDL window with an OpenGL
# 3.3 core context and presents one cleared frame; median of RUNS (10) runs
# each, the two taking turns, both under SDL's offscreen driver. The goal:
# the client's median within GOAL_MS (1000) ms; the exit code is 1 when it is
# missed. The ratio to the minimal program is printed as information.
# Usage: bench/startup/startup_bench.sh [BUILD-FOLDER]   (build/release;
#   cmake --preset release && cmake --build --preset release first)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build/release}")
runs=${RUNS:-10}
goal=${GOAL_MS:-1000}
work=$(mktemp -d /tmp/qv-startup-XXXXXX)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null XDG_CONFIG_HOME="$work/config"
export QUORVANE_REPORT_FIRST_FRAME=1
"$build/tools/sample-world/qv-sample-world" "$work/world" >/dev/null
timer="$build/bench/startup/bench_startup_timer"

# One timed run of a program: its milliseconds to the line.
time_once() {
  "$timer" 1 "$@" | sed -n 's/^median: \(.*\) ms$/\1/p'
}

# The median of the numbers on standard input.
median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The two programs take turns, so that a machine growing faster or slower
# during the measurement weighs on both alike.
minimal_times=() client_times=()
for i in $(seq "$runs"); do
  minimal_times+=("$(time_once "first frame presented" "$build/bench/startup/bench_startup_minimal_frame")")
  client_times+=("$(cd "$work/world" && time_once "first login frame presented" "$build/src/app/quorvane")")
  echo "  run $i: minimal ${minimal_times[-1]} ms, client ${client_times[-1]} ms"
done
minimal=$(printf '%s\n' "${minimal_times[@]}" | median)
client=$(printf '%s\n' "${client_times[@]}" | median)
awk -v c="$client" -v m="$minimal" -v g="$goal" 'BEGIN {
  printf "client first login frame: median %.1f ms (goal <= %d ms): %s\n", c, g, c <= g ? "met" : "missed"
  printf "minimal program: median %.1f ms; client / minimal = %.2fx\n", m, c / m
  exit c <= g ? 0 : 1
}'
