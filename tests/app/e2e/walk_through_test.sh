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

trap stop_run EXIT
keep_screens "$build/walk-through-screens"

"$build/tools/sample-world/qv-sample-world" world >/dev/null || fail "the sample world could not be written"
notice_already_read world

# 1. The whole walk.
start_run walk.log
servers=
if log_in walk.log "$account" "$password" keep; then
  servers=$(children "$run" qv-testserver)
  choose "server list" && keep server-list && xdotool key Return &&
    wait_colour "character window" 53 215 239 222 206 && keep character-window && xdotool key Return &&
    sleep 0.3 && keep loading &&
    wait_colour "map" 100 456 142 142 142 && wait_colour "basic information window" 150 138 224 220 208 && keep map
  close_tip_of_the_day walk.log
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

echo "the walk's screens, one picture each: ${screens_kept:-$screens}"
if [ "$failures" = 0 ]; then echo "passed"; exit 0; fi
echo "$failures failed"; exit 1
