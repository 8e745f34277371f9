#!/usr/bin/env bash
# The real program, end to end. Run inside a private X server (with-xvfb.sh):
#   1. it opens its window, runs the login mode in an empty world for at
#      least 60 frames, and a close request to the window ends it with 0;
#   2. the same with SIGTERM;
#   3. without any display it stops at once, non-zero, saying why.
# Usage: client_end_to_end_test.sh PATH-TO-quorvane
set -uo pipefail
client=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_env.sh" e2e

. "$here/start_client.sh"

# Waits up to 30 s for the client to end; sets $code to its exit code.
wait_exit() {
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then code=timeout; return; fi
  wait "$pid"
  code=$?
}

# 1. Close request on the window.
if start_and_wait close.log; then
  window=$(xdotool search --name '^Quorvane$' | head -n 1)
  if [ -z "$window" ]; then
    fail "no window titled Quorvane"
  else
    # The screenshot key saves a picture of the window. (The sample world is
    # the default service and nobody is logged in: its stamp is empty.)
    xdotool windowfocus --sync "$window" key Print 2>/dev/null || xdotool key --window "$window" Print
    shot=
    for _ in $(seq 1 100); do
      shot=$(ls ScreenShot/*.jpg 2>/dev/null | head -n 1)
      [ -n "$shot" ] && grep -q "is Saved." close.log && break
      sleep 0.1
    done
    if [ -z "$shot" ]; then
      fail "the screenshot key saved no picture"; cat close.log
    else
      grep -q "chat: .*${shot##*/} is Saved.\|chat: .*is Saved." close.log || fail "no \"is Saved.\" line"
      size=$(identify -format '%m %wx%h' "$shot")
      [ "$size" = "JPEG 640x480" ] || fail "screenshot $shot is $size"
      echo "screenshot: $shot ($size)"
      # The logo (scr_logo.bmp, 96 x 24) is stamped into the lower right
      # corner: the gold of its frame at logo (1, 12), deep teal at (50, 12).
      for probe in "545 468 216 163 38" "594 468 14 77 92"; do
        set -- $probe
        rgb=$(convert "$shot" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:)
        echo "$rgb $3 $4 $5" | awk '{ for (i = 1; i <= 3; i++) { d = $i - $(i + 3); if (d < 0) d = -d; if (d > 40) exit 1 } }' ||
          fail "screenshot pixel ($1, $2) is $rgb, not the logo's $3 $4 $5"
      done
    fi
    /usr/bin/python3 "$here/send_close_request.py" "$window" || fail "could not send the close request"
  fi
  wait_exit
  [ "$code" = 0 ] || { fail "window close: exit code $code"; cat close.log; }
  frames=$(sed -n 's/^quorvane: \([0-9]*\) frames$/\1/p' close.log)
  [ -n "$frames" ] && [ "$frames" -ge 60 ] || fail "window close: $frames frames"
  [ -f "$XDG_CONFIG_HOME/quorvane/settings.reg" ] || fail "the default settings were not written"
  [ -d SaveData ] && [ -d Replay ] || fail "SaveData or Replay folder missing"
  echo "window close: exit $code after $frames frames"
fi
pid=

# 2. SIGTERM.
if start_and_wait term.log; then
  kill -TERM "$pid"
  wait_exit
  [ "$code" = 0 ] || { fail "SIGTERM: exit code $code"; cat term.log; }
  frames=$(sed -n 's/^quorvane: \([0-9]*\) frames$/\1/p' term.log)
  echo "SIGTERM: exit $code after $frames frames"
fi
pid=

# 3. No display at all.
(unset DISPLAY WAYLAND_DISPLAY; SDL_VIDEODRIVER=x11 timeout 30 "$client" >nodisplay.out 2>nodisplay.log)
code=$?
if [ "$code" = 0 ] || [ "$code" = 124 ]; then fail "without a display: exit code $code"; fi
grep -q "no display could be opened" nodisplay.log || { fail "without a display: no message"; cat nodisplay.log; }
(unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; XDG_RUNTIME_DIR=$work timeout 30 "$client" >nodisplay2.out 2>nodisplay2.log)
code2=$?
if [ "$code2" = 0 ] || [ "$code2" = 124 ]; then fail "without a display or driver: exit code $code2"; fi
grep -q "no display could be opened" nodisplay2.log || { fail "without a display or driver: no message"; cat nodisplay2.log; }
echo "no display: exit $code and $code2"

if [ "$failures" = 0 ]; then echo "3 passed, 0 failed"; exit 0; fi
echo "$((3 - failures < 0 ? 0 : 3 - failures)) passed, $failures failed"
exit 1
