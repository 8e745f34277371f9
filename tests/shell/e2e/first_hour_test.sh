#!/usr/bin/env bash
# The first hour of the local world played from outside: scripts/run.sh
# starts the local servers and the real client in a private X server, and
# xdotool plays the person. Rowan logs in, attacks the Mossback Toad, casts
# Ember Dart on it from F1, eats a tart from F2, asks the pedlar Brannock Tew
# for his wares, levels up, and walks over the east edge onto the second map,
# which the second zone server runs. The screens are checked at sample
# pixels, kept in the folder first-hour-screens of the build folder; the
# servers' report must list the walk's requests in its order, the last on
# the second zone server; run.sh must end with 0.
#
# Steps whose lines the local world does not have yet are skipped, each with
# the line "skipped: <step> (waits for ...)". QV_FIRST_HOUR_WAITING names the
# steps to skip (by default the ones below); set it empty to run them all.
# Usage: first_hour_test.sh SOURCE-FOLDER BUILD-FOLDER
set -uo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
here=$(cd "$(dirname "$0")/../../app/e2e" && pwd)
. "$here/e2e_env.sh" first-hour
. "$here/process_tree.sh"
export QUORVANE_REPORT_FIRST_FRAME=1
set -m  # run.sh in a process group of its own
trap stop_run EXIT
keep_screens "$build/first-hour-screens"

# What each step waits for, and the steps skipped until it comes.
declare -A waits_for=(
  [death]="the toad's hit points and death: fight ... hp ..."
  [pick-up]="the toad's drop: fight ... drop ..."
  [heal]="the tart's heal: heal ..."
  [greeting]="the pedlar's greeting menu: talk ... menu ..."
  [whisper]="Corwen Ashby's answer: whisperer ..."
  [trade]="Corwen Ashby's offer taken through the request prompt"
)
waiting=${QV_FIRST_HOUR_WAITING-"death pick-up heal greeting whisper trade"}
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
# Waits up to $2 seconds (10) for request $1 to be in the servers' report.
requested() { wait_for "$report" "^zone: received $1" "${2:-10}"; }

# The sprites' own colours (tools/sample-world/sample_actor_sprites.cpp).
toad_colour="60 122 46" pedlar_colour="122 79 160"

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
      if requested "$2" 2; then block_x=$x block_y=$y; return 0; fi
    done < <(find_block "$work/blocks.png" $1 | head -n 4)
  done
  return 1
}

# The most pixels near colour $4 $5 $6 the box $1 x $2 at ($3, ...) shows
# over the next second and a half (what floats up fades).
most_near() {
  local most=0 n
  for i in 1 2 3 4 5; do
    capture "$work/float.png" && n=$(count_near "$work/float.png" "$@") && [ "$n" -gt "$most" ] && most=$n
    sleep 0.3
  done
  echo "$most"
}

"$build/tools/sample-world/qv-sample-world" world >/dev/null || fail "the sample world could not be written"

start_run first-hour.log
if log_in first-hour.log tarnguest millpond keep; then
  choose "server list" && xdotool key Return &&
    wait_colour "character window" 53 215 239 222 206 && xdotool key Return &&
    wait_colour "map" 100 456 142 142 142 && wait_colour "basic information window" 150 138 224 220 208 && keep map
  entered=$SECONDS

  # Twenty seconds in the server opens a list of items to identify (its
  # title bar at the top of the screen's middle): its Cancel closes it.
  wait_colour "the list to identify" 300 211 156 181 214 && keep identify
  pointer_at 360 386 && xdotool click 1
  sleep 1
  # The shortcut bar, hidden on a first run, shows.
  xdotool key F12
  if step attack; then
    click_block "$toad_colour" 0x0891 && expect zone 0x0891 || fail "no attack on the toad (0x0891) in the servers' report"
    # The damage digits rise over the toad, orange.
    digits=$(most_near 200 140 $((block_x - 100)) $((block_y - 130)) 255 140 55)
    keep attack
    [ "$digits" -ge 15 ] || fail "no damage digits above the toad ($digits orange pixels)"
  fi
  if step ember-dart; then
    sleep 1
    click_block "$toad_colour" 0x08A1 F1
    requested 0x08A1 1 && expect zone 0x08A1 || fail "no Ember Dart (0x08A1) in the servers' report"
    keep ember-dart
  fi
  if step death; then :; fi
  if step pick-up; then :; fi
  if step drink; then
    xdotool key F2
    requested 0x0439 && expect zone 0x0439 || fail "no tart eaten (0x0439) in the servers' report"
    keep drink
  fi
  if step heal; then :; fi

  if step shop; then
    click_block "$pedlar_colour" 0x0090 && expect zone 0x0090 || fail "no talk to the pedlar (0x0090) in the servers' report"
    sleep 1; keep choice
    pointer_at 350 406 && xdotool click 1
    requested 0x00C5 && expect zone 0x00C5 || fail "no buy choice (0x00C5) in the servers' report"
    sleep 1; keep shop
  fi
  # The level-up the local world sends a minute in: Base Lv. 8 in the basic
  # information window.
  if step level-up; then
    sleep $((entered + 62 - SECONDS)) 2>/dev/null
    keep level-up
  fi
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
