#!/usr/bin/env bash
# The first hour of the local world played from outside: scripts/run.sh
# starts the local servers and the real client in a private X server, and
# xdotool plays the person. Rowan logs in, closes the list to identify the
# server opens, attacks the Mossback Toad (and casts Ember Dart on it from
# F1) until it dies (it lies in its dead colour), picks up the Meadow Tonics
# it drops, drinks one from F2, buys two tarts from the pedlar Brannock Tew
# (his rows, the amount box) and sells him the Ember Card, has levelled up
# from the kill (the basic information window's level), spends a status
# and a skill point, whispers and trades with Corwen, walks east onto the
# second zone server's map and quits there from the escape menu (its Cancel
# first). Every button is pressed where the screen shows it (the client
# reports where its windows stand) and no window is moved out of the way;
# no window of the walk may lie partly off the screen. Each step waits for
# what it needs to see (the servers' report, the windows, the screen), with
# generous deadlines, never for a fixed time alone. The
# screens are checked at sample pixels and kept in the folder
# first-hour-screens of the build folder; the servers' report must list the
# walk's requests in its order (the last on the second zone server); run.sh
# must end with 0.
#
# Steps the walk cannot make yet (lines the local world lacks, or screens it
# cannot tell apart yet) are skipped, each with the line
# "skipped: <step> (waits for ...)". QV_FIRST_HOUR_WAITING names the steps to
# skip (by default the list below); set it empty to run them all.
# Usage: first_hour_test.sh SOURCE-FOLDER BUILD-FOLDER
set -uo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
here=$(cd "$(dirname "$0")/../../app/e2e" && pwd)
e2e=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_env.sh" first-hour
. "$here/process_tree.sh"
export QUORVANE_REPORT_FIRST_FRAME=1
set -m  # run.sh in a process group of its own
trap stop_run EXIT
keep_screens "$build/first-hour-screens"

# What each step waits for, and the steps skipped until it comes: each
# section below adds its own (waits_for[step]="..." and its default list).
declare -A waits_for=()
. "$e2e/first_hour_fight.sh"
. "$e2e/first_hour_town.sh"
. "$e2e/first_hour_social.sh"
waiting=${QV_FIRST_HOUR_WAITING-"$fight_waiting $town_waiting $social_waiting"}
# A script call of the client that failed (a function the sample world's
# scripts lack) shows a box that holds every click: the walk stops there,
# naming it, instead of running its later steps into their deadlines.
script_failed=
script_failure() {
  [ -n "$script_failed" ] && return 0
  script_failed=$(grep -a -m 1 "attempt to call a nil value" first-hour.log) || { script_failed=; return 1; }
  fail "a script call failed: $script_failed"
}
# True when step $1 runs; says so when it is skipped.
step() {
  if script_failure; then echo "skipped: $1 (a script call failed)"; return 1; fi
  case " $waiting " in
    *" $1 "*) echo "skipped: $1 (waits for ${waits_for[$1]:-a later change})"; return 1 ;;
  esac
  echo "step: $1"
}

# The requests the steps made, in their order: "<server>: received 0x<id>".
expected=()
expect() { local s=$1; shift; for id in "$@"; do expected+=("$s: received $id"); done; }

report=world/testserver.log
# Waits up to $2 seconds (20) for request $1 to be in the servers' report.
requested() { wait_for "$report" "^zone: received $1" "${2:-20}"; }
# How many requests $1 the first zone server received.
received() { grep -c "^zone: received $1" "$report"; }
# Waits up to $3 seconds (20) for more than $2 requests $1 in the report.
received_more() {
  local until=$((SECONDS + ${3:-20}))
  while [ "$(received "$1")" -le "$2" ]; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.25
  done
}

