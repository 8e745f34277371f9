#!/usr/bin/env bash
# The real program when its display goes away, each case in an X server of
# its own: the X server ends, another client kills our connection, another
# client destroys our window. Every time the client must stop at once with a
# clear message and exit code 3: no crash, no hang, no leak report.
# Usage: display_lost_test.sh PATH-TO-quorvane
set -uo pipefail
client=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/qv-lost-XXXXXX)
pid=
xpid=
stop() { if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then kill -KILL "$1" 2>/dev/null; wait "$1" 2>/dev/null; fi; }
cleanup() { stop "$pid"; stop "$xpid"; rm -rf "$work"; }
trap cleanup EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"
export QUORVANE_REPORT_FRAMES=1
export SDL_VIDEODRIVER=x11
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Starts a private X server; sets $xpid and DISPLAY.
start_x() {
  rm -f display
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>display 2>xvfb.log &
  xpid=$!
  for _ in $(seq 1 100); do [ -s display ] && break; sleep 0.05; done
  [ -s display ] || { echo "Xvfb did not start"; cat xvfb.log; exit 1; }
  export DISPLAY=":$(cat display)"
}

. "$here/start_client.sh"

# Waits up to 30 s for the client to end and checks how it ended.
check_end() {
  local what=$1 log=$2 code
  for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then fail "$what: still running 30 s later"; stop "$pid"; pid=; return; fi
  wait "$pid"
  code=$?
  pid=
  [ "$code" = 3 ] || fail "$what: exit code $code (wanted 3)"
  grep -q "the connection to the display was lost\|the display" "$log" || fail "$what: no message"
  if grep -q "Sanitizer\|SEGV" "$log"; then fail "$what: a sanitizer spoke"; fi
  [ "$code" = 3 ] && ! grep -q "Sanitizer" "$log" || cat "$log"
  echo "$what: exit $code: $(grep -m1 "^quorvane: the" "$log")"
}

# 1. The X server ends.
start_x
if start_and_wait server.log; then
  kill -TERM "$xpid"
  wait "$xpid" 2>/dev/null
  xpid=
  check_end "X server ended" server.log
fi
stop "$pid"; stop "$xpid"; pid=; xpid=

# 2. Another client kills our connection (as xkill does).
start_x
if start_and_wait killed.log; then
  window=$(xdotool search --name '^Quorvane$' | head -n 1)
  if [ -z "$window" ]; then fail "no window titled Quorvane"; else xdotool windowkill "$window"; fi
  check_end "connection killed" killed.log
fi
stop "$pid"; stop "$xpid"; pid=; xpid=

# 3. Another client destroys our window.
start_x
if start_and_wait destroyed.log; then
  window=$(xdotool search --name '^Quorvane$' | head -n 1)
  if [ -z "$window" ]; then fail "no window titled Quorvane"; else /usr/bin/python3 "$here/destroy_window.py" "$window"; fi
  check_end "window destroyed" destroyed.log
fi
stop "$pid"; stop "$xpid"; pid=; xpid=

if [ "$failures" = 0 ]; then echo "3 passed, 0 failed"; exit 0; fi
echo "$failures failed"
exit 1
