#!/usr/bin/env bash
# Start-up time: from exec to the first presented frame, for the client (its
# first login frame, in the sample world, with no server needed) and for a
# minimal program that opens an SDL window with an OpenGL 3.3 core context and
# presents one cleared frame; median of RUNS (10) runs each, both under SDL's
# offscreen driver. The goal: the client within twice the minimal program.
# Usage: bench/startup/startup_bench.sh [BUILD-FOLDER]   (build/release;
#   cmake --preset release && cmake --build --preset release first)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build/release}")
runs=${RUNS:-10}
work=$(mktemp -d /tmp/qv-startup-XXXXXX)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null XDG_CONFIG_HOME="$work/config"
export QUORVANE_REPORT_FIRST_FRAME=1
"$build/tools/sample-world/qv-sample-world" "$work/world" >/dev/null
timer="$build/bench/startup/bench_startup_timer"

# Runs the timer on a program; prints its lines and leaves the median in $median.
measure() {
  local out
  out=$("$timer" "$runs" "$@")
  echo "$out" | sed 's/^/  /'
  median=$(echo "$out" | sed -n 's/^median: \(.*\) ms$/\1/p')
}

echo "minimal SDL + OpenGL 3.3 program:"
measure "first frame presented" "$build/bench/startup/bench_startup_minimal_frame"
minimal=$median
echo "client (first login frame):"
cd "$work/world"
measure "first login frame presented" "$build/src/shell/quorvane"
client=$median
awk -v c="$client" -v m="$minimal" \
  'BEGIN { r = c / m; printf "client %.1f ms / minimal %.1f ms = %.2fx (goal <= 2x): %s\n", c, m, r, r <= 2 ? "met" : "missed" }'
