#!/usr/bin/env bash
# A person's walk through the local world, from outside: scripts/run.sh
# starts the local servers and the real client in a private X server
# (with-xvfb.sh), and xdotool plays the person at the X keyboard and mouse.
#   1. The whole walk: the notice, the connection list, the account and
#      password typed, the server and the character chosen, a click on the
#      ground walks, a chat line typed and sent, the print key, the window
#      closed. The servers' report shows the log-in, the map loaded (0x7D),
#      the walk request (0x0893) and the spoken line; the picture shows the
#      character at the centre and the chat lines; run.sh and the client end
#      with 0 and no server process is left.
#   2. A wrong password: the refusal's box (text 267 with "(1)"), then the
#      program ends with the failed log-in's exit code 2.
#   3. No server listening at the connection's port: the box "server
#      connection failed" (text 1), the log-in window again, and the closed
#      window ends the program with 2.
#   4. The servers go away while the map is shown: the box "disconnected
#      from the server" (text 2) shows, a click on its OK brings the log-in
#      window back, and the closed window ends the program.
# Every window is waited for by its pixels before it is answered. The walk
# keeps one picture of each screen (the notice, the connection list, the
# log-in window, the server list, the character window, the loading screen
# and the map) in the folder walk-through-screens of the build folder, named
# in the output, for a person to look at.
# Usage: walk_through_test.sh SOURCE-FOLDER BUILD-FOLDER
set -uo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_env.sh" walk
. "$here/process_tree.sh"
export QUORVANE_REPORT_FIRST_FRAME=1
set -m  # run.sh in a process group of its own

account=tarnguest password=millpond
line="evening by the mill pond"
speaker="Rowan Fieldmarch"  # the first character of the local world's list

run=
stop_run() { [ -n "$run" ] && kill -KILL -- "-$run" 2>/dev/null; cleanup; }
trap stop_run EXIT

# Starts run.sh in the background with the client's arguments, with settings
# of its own; its output (the client's too) in $1. Sets $run.
start_run() {
  local log=$1; shift
  XDG_CONFIG_HOME="$work/config-${log%.log}" \
    bash "$source_dir/scripts/run.sh" --prebuilt "$build" --world "$work/world" "$@" >"$log" 2>&1 &
  run=$!
}

# The client's window: sets $window, $wx, $wy.
find_window() {
  window= wx= wy=
  for _ in $(seq 1 100); do
    window=$(xdotool search --name '^Quorvane$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^\([XY]\)=\([0-9]*\)$/w\L\1=\2/p')"
  [ -n "$wx" ] && [ -n "$wy" ]
}

# The window's picture as the X server shows it, into $1.
capture() { import -silent -window root -crop "640x480+$wx+$wy" +repage "$1" 2>/dev/null; }

# The screens of the walk, kept for a person: $1 names the picture.
screens="$build/walk-through-screens"
rm -rf "$screens" && mkdir -p "$screens"
screen_count=0
keep() {
  screen_count=$((screen_count + 1))
  capture "$screens/$(printf %02d "$screen_count")-$1.png" || fail "could not keep the picture of $1"
}

# "r g b" of pixel ($2, $3) of picture $1.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info: 2>/dev/null; }

# True when "r g b" $1 lies within 24 of each of $2 $3 $4.
near() {
  echo "$1 $2 $3 $4" | awk '{ for (i = 1; i <= 3; i++) { d = $i - $(i + 3); if (d < 0) d = -d; if (d > 24) exit 1 } }'
}

# Waits up to 60 s for window pixel ($2, $3) to show the colour $4 $5 $6,
# then a moment more for the window to settle; says which step did not come.
wait_colour() {
  local name=$1 x=$2 y=$3 rgb=
  for _ in $(seq 1 120); do
    capture "$work/probe.png" && rgb=$(pixel "$work/probe.png" "$x" "$y")
    if [ -n "$rgb" ] && near "$rgb" "$4" "$5" "$6"; then sleep 0.5; return 0; fi
    sleep 0.5
  done
  fail "$name: pixel ($x, $y) is ${rgb:-unreadable}, not $4 $5 $6"
  cp "$work/probe.png" "$work/missed-${name// /-}.png" 2>/dev/null
  return 1
}

# The windows of the way in, by a pixel each (window coordinates), away
# from their texts: the notice box's OK button, the right end of a list's
# chosen first row (connections, servers), the log-in window, the
# character window.
notice() { wait_colour "notice" 395 405 41 146 82; }
list() { wait_colour "$1" 440 308 206 222 255; }
# A list chooses no row of its own when the row it remembers (at first the
# service type's number) is not there: a click on the first row chooses it
# (the pointer comes from below, so that it moves even when it stood there).
choose() {
  wait_colour "$1" 440 380 247 247 247 &&
    xdotool mousemove --sync $((wx + 250)) $((wy + 360)) sleep 0.3 mousemove --sync $((wx + 250)) $((wy + 310)) sleep 0.3 click 1 &&
    list "$1"
}
login() { wait_colour "log-in window" 200 310 41 66 107; }

