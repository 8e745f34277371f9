#!/usr/bin/env bash
# The second day of the local world played from outside, as the README's
# "The second day" tells it: scripts/run.sh starts the local servers and the
# real client in a private X server, and xdotool plays the person. Rowan
# logs in, cancels the list to identify, types `/navi tarnwick02 5/6` (the
# navigation window, from the menu bar's Route, lists the route) and looks
# at the world map (the route's line between the meadow and the hollow,
# the goal's flag), stops the guidance, has Sefa Emberly show effect 239
# (its red ring over the ground round her), banks 100 Coin with Ada Quillon
# (her menu's "The bank", the amount typed beside the deposit button),
# reads the post box's mail list, takes the Lantern Keeper's frog quest
# (the quest window lists it), queues for Reedmarsh Skirmish from the menu
# bar's Battle button and leaves the queue, founds a guild under a taken
# name, joins Lanternwatch when Corwen invites her and finds its lantern
# emblem in the guild window. Every button is pressed where the screen
# shows it (the client reports where its windows and their controls
# stand), each step waits for what it needs (the servers' report, the
# windows, the screen) with generous deadlines, and the screens are checked
# at sample pixels where a person looks (a window's title row and first
# row, the route's line, the effect's colour, the emblem) and kept in the folder
# second-day-screens of the build folder. The servers' report must list
# the walk's requests in its order; run.sh must end with 0.
#
# QV_SECOND_DAY_WAITING names steps to skip (by default none).
# Usage: second_day_test.sh SOURCE-FOLDER BUILD-FOLDER
set -uo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
here=$(cd "$(dirname "$0")/../../app/e2e" && pwd)
e2e=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_env.sh" second-day
. "$here/process_tree.sh"
walk_log=second-day.log
. "$e2e/walk_helpers.sh"
. "$e2e/second_day_trade.sh"
. "$e2e/second_day_party.sh"
export QUORVANE_REPORT_FIRST_FRAME=1
set -m  # run.sh in a process group of its own
trap stop_run EXIT
keep_screens "$build/second-day-screens"
declare -A waits_for=()
waiting=${QV_SECOND_DAY_WAITING-}

# --- looking and pointing ---

# The last kept screen's path.
last_screen() { echo "$screens/$(printf %02d "$screen_count")-$1.png"; }

# Keeps the screen as $1 once pixel ($2, $3) shows the colour $4 $5 $6
# (within $7 seconds, 30); a failure naming $1 when it does not.
keep_when() {
  local name=$1 x=$2 y=$3 rgb= until=$((SECONDS + ${7:-30}))
  while :; do
    capture "$work/look.png" && rgb=$(pixel "$work/look.png" "$x" "$y")
    if [ -n "$rgb" ] && near "$rgb" "$4" "$5" "$6"; then keep "$name"; return 0; fi
    [ "$SECONDS" -lt "$until" ] || break
    sleep 0.5
  done
  keep "$name-missed"
  fail "$name: pixel ($x, $y) is ${rgb:-unreadable}, not $4 $5 $6"
  return 1
}

# "x y w h" of the list (a control higher than 30) $2 of window $1 as
# last shown.
list_at() {
  awk -v id="$1" -v c="$1.$2" '
    $1 == "quorvane:" && $2 == "window" && $3 == id { open = ($4 == "at"); at = "" }
    $1 == "quorvane:" && $2 == "control" && $3 == c {
      split($5, p, ","); split($6, s, "x"); if (s[2] > 30) at = p[1] " " p[2] " " s[1] " " s[2] }
    END { if (open && at != "") print at }' "$walk_log"
}

# Row $3 (from 0) of list $2 of window $1 clicked where it shows (its
# rows are 16 high), once the window shows (within 30 seconds).
click_row() {
  local x y w h
  wait_window "$1" 30 || return 1
  read -r x y w h < <(list_at "$1" "$2")
  [ -n "${x:-}" ] || return 1
  pointer_at $((x + 40)) $((y + 16 * $3 + 8)) && press
}

# The screen point ("x y") of cell ($1, $2), reckoned from the cell Rowan
# stands on (the entry, 18 10): a cell east is about 32 pixels right, one
# north about 17 up and one south about 21 down.
cell_point() {
  awk -v cx="$1" -v cy="$2" 'BEGIN { dx = cx - 18; dy = cy - 10
    print int(320 + dx * 32), int(245 - dy * (dy > 0 ? 17 : 21)) }'
}