# --- the windows where the client shows them ---
# With QUORVANE_REPORT_FRAMES set the client says where each shown window
# stands as it opens, moves and closes ("quorvane: window ID at X,Y WxH",
# then "quorvane: control ID.CONTROL at X,Y WxH" for each of its controls,
# or "quorvane: window ID closed"): the walk clicks a button where it
# shows, as a person sees it there.
# "x y w h" of window $1 as last shown, nothing while it is closed.
window_at() {
  awk -v id="$1" '$1 == "quorvane:" && $2 == "window" && $3 == id {
      at = ""; if ($4 == "at") { split($5, p, ","); split($6, s, "x"); at = p[1] " " p[2] " " s[1] " " s[2] } }
    END { if (at != "") print at }' first-hour.log
}
# "x y w h" of button $2 of window $1 (a control at most 30 high: a list
# may share a button's id), nothing while the window is closed or the
# button hidden.
control_at() {
  awk -v id="$1" -v c="$1.$2" '
    $1 == "quorvane:" && $2 == "window" && $3 == id { open = ($4 == "at"); at = "" }
    $1 == "quorvane:" && $2 == "control" && $3 == c {
      split($5, p, ","); split($6, s, "x"); if (s[2] <= 30) at = p[1] " " p[2] " " s[1] " " s[2] }
    END { if (open && at != "") print at }' first-hour.log
}
# Waits up to $3 seconds (60) for button $2 of window $1 to show whole on
# the screen.
wait_control() {
  local until=$((SECONDS + ${3:-60})) x y w h
  while :; do
    read -r x y w h < <(control_at "$1" "$2")
    [ -n "${x:-}" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 640 ] && [ $((y + h)) -le 480 ] && return 0
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.3
  done
}
# Waits up to $2 seconds (60) for window $1 to show.
wait_window() {
  local until=$((SECONDS + ${2:-60}))
  until [ -n "$(window_at "$1")" ]; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.3
  done
}
# A press held a moment on the middle of button $2 of window $1 where the
# screen shows it, once it shows (within $3 seconds, 60); false when it
# does not.
click_control() {
  local x y w h
  wait_control "$1" "$2" "${3:-60}" || { echo "button $2 of window $1 does not show"; return 1; }
  read -r x y w h < <(control_at "$1" "$2")
  pointer_at $((x + w / 2)) $((y + h / 2)) && xdotool mousedown 1 && sleep 0.2 && xdotool mouseup 1
}
# No window the walk met lay partly off the 640 x 480 screen (the windows
# without an id, 436, are the balloons and tips that follow an actor or the
# pointer, and a shop's sign, 189, hangs over its owner wherever he stands).
windows_inside() {
  local off
  off=$(awk '$1 == "quorvane:" && $2 == "window" && $4 == "at" && $3 != 436 && $3 != 189 { split($5, p, ","); split($6, s, "x")
      if (p[1] < 0 || p[2] < 0 || p[1] + s[1] > 640 || p[2] + s[2] > 480) print "window " $3 " at " $5 " " $6 }' \
    first-hour.log | sort -u)
  [ -z "$off" ] || fail "windows partly off the screen: $(echo "$off" | paste -sd ';' -)"
}

# The sprites' own colours (tools/sample-world/sample_actor_sprites.cpp).
toad_colour="60 122 46" toad_dead_colour="220 40 150" pedlar_colour="122 79 160"
# A Meadow Tonic on the ground: a cyan square (0x20E0E0, dark-rimmed).
# "x y count" of where the picture $1 shows it.
find_drop() { find_block "$1" 32 224 224 40; }

# Presses the pointer on each patch of colour $1 ("r g b") the screen
# shows now, up to four, until the server receives one more request $2,
# three rounds at most (an actor may walk away meanwhile); with $3, that key
# goes first each time. Sets $block_x, $block_y to the patch that brought it.
click_block() {
  local x y _ before
  before=$(received "$2")
  for _ in 1 2 3; do
    capture "$work/blocks.png" || return 1
    while read -r x y _; do
      [ -n "${3:-}" ] && xdotool key "$3" && sleep 0.3
      pointer_at "$x" "$y"
      xdotool click 1
      if received_more "$2" "$before" 3; then block_x=$x block_y=$y; return 0; fi
    done < <(find_block "$work/blocks.png" $1 | head -n 4)
  done
  return 1
}