# How many pixels of the box $2 x $3 at ($4, $5) of picture $1 are coloured
# (not grey, white or black).
count_coloured() {
  convert "$1" -crop "$2x$3+$4+$5" +repage txt:- 2>/dev/null |
    sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' |
    awk '{ hi = $1; lo = $1; for (i = 2; i <= 3; i++) { if ($i > hi) hi = $i; if ($i < lo) lo = $i } }
         hi - lo > 60 { n++ } END { print n + 0 }'
}

# The list window's OK and Cancel (coloured 42 x 20 buttons at the window's
# (189, 176) and (234, 176), on grey bars) show whole inside the client's
# window: the list window stands above the screen's bottom edge.
list_buttons_inside() {
  local ok cancel
  ok=$(count_coloured "$work/probe.png" 42 20 374 456)
  cancel=$(count_coloured "$work/probe.png" 42 20 419 456)
  [ "$ok" -ge 400 ] && [ "$cancel" -ge 400 ] && return 0
  fail "the list window's OK ($ok pixels) or Cancel ($cancel pixels) does not show"
  return 0
}

# From the start of the client to a typed log-in sent with Enter; with $4
# set, each screen on the way is kept.
log_in() {
  local shot=${4:+keep}
  wait_for "$1" "first login frame presented" || { fail "$1: the client presented no login frame"; return 1; }
  find_window || { fail "$1: no window titled Quorvane"; return 1; }
  notice && ${shot:-:} notice && xdotool key Return &&
    choose "connection list" && ${shot:-:} connection-list && ${4:+list_buttons_inside} && xdotool key Return &&
    login && ${shot:-:} log-in || return 1
  xdotool type --delay 40 "$2" && xdotool key Tab && xdotool type --delay 40 "$3" && xdotool key Return
}

# The client's exclusive mouse moves by relative motion: pushed into the
# top left corner first, it then stands on (0, 0) and goes where it is sent.
pointer_at() {
  xdotool mousemove_relative -- -2000 -2000
  sleep 0.2
  xdotool mousemove_relative -- -2000 -2000
  sleep 0.2
  xdotool mousemove_relative -- "$1" "$2"
  sleep 0.3
}

# How many pixels of the box $2 x $3 at ($4, $5) of picture $1 lie within 30
# of the colour $6 $7 $8.
count_near() {
  convert "$1" -crop "$2x$3+$4+$5" +repage txt:- 2>/dev/null |
    sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' |
    awk -v r="$6" -v g="$7" -v b="$8" '
      function abs(v) { return v < 0 ? -v : v }
      abs($1 - r) <= 30 && abs($2 - g) <= 30 && abs($3 - b) <= 30 { n++ }
      END { print n + 0 }'
}

"$build/tools/sample-world/qv-sample-world" world >/dev/null || fail "the sample world could not be written"

