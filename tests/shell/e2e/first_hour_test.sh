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
walk_log=first-hour.log
. "$e2e/walk_helpers.sh"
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
# The sprites' own colours (tools/sample-world/sample_actor_sprites.cpp).
toad_colour="60 122 46" toad_dead_colour="220 40 150" pedlar_colour="122 79 160"
# A Meadow Tonic on the ground: a cyan square (0x20E0E0, dark-rimmed).
# "x y count" of where the picture $1 shows it.
find_drop() { find_block "$1" 32 224 224 40; }

# The escape menu (Escape) on the second map: its Cancel closes it and
# walks nowhere; opened again, its Quit asks the server (0x018A) and the
# client ends.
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
requests_in_order
[ "$failures" = 0 ] || { cat first-hour.log; cat "$report"; }

echo "the first hour's screens: ${screens_kept:-$screens}"
if [ "$failures" = 0 ]; then echo "passed"; exit 0; fi
echo "$failures failed"; exit 1
