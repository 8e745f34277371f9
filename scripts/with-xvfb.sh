#!/usr/bin/env bash
# with-xvfb.sh CMD...: runs CMD with DISPLAY set to a private Xvfb server,
# or the current display when QV_USE_DISPLAY=1 is set. SDL is pointed at X11.
# -noreset: the server must not restart when a test's last connection closes,
# or a test that opens the display again can find it gone for a moment.
set -euo pipefail
if [ "${QV_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=x11
  exec "$@"
fi
exec 3>&1
tmp=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$tmp/display" 2>"$tmp/xvfb.log" &
xpid=$!
for _ in $(seq 1 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.05
done
if [ ! -s "$tmp/display" ]; then
  echo "with-xvfb: Xvfb did not start" >&2
  cat "$tmp/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(cat "$tmp/display")"
export SDL_VIDEODRIVER=x11
"$@"