# 1. The whole walk.
start_run walk.log
servers=
if log_in walk.log "$account" "$password" keep; then
  servers=$(children "$run" qv-testserver)
  choose "server list" && keep server-list && xdotool key Return &&
    wait_colour "character window" 53 215 239 222 206 && keep character-window && xdotool key Return &&
    sleep 0.3 && keep loading &&
    wait_colour "map" 100 456 142 142 142 && wait_colour "basic information window" 150 138 224 220 208 && keep map
  # The map loads and the actors come into sight; then a cell a little
  # below and left of the character, who stands at the centre.
  sleep 3
  pointer_at 290 262
  xdotool click 1
  sleep 3
  # Enter shows the chat line, then the line, and Enter sends it.
  xdotool key Return
  sleep 0.5
  xdotool type --delay 40 "$line"
  xdotool key Return
  wait_for walk.log "quorvane: chat: $speaker : $line" 30 || fail "the chat line did not come back"
  wait_for walk.log "quorvane: chat: Lantern Keeper : " 30 || fail "the lantern keeper did not answer"
  sleep 1
  xdotool key Print
  wait_for walk.log "is Saved\." 30 || fail "the print key saved no picture"
  # The client's peak resident memory over the walk, for the record.
  for c in $(children "$run" quorvane); do echo "the walk: client peak $(grep VmHWM "/proc/$c/status")"; done
  shots=$(ls world/ScreenShot/*.jpg 2>/dev/null)
  [ "$(echo "$shots" | grep -c .)" = 1 ] || fail "one press saved these pictures: $shots"
  /usr/bin/python3 "$here/send_close_request.py" "$window" || fail "could not send the close request"
else
  cat walk.log
fi
wait_run 60
[ "$code" = 0 ] || fail "the walk: run.sh ended with $code"
[ -n "$servers" ] || fail "no server process under run.sh"
for s in $servers; do kill -0 "$s" 2>/dev/null && fail "server $s still runs"; done
report=world/testserver.log
grep -q "^account: received 0x01DD" "$report" || fail "no log-in (0x01DD) in the servers' report"
grep -q "^account: check failed" "$report" && fail "the account server refused the log-in"
grep -q "^zone: received 0x007D" "$report" || fail "no map loaded (0x007D) in the servers' report"
grep -q "^zone: received 0x0893" "$report" || fail "no walk request (0x0893) in the servers' report"
# Pip's follow script asks for a walk after the user's.
grep -q "^zone: received 0x0232" "$report" || fail "no walk request of Pip's (0x0232) in the servers' report"
grep -qF "zone: spoken \"$speaker : $line\"" "$report" || fail "the spoken line is not in the servers' report"
shot=$(ls world/ScreenShot/*.jpg 2>/dev/null | head -n 1)
if [ -n "$shot" ]; then
  size=$(identify -format '%m %wx%h' "$shot")
  [ "$size" = "JPEG 640x480" ] || fail "screenshot $shot is $size"
  # The character's body at the centre of the screen.
  body=$(count_near "$shot" 40 50 300 205 101 75 72)
  [ "$body" -ge 100 ] || fail "the character's body is not at the centre ($body pixels of its colour)"
  # The chat window's line area shows text (an empty one is one dark grey).
  text=$(convert "$shot" -crop 300x30+4+425 +repage -colorspace gray -threshold 40% -format "%[fx:int(mean*9000)]" info:)
  [ "$text" -ge 150 ] || fail "the chat window shows no lines ($text bright pixels)"
  echo "the walk: screenshot $shot, $body body pixels, $text bright pixels of chat"
fi
[ "$failures" = 0 ] || { cat walk.log; cat "$report"; }

# 2. A wrong password: the refusal's box, then the program ends.
failures_before=$failures
start_run wrong.log
if log_in wrong.log "$account" "wrong${password}"; then
  servers=$(children "$run" qv-testserver)
  if wait_for wrong.log "quorvane: box: .*(1)$" 30; then
    sleep 1
    xdotool key Return
  else
    fail "wrong password: no box with the refusal's text"
  fi
fi
wait_run 60
[ "$code" = 2 ] || fail "wrong password: run.sh ended with $code"
for s in $servers; do kill -0 "$s" 2>/dev/null && fail "wrong password: server $s still runs"; done
[ "$failures" = "$failures_before" ] || cat wrong.log

# 3. Nothing listens at the connection's port.
failures_before=$failures
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
sed "s|<port>[0-9]*</port>|<port>$port</port>|" world/data/clientinfo.xml >world/data/closed.xml
start_run closed.log /account:closed.xml
if log_in closed.log "$account" "$password"; then
  # Text 1 of the sample world's message table.
  if wait_for closed.log "quorvane: box: Could not connect to the server\.$" 30; then
    sleep 1
    xdotool key Return
    login && /usr/bin/python3 "$here/send_close_request.py" "$window"
  else
    fail "no server: no box with text 1"
  fi
  [ -z "$(children "$run" qv-testserver)" ] || fail "no server: run.sh started servers"
fi
wait_run 60
[ "$code" = 2 ] || fail "no server: run.sh ended with $code"
[ "$failures" = "$failures_before" ] || cat closed.log

# 4. The servers go away under the map: the box's OK, clicked, leads back to
# the log-in window.
failures_before=$failures
start_run gone.log
if log_in gone.log "$account" "$password"; then
  choose "server list" && xdotool key Return &&
    wait_colour "character window" 53 215 239 222 206 && xdotool key Return &&
    wait_colour "map" 100 456 142 142 142
  for s in $(children "$run" qv-testserver); do kill "$s" 2>/dev/null; done
  if wait_for gone.log "quorvane: box: ." 30; then
    sleep 1
    pointer_at 440 287  # the box's OK
    xdotool click 1
    login && /usr/bin/python3 "$here/send_close_request.py" "$window"
  else
    fail "servers gone: no box"
  fi
fi
wait_run 60
[ "$code" = 0 ] || fail "servers gone: run.sh ended with $code"
[ "$failures" = "$failures_before" ] || cat gone.log

echo "the walk's screens, one picture each: $screens"
if [ "$failures" = 0 ]; then echo "passed"; exit 0; fi
echo "$failures failed"; exit 1
