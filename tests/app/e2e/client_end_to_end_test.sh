#!/usr/bin/env bash
# The real program, end to end. Run inside a private X server (with-xvfb.sh):
#   1. it opens its window, runs the login mode in an empty world for at
#      least 60 frames, and a close request to the window ends it with 0;
#   2. the same with SIGTERM;
#   3. without any display it stops at once, non-zero, saying why;
#   4. with its archive cut short it stops with a box that says why (drawn
#      by the client where the desktop shows none), and SIGTERM while the
#      box waits ends it within two seconds;
#   5. SIGTERM while start-up is stuck in a saved option file's script (a
#      backtracking pattern on a long text) ends it within two seconds.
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

# Starts the client (stderr into LOG) and waits up to 60 s for a window
# titled $2; sets $pid and $box.
start_for_window() {
  "$client" >"$1.out" 2>"$1" &
  pid=$!
  box=$(timeout 60 xdotool search --sync --name "$2" 2>/dev/null | head -n 1)
}
# Sends SIGTERM and checks that the client ends within 2 s.
ends_within_two_seconds() {
  local start=$(date +%s%N)
  kill -TERM "$pid"
  for _ in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  local took=$((($(date +%s%N) - start) / 1000000))
  if kill -0 "$pid" 2>/dev/null; then
    fail "$1: SIGTERM did not end the client within 2 s"; kill -KILL "$pid"
  else
    echo "$1: ended $took ms after SIGTERM"
  fi
  wait "$pid" 2>/dev/null
}

# 4. The archive cut short: the reason in a box, answered with Enter.
if [ -f data.lmf ]; then
  cp data.lmf whole.lmf
  truncate -s "$(($(stat -c %s data.lmf) / 2))" data.lmf
  start_for_window damaged.log '^Error$'
  if [ -z "$box" ]; then
    fail "damaged archive: no box"; cat damaged.log
  else
    dark=$(import -silent -window "$box" -depth 8 txt:- 2>/dev/null | awk -F'[(),]' 'NR > 1 && $2 + $3 + $4 < 200 { n++ } END { print n + 0 }')
    [ "$dark" -gt 100 ] || fail "damaged archive: the box shows no text"
    grep -q "data.lmf cannot be used: it is cut short or damaged" damaged.log || fail "damaged archive: no reason logged"
    xdotool windowfocus --sync "$box" key Return
    wait_exit
    [ "$code" != 0 ] && [ "$code" != timeout ] || fail "damaged archive: exit code $code after the box"
  fi
  start_for_window damaged-term.log '^Error$'
  if [ -n "$box" ]; then ends_within_two_seconds "the box waiting"; else fail "damaged archive: no box the second time"; fi
  pid=
  mv whole.lmf data.lmf
fi

# 5. Start-up stuck in a saved option file: a pattern that backtracks for
# ever on a long text.
mkdir -p SaveData
cp SaveData/OptionInfo.lua OptionInfo.kept 2>/dev/null
printf 'local s = ("a"):rep(5000) .. "c"\nStuck = s:find(("a-"):rep(12) .. "b")\n' >SaveData/OptionInfo.lua
"$client" >stuck.log.out 2>stuck.log &
pid=$!
sleep 1.5
ends_within_two_seconds "the stuck option file"
pid=
if [ -f OptionInfo.kept ]; then mv OptionInfo.kept SaveData/OptionInfo.lua; else rm -f SaveData/OptionInfo.lua; fi

if [ "$failures" = 0 ]; then echo "5 passed, 0 failed"; exit 0; fi
echo "$((5 - failures < 0 ? 0 : 5 - failures)) passed, $failures failed"
exit 1