# The list to identify the server opened twenty seconds in, when it is
# still open (its title bar's right end): its Cancel, held a moment, or
# else its first row (the Apple Tarts) chosen and OK (0x0178). Left open it
# would hold the keys and the clicks on the map beneath it.
close_identify_list() {
  local try
  for try in 1 2 3 4; do
    capture "$work/identify.png" && near "$(pixel "$work/identify.png" 390 208)" 156 181 214 || return 0
    echo "the list to identify is open: closing it (try $try)"
    if [ "$try" -le 2 ]; then
      pointer_at 374 386 && xdotool mousedown 1 && sleep 0.2 && xdotool mouseup 1
    else
      pointer_at 260 243 && xdotool click 1 && sleep 0.3 && pointer_at 328 386 && xdotool mousedown 1 && sleep 0.2 &&
        xdotool mouseup 1
    fi
    sleep 1
  done
}

# The escape menu (Escape) on the second map: its Cancel closes it and
# walks nowhere; opened again, its Quit asks the server (0x018A) and the
# client ends.
# Escape goes first to what holds the keys: it hides the chat window's
# input bar, then leaves the input line of the chat window or of a sub
# chat window the whisper left them in; a person presses it again until
# the menu comes (four times at most).
escape_menu() {
  local try
  for try in 1 2 3 4; do
    xdotool key Escape
    wait_window 155 8 && return 0
    echo "escape: no menu after Escape $try (the chat's input took it)"
  done
  return 1
}
quit_steps() {
  local walks
  if step escape-cancel; then
    walks=$(grep -c "walk" "$report")
    escape_menu
    if click_control 155 148 30; then
      keep escape-menu
      local closed=
      for _ in $(seq 1 40); do [ -z "$(window_at 155)" ] && { closed=1; break; }; sleep 0.25; done
      [ -n "$closed" ] || fail "the escape menu's Cancel did not close it"
      sleep 1
      [ "$(grep -c "walk" "$report")" = "$walks" ] || fail "the escape menu's Cancel walked the character"
    else
      fail "the escape menu's Cancel does not show"
    fi
  fi
  if step escape-quit; then
    escape_menu
    if click_control 155 214 30 && wait_for "$report" "^zone 2: received 0x018A" 30; then
      expect "zone 2" 0x018A
    else
      fail "the escape menu's Quit sent no quit (0x018A) to the second zone server"
      /usr/bin/python3 "$here/send_close_request.py" "$window" || fail "could not send the close request"
    fi
  fi
}

"$build/tools/sample-world/qv-sample-world" world >/dev/null || fail "the sample world could not be written"
notice_already_read world

start_run first-hour.log
if log_in first-hour.log tarnguest millpond keep; then
  choose "server list" && xdotool key Return &&
    wait_colour "character window" 53 215 239 222 206 && xdotool key Return &&
    wait_colour "map" 100 456 142 142 142 && wait_colour "basic information window" 150 138 224 220 208 && keep map
  entered=$SECONDS
  close_tip_of_the_day first-hour.log

  # Twenty seconds in the server opens a list of items to identify (its
  # title bar at the top of the screen's middle): it is closed.
  wait_colour "the list to identify" 300 211 156 181 214 && keep identify
  close_identify_list
  # The shortcut bar, hidden on a first run, shows.
  xdotool key F12
  fight_steps
  town_steps
  social_steps
  keep end
  quit_steps
  # Stopped by a failed script call: the window is asked to close.
  [ -z "$script_failed" ] || /usr/bin/python3 "$here/send_close_request.py" "$window" || fail "could not send the close request"
else
  cat first-hour.log
fi
wait_run 60
[ "$code" = 0 ] || fail "run.sh ended with $code"
windows_inside
# Every script function the client called was there.
script_failure

# The walk's requests in its order (the last on the second zone server).
at=0
while IFS= read -r got; do
  [ "$at" -lt "${#expected[@]}" ] && [ "$got" = "${expected[$at]}" ] && at=$((at + 1))
done < <(sed -n 's/^\(zone[ 0-9]*: received 0x[0-9A-F]*\).*/\1/p' "$report")
[ "$at" = "${#expected[@]}" ] || fail "the servers' report lacks \"${expected[$at]}\" after the walk's earlier requests"
[ "$failures" = 0 ] || { cat first-hour.log; cat "$report"; }

echo "the first hour's screens: ${screens_kept:-$screens}"
if [ "$failures" = 0 ]; then echo "passed"; exit 0; fi
echo "$failures failed"; exit 1
