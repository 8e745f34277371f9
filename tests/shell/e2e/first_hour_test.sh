#!/usr/bin/env bash
# The first hour of the local world played from outside: scripts/run.sh
# starts the local servers and the real client in a private X server, and
# xdotool plays the person. Rowan logs in, closes the list to identify the
# server opens, attacks the Mossback Toad (and casts Ember Dart on it from
# F1) until it dies (it lies in its dead colour), picks up the Meadow Tonics
# it drops, drinks one from F2, buys two tarts from the pedlar Brannock Tew
# (his rows, the amount box) and has levelled up from the kill (the basic
# information window's level). The
# screens are checked at sample pixels and kept in the folder
# first-hour-screens of the build folder; the servers' report must list the
# walk's requests in its order (with the walk east, the last on the second
# zone server); run.sh must end with 0.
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
# True when step $1 runs; says so when it is skipped.
step() {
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

# The sprites' own colours (tools/sample-world/sample_actor_sprites.cpp).
toad_colour="60 122 46" toad_dead_colour="220 40 150" pedlar_colour="122 79 160"
# A Meadow Tonic on the ground: a cyan square (0x20E0E0, dark-rimmed).
# "x y count" of where the picture $1 shows it.
find_drop() { find_block "$1" 32 224 224 40; }

# Presses the pointer on each patch of colour $1 ("r g b") the screen
# shows now, up to four, until the server receives request $2, three rounds
# at most (an actor may walk away meanwhile); with $3, that key goes first
# each time. Sets $block_x, $block_y to the patch that brought it.
click_block() {
  local x y _
  for _ in 1 2 3; do
    capture "$work/blocks.png" || return 1
    while read -r x y _; do
      [ -n "${3:-}" ] && xdotool key "$3" && sleep 0.3
      pointer_at "$x" "$y"
      xdotool click 1
      if requested "$2" 3; then block_x=$x block_y=$y; return 0; fi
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

"$build/tools/sample-world/qv-sample-world" world >/dev/null || fail "the sample world could not be written"

start_run first-hour.log
if log_in first-hour.log tarnguest millpond keep; then
  choose "server list" && xdotool key Return &&
    wait_colour "character window" 53 215 239 222 206 && xdotool key Return &&
    wait_colour "map" 100 456 142 142 142 && wait_colour "basic information window" 150 138 224 220 208 && keep map
  entered=$SECONDS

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
  /usr/bin/python3 "$here/send_close_request.py" "$window" || fail "could not send the close request"
else
  cat first-hour.log
fi
wait_run 60
[ "$code" = 0 ] || fail "run.sh ended with $code"

# The walk's requests in its order.
at=0
while IFS= read -r got; do
  [ "$at" -lt "${#expected[@]}" ] && [ "$got" = "${expected[$at]}" ] && at=$((at + 1))
done < <(sed -n 's/^\(zone[ 0-9]*: received 0x[0-9A-F]*\).*/\1/p' "$report")
[ "$at" = "${#expected[@]}" ] || fail "the servers' report lacks \"${expected[$at]}\" after the walk's earlier requests"
[ "$failures" = 0 ] || { cat first-hour.log; cat "$report"; }

echo "the first hour's screens: $screens"
if [ "$failures" = 0 ]; then echo "passed"; exit 0; fi
echo "$failures failed"; exit 1
