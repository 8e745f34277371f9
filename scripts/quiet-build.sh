#!/usr/bin/env bash
# quiet-build.sh [--strict] LOG CMAKE-BUILD-ARGS...
# Runs `cmake --build CMAKE-BUILD-ARGS...`, keeping its whole output in LOG,
# and shows one progress line instead of a line per build step (on a
# terminal it is rewritten in place; otherwise a line every tenth of the
# way). What the compiler or linker says (warnings, errors, the failed
# command) is shown in full. --strict fails the build when anything warned.
# The exit code is the build's, or 1 for a warning under --strict.
set -uo pipefail
strict=0
if [ "${1:-}" = --strict ]; then strict=1; shift; fi
log=${1:?quiet-build.sh needs a log file}; shift
mkdir -p "$(dirname "$log")"
tty=0
[ -t 2 ] && tty=1
export NINJA_STATUS="[%f/%t] "
cmake --build "$@" 2>&1 | tee "$log" | awk -v tty="$tty" -v name="$(basename "$(dirname "$log")")" '
  function clear() { if (tty && shown) { printf "\r\033[K" > "/dev/stderr"; shown = 0 } }
  /^\[[0-9]+\/[0-9]+\] / {
    split(substr($1, 2, length($1) - 2), n, "/")
    if (tty) { printf "\r\033[K%s: step %d of %d", name, n[1], n[2] > "/dev/stderr"; shown = 1 }
    else if (n[2] > 0 && int(10 * n[1] / n[2]) > tenth) {
      tenth = int(10 * n[1] / n[2]); printf "%s: step %d of %d\n", name, n[1], n[2] > "/dev/stderr"
    }
    next
  }
  /^ninja: no work to do/ { next }
  { clear(); print > "/dev/stderr" }
  END { clear() }'
status=${PIPESTATUS[0]}
warnings=$(grep -c -E '(^|[: ])warning: ' "$log" || true)
if [ "$status" -ne 0 ]; then
  echo "the build failed; its whole output: $log" >&2
  exit "$status"
fi
if [ "$warnings" -gt 0 ]; then
  echo "$warnings warning line(s) in the build; its whole output: $log" >&2
  if [ "$strict" = 1 ]; then exit 1; fi
fi
exit 0
