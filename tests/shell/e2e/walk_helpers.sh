# Sourced by the windowed walks (first_hour_test.sh, second_day_test.sh) after
# e2e_env.sh, with $walk_log naming the client's log (run.sh's output): the
# steps and what they wait for, the requests in the servers' report, the
# windows where the client shows them and their buttons pressed there, the
# list to identify closed, the escape menu.

# A script call of the client that failed (a function the sample world's
# scripts lack) shows a box that holds every click: the walk stops there,
# naming it, instead of running its later steps into their deadlines.
script_failed=
script_failure() {
  [ -n "$script_failed" ] && return 0
  script_failed=$(grep -a -m 1 "attempt to call a nil value" "$walk_log") || { script_failed=; return 1; }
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
    END { if (at != "") print at }' "$walk_log"
}
# "x y w h" of button $2 of window $1 (a control at most 30 high: a list
# may share a button's id), nothing while the window is closed or the
# button hidden.
control_at() {
  awk -v id="$1" -v c="$1.$2" '
    $1 == "quorvane:" && $2 == "window" && $3 == id { open = ($4 == "at"); at = "" }
    $1 == "quorvane:" && $2 == "control" && $3 == c {
      split($5, p, ","); split($6, s, "x"); if (s[2] <= 30) at = p[1] " " p[2] " " s[1] " " s[2] }
    END { if (open && at != "") print at }' "$walk_log"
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
# Waits up to $3 seconds for window $1 to be "shown" or "closed" ($2).
wait_window_is() {
  local until=$((SECONDS + $3)) shown
  while :; do
    shown=closed
    [ -n "$(window_at "$1")" ] && shown=shown
    [ "$shown" = "$2" ] && return 0
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.3
  done
}
# Waits up to $2 seconds (60) for window $1 to show.
wait_window() { wait_window_is "$1" shown "${2:-60}"; }
# Waits up to $2 seconds (10) for window $1 to close.
wait_gone() { wait_window_is "$1" closed "${2:-10}"; }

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
    "$walk_log" | sort -u)
  [ -z "$off" ] || fail "windows partly off the screen: $(echo "$off" | paste -sd ';' -)"
}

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

# A press of the left button held over a few frames: a press and release
# that fall into one frame of a loaded machine are not a click for a
# button of a window.
press() { xdotool mousedown 1 && sleep 0.2 && xdotool mouseup 1; }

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

# The escape menu, opened by Escape. Escape goes first to what holds the keys: it hides the chat window's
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
# The walk's requests ("expected") found in the servers' report in their
# order, others between them allowed; a failure names the first missing.
requests_in_order() {
  at=0
  while IFS= read -r got; do
    [ "$at" -lt "${#expected[@]}" ] && [ "$got" = "${expected[$at]}" ] && at=$((at + 1))
  done < <(sed -n 's/^\(zone[ 0-9]*: received 0x[0-9A-F]*\).*/\1/p' "$report")
  [ "$at" = "${#expected[@]}" ] || fail "the servers' report lacks \"${expected[$at]}\" after the walk's earlier requests"
}