# Talks to the townsman standing on cell ($1, $2) in the colour $3 $4 $5:
# the patch of his colour nearest to where the cell shows (within 60
# pixels) is pressed, else the point above the cell, until the zone server
# has one more talk (0x0090); three rounds.
talk_to() {
  local cx cy x y before
  read -r cx cy < <(cell_point "$1" "$2")
  before=$(received 0x0090)
  for _ in 1 2 3; do
    capture "$work/npc.png" || return 1
    read -r x y < <(find_block "$work/npc.png" "$3" "$4" "$5" 30 |
      awk -v px="$cx" -v py="$((cy - 20))" '{ d = ($1 - px) ^ 2 + ($2 - py) ^ 2; if (d < 3600) print d, $1, $2 }' |
      sort -n | head -n 1 | cut -d' ' -f2-)
    [ -n "${x:-}" ] || { x=$cx y=$((cy - 20)); }
    pointer_at "$x" "$y" && press
    received_more 0x0090 "$before" 8 && { expect zone 0x0090; return 0; }
  done
  return 1
}

# The talk's page button (Next, then Close on its last page).
next_page() {
  local before
  before=$(received 0x00B9)
  click_control 16 181 20 && received_more 0x00B9 "$before" 10 && expect zone 0x00B9
}

# Row $1 of the talk's menu chosen and its OK: true once the server has one
# more answer (0x00B8).
choose_row() {
  local before
  before=$(received 0x00B8)
  for _ in 1 2 3; do
    click_row 17 147 "$1" || return 1
    sleep 0.3
    click_control 17 147 20 || return 1
    received_more 0x00B8 "$before" 10 && { expect zone 0x00B8; return 0; }
  done
  return 1
}

# The talk's last page closed, when it still shows.
end_talk() {
  local _
  for _ in 1 2 3; do
    [ -n "$(window_at 16)" ] || return 0
    click_control 16 181 10 || return 0
    wait_gone 16 5 && return 0
  done
}

# A line typed into the chat window's input (the bar shown first when it
# is hidden) and sent with Enter.
say() {
  capture "$work/bar.png" && near "$(pixel "$work/bar.png" 300 467)" 240 240 240 || xdotool key Return
  sleep 0.5
  pointer_at 300 467 && xdotool click 1 && xdotool type --delay 40 "$1" && xdotool key Return
}

# --- the steps ---

# A box the client shows over the middle of the screen (it says its text,
# "quorvane: box: TEXT", then stands as a window without an id): once a box
# whose text matches $1 has come (within $2 seconds, 10), its Yes (150) or
# else its OK (147) is pressed where it shows. False when none came.
answer_box() {
  local until=$((SECONDS + ${2:-10})) x= y= w h
  while [ -z "$x" ]; do
    read -r x y w h < <(awk -v text="$1" '
      $1 == "quorvane:" && $2 == "box:" { seen = ($0 ~ text); at = "" }
      seen && at == "" && $1 == "quorvane:" && $2 == "control" && ($3 == "436.150" || $3 == "436.147") {
        split($5, p, ","); split($6, s, "x"); at = p[1] " " p[2] " " s[1] " " s[2] }
      END { if (seen) print at }' "$walk_log")
    [ -n "$x" ] && break
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.25
  done
  pointer_at $((x + w / 2)) $((y + h / 2)) && press
}


# The list to identify (twenty seconds in, over the middle of the screen):
# its Cancel, where the client shows it, until it closes.
cancel_identify_list() {
  wait_window 73 60 || { fail "no list to identify came"; return 0; }
  keep identify
  for _ in 1 2 3; do
    click_control 73 148 20 && wait_gone 73 5 && return 0
  done
  fail "the list to identify's Cancel did not close it"
}

# The menu bar's button $1, the bar shown first (the basic information
# window's button under its lower left corner) when it is hidden.
menu_bar_button() {
  local x y w h
  if [ -z "$(control_at 182 "$1")" ]; then
    # The basic information window and another share the id 0: the
    # button's own last place.
    read -r x y w h < <(awk '$1 == "quorvane:" && $2 == "control" && $3 == "0.377" {
        split($5, p, ","); split($6, s, "x"); at = p[1] " " p[2] " " s[1] " " s[2] } END { print at }' "$walk_log")
    [ -n "${x:-}" ] || return 1
    pointer_at $((x + w / 2)) $((y + h / 2)) && press
  fi
  click_control 182 "$1" 20
}

route_steps() {
  if step route; then
    say "/navi tarnwick02 5/6"
    wait_for "$walk_log" "chat: Navigation >" 20 || fail "the chat does not say where the route leads"
    # The navigation window (the menu bar's Route) lists the route.
    if menu_bar_button 393 && wait_window 203 20; then
      # Its title row, the result's first row and the route's one link in
      # red (the current step).
      local x y shot
      read -r x y _ < <(window_at 203)
      keep_when navigation $((x + 160)) $((y + 7)) 156 181 214 && shot=$(last_screen navigation) && {
        [ "$(count_near "$shot" 70 12 $((x + 10)) $((y + 4)) 0 0 0)" -ge 40 ] || fail "the navigation window's title row shows no title"
        [ "$(count_near "$shot" 200 14 $((x + 140)) $((y + 54)) 0 0 0)" -ge 100 ] || fail "the navigation window's result shows no distance"
        [ "$(count_near "$shot" 200 14 $((x + 140)) $((y + 113)) 247 16 16)" -ge 100 ] || fail "the navigation window shows no route link in red"
      }
    else
      fail "the navigation window did not open"
    fi
  fi
  if step world-map; then
    xdotool key ctrl+grave
    if wait_window 140 20; then
      # The route's line crosses the ground between the meadow's box and
      # the hollow's (not the ground beside it), and the goal's red flag
      # stands on the hollow.
      keep_when world-map 353 331 178 188 92 && {
        near "$(pixel "$(last_screen world-map)" 360 345)" 74 123 57 || fail "the world map's ground beside the route line is not its green"
        near "$(pixel "$(last_screen world-map)" 437 392)" 220 63 51 || fail "no red flag on the hollow at the route's end"
      }
    else
      fail "the world map did not open"
    fi
    xdotool key ctrl+grave
    wait_gone 140 10 || fail "the world map did not close again"
  fi
  # The navigation window would stand over the townsfolk: its close button
  # asks whether to stop guiding, and OK stops and closes it.
  if [ -n "$(window_at 203)" ]; then
    click_control 203 164 20
    sleep 1; keep stop-guiding
    answer_box "Guiding now" || fail "no question whether to stop guiding"
    wait_gone 203 10 || fail "the navigation window did not close"
  fi
}

# How many pixels of the box 200 x 110 round Sefa Emberly (on the cell
# diagonally beside the entry, over the meadow's green) in picture $1 are
# plainly red.
red_round_sefa() {
  pixels_of "$1" 200 110 188 150 | awk '$3 >= 160 && $4 <= 90 && $5 <= 90 { n++ } END { print n + 0 }'
}

# Sefa Emberly shows effect 239 when it is said in the chat: a red ring
# that pulses out over the ground round her, again and again. The most red
# over a few looks is far more than before it was said.
effect_steps() {
  step effect || return 0
  local before most=0 n i
  capture "$work/effect.png" && before=$(red_round_sefa "$work/effect.png")
  say "effect 239"
  for i in $(seq 1 16); do
    capture "$work/effect-$i.png" || continue
    n=$(red_round_sefa "$work/effect-$i.png")
    if [ "$n" -gt "$most" ]; then most=$n; cp "$work/effect-$i.png" "$work/effect-most.png"; fi
    sleep 0.4
  done
  echo "effect 239: at most $most red pixels round Sefa (before: ${before:-?})"
  [ -f "$work/effect-most.png" ] && screen_count=$((screen_count + 1)) &&
    cp "$work/effect-most.png" "$screens/$(printf %02d "$screen_count")-effect.png"
  # (The red digits of a bite on Rowan nearby make a hundred at most.)
  [ "$most" -ge $((${before:-0} + 400)) ] ||
    fail "no red ring round Sefa Emberly after \"effect 239\" (at most $most red pixels, $before before)"
}

bank_steps() {
  step bank || return 0
  talk_to 20 17 238 234 246 || { fail "no talk to Ada Quillon (0x0090) in the servers' report"; return 0; }
  wait_window 17 20 && keep ada
  choose_row 1 || { fail "no answer to Ada's menu (0x00B8)"; return 0; }
  if wait_window 268 20; then
    keep bank
    local x y before_deposit
    before_deposit=$(last_screen bank)
    read -r x y _ < <(window_at 268)
    pointer_at $((x + 120)) $((y + 86)) && press && xdotool key End && xdotool key --repeat 12 BackSpace &&
      xdotool type --delay 40 100
    click_control 268 425 20 && requested 0x09A7 15 && expect zone 0x09A7 || fail "no deposit (0x09A7)"
    sleep 1; keep deposit
    # The account's amount (right of the window's second line) changed.
    local changed
    convert "$before_deposit" -crop "70x16+$((x + 180))+$((y + 38))" +repage "$work/before.png" &&
      convert "$(last_screen deposit)" -crop "70x16+$((x + 180))+$((y + 38))" +repage "$work/after.png"
    changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
    [ "${changed%% *}" -ge 5 ] 2>/dev/null || fail "the bank's amount did not change ($changed pixels)"
    click_control 268 147 20 && wait_gone 268 10 || fail "the bank's OK did not close it"
  else
    fail "the bank did not open"
  fi
  end_talk
}

mail_steps() {
  step mail || return 0
  talk_to 22 15 139 107 62 || { fail "no click on the post box (0x0090)"; return 0; }
  if wait_window 117 20; then
    # Its title row ("Mail box") and its first row: Corwen's letter, its
    # envelope and his name in rose.
    if keep_when mail 148 128 206 165 90; then
      [ "$(count_near "$(last_screen mail)" 60 14 120 85 0 0 0)" -ge 40 ] || fail "the mail box's title row shows no title"
      [ "$(count_near "$(last_screen mail)" 100 14 170 116 173 132 115)" -ge 80 ] || fail "the mail box's first row names no sender"
    fi
    # Its close button (top right) closes it.
    click_control 117 164 20 && wait_gone 117 10 || fail "the mail box's close button did not close it"
  else
    fail "the mail box did not open"
  fi
}

quest_steps() {
  step quest || return 0
  talk_to 15 8 200 160 64 || { fail "no talk to the Lantern Keeper (0x0090)"; return 0; }
  next_page; next_page
  wait_window 17 20 && keep keeper-menu
  choose_row 0 || fail "no answer to the keeper's menu (0x00B8)"
  sleep 2; keep quest-taken
  end_talk
  # The quest window (Alt+U): its title row ("In progress") and its first
  # row, "Frogs of the Pond".
  xdotool key alt+u
  if wait_window 205 20; then
    local x y shot
    read -r x y _ < <(window_at 205)
    keep_when quest-window $((x + 300)) $((y + 12)) 107 140 198 && shot=$(last_screen quest-window) && {
      [ "$(count_near "$shot" 80 12 $((x + 38)) $((y + 7)) 0 0 0)" -ge 60 ] || fail "the quest window's title row shows no title"
      [ "$(count_near "$shot" 120 14 $((x + 50)) $((y + 22)) 0 0 0)" -ge 100 ] || fail "the quest window's first row names no quest"
    }
  else
    fail "the quest window did not open"
  fi
  xdotool key alt+u
}


queue_steps() {
  step queue || return 0
  if ! { menu_bar_button 339 && wait_window 157 20; }; then
    fail "the battleground list did not open"
    return 0
  fi
  # Its title row and its first row, Reedmarsh Skirmish, chosen.
  local x y shot
  read -r x y _ < <(window_at 157)
  keep_when battle-list $((x + 160)) $((y + 9)) 156 181 214 && shot=$(last_screen battle-list) &&
    { [ "$(count_near "$shot" 120 14 $((x + 12)) $((y + 41)) 0 0 0)" -ge 60 ] || fail "the battleground list's first row names no battleground"; }
  # Alone asks whether she means it: Yes applies.
  click_control 157 0 20 || { fail "the battleground list's Alone does not show"; return 0; }
  sleep 1; keep question
  answer_box "on your own" || fail "no question after Alone"
  requested 0x08D7 15 && expect zone 0x08D7 || fail "no application for the battleground (0x08D7)"
  # The stand-by window shows the queue; Leave leaves it.
  if wait_window 209 20; then
    read -r x y _ < <(window_at 209)
    keep_when stand-by $((x + 140)) $((y + 8)) 156 181 214
    click_control 209 0 20 && requested 0x08DA 15 && expect zone 0x08DA || fail "no leave of the queue (0x08DA)"
    # A box says the queue was left: its OK, and the stand-by window closes.
    sleep 1; keep left-queue
    answer_box "no longer wait" || fail "no box says the queue was left"
    wait_gone 209 10 || fail "the stand-by window stayed after Leave"
  else
    fail "the stand-by window did not open"
  fi
}

# The guild: Alt+G opens the guild helper, its Found the name window; the
# typed name is refused (the chat says a guild of that name exists), and
# Corwen's invitation into Lanternwatch that follows is accepted with OK.
# A member now, Rowan wears its emblem (the lantern: amber glass on navy)
# beside her name over her head.
guild_steps() {
  step guild || return 0
  xdotool key alt+g
  wait_window 212 20 && keep guild-helper || { fail "Alt+G opened no guild helper"; return 0; }
  click_control 212 411 20 && wait_window 213 20 || { fail "the guild helper's Found opened no name window"; return 0; }
  local x y w h
  read -r x y w h < <(window_at 213)
  pointer_at $((x + w / 2)) $((y + h / 2)) && press && xdotool type --delay 40 PondWatch
  keep guild-name
  click_control 213 147 20 && requested 0x0165 15 && expect zone 0x0165 || { fail "no guild founded (0x0165)"; return 0; }
  # The refusal in the chat, then the invitation (its own window, 70).
  wait_for "$walk_log" "chat: A guild of that name already exists." 15 && keep guild-refused ||
    fail "the chat does not say the name is taken"
  if wait_window 70 20; then
    keep guild-invitation
    click_control 70 147 20 && requested 0x016B 15 && expect zone 0x016B || fail "no answer to the invitation (0x016B)"
  else
    fail "no invitation into Lanternwatch"
  fi
  sleep 3; keep guild-joined
  # Alt+G opens the guild window now: its information tab's first row
  # names the guild, and its box shows the emblem.
  xdotool key alt+g
  if wait_window 59 20; then
    local shot
    read -r x y _ < <(window_at 59)
    keep_when guild-window $((x + 303)) $((y + 69)) 24 41 82 && shot=$(last_screen guild-window) && {
      [ "$(count_near "$shot" 180 14 $((x + 5)) $((y + 50)) 0 0 0)" -ge 150 ] || fail "the guild window's first row names no guild"
      [ "$(count_near "$shot" 24 24 $((x + 300)) $((y + 66)) 224 160 32)" -ge 40 ] &&
        [ "$(count_near "$shot" 24 24 $((x + 300)) $((y + 66)) 26 42 80)" -ge 150 ] ||
        fail "the guild window shows no lantern emblem"
    }
  else
    fail "Alt+G opened no guild window for the member"
  fi
  xdotool key alt+g
}

"$build/tools/sample-world/qv-sample-world" world >/dev/null || fail "the sample world could not be written"
notice_already_read world

start_run "$walk_log"
if log_in "$walk_log" tarnguest millpond; then
  choose "server list" && xdotool key Return &&
    wait_colour "character window" 53 215 239 222 206 && xdotool key Return &&
    wait_colour "map" 100 456 142 142 142 && wait_colour "basic information window" 150 138 224 220 208 && keep map
  close_tip_of_the_day "$walk_log"
  # Twenty seconds in the server opens a list of items to identify: it is
  # closed as a person would.
  cancel_identify_list
  route_steps
  effect_steps
  bank_steps
  bank_notice_steps
  mail_steps
  quest_steps
  refine_steps
  torch_steps
  hand_in_steps
  queue_steps
  party_steps
  guild_steps
  emblem_steps
  shop_steps
  storage_steps
  keep end
  /usr/bin/python3 "$here/send_close_request.py" "$window" || fail "could not send the close request"
else
  cat "$walk_log"
fi
wait_run 60
[ "$code" = 0 ] || fail "run.sh ended with $code"
windows_inside
script_failure
requests_in_order
[ "$failures" = 0 ] || { cat "$walk_log"; cat "$report"; }

echo "the second day's screens: ${screens_kept:-$screens}"
if [ "$failures" = 0 ]; then echo "passed"; exit 0; fi
echo "$failures failed"; exit 1
