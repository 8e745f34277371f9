# Sourced by first_hour_test.sh. Corwen Ashby: a whisper to him and his answer, his
# trade accepted (a tart given, locked, confirmed), then the walk east onto
# the second map of the second zone server.

# Every step of this section runs by default.
social_waiting=""

# --- Walking by clicks ---
# The camera follows Rowan and looks north: she stands near (320, 245) on
# the screen, a cell east is about 32 pixels right, a cell north about 17
# pixels up and a cell south about 21 down (the nearer, the larger). A click
# is aimed by these numbers and the servers' report tells where it led
# ("zone: walk to X Y"), so each click starts from where the last one went.

# The cell the last walk the zone server took leads to ("x y"); the entry
# cell before the first.
walked_to() {
  awk '/^zone: walk to / { before = at; at = $4 " " $5 } /^zone: walk refused/ { at = before }
       END { print (at == "" ? "18 10" : at) }' "$report"
}

# The screen point ("x y") a click aims at to walk $1 cells east and $2
# north: as far as the screen lets it, off the windows (the basic
# information window and the minimap above, the shortcut bar, the chat
# window below) and off Rowan herself (a click on her walks nowhere).
aim() {
  awk -v dx="$1" -v dy="$2" 'BEGIN {
    for (f = 1; f > 0.2; f *= 0.8) {
      ex = dx * f; ey = dy * f
      if (ex > 9) ex = 9; if (ex < -9) ex = -9; if (ey > 5) ey = 5; if (ey < -6) ey = -6
      x = int(320 + ex * 32); y = int(245 - ey * (ey > 0 ? 17 : 21))
      if (x < 10 || x > 630 || y < 152 || y > 376) continue
      if (x >= 178 && x <= 472 && y >= 292 && y <= 340) continue
      if (x > 300 && x < 340 && y > 195 && y < 262) continue
      print x, y; exit
    }
    # Straight north or south a cell or two: first a cell aside, west
    # unless the target lies east (the walk east ends at the edge of the map).
    print 320 + (dx > 0 ? 32 : -32), (dy > 0 ? 228 : 266) }'
}

# How many pixels of the box $2 x $3 at ($4, $5) of picture $1 show colour
# $6 $7 $8 as a sprite's block, lit and tinted by the map (as find_block
# tells them).
block_pixels() {
  pixels_of "$1" "$2" "$3" "$4" "$5" |
    awk -v r="$6" -v g="$7" -v b="$8" '
      function off(have, want) { return have > want * 1.25 || have < want * 0.75 }
      $3 >= 24 && !off($4 / $3, g / r) && !off($5 / $3, b / r) { n++ } END { print n + 0 }'
}

# What stands at ($1, $2) on the screen ($work/aim.png) where a click would
# not walk: "toad" (alive, it may wander; a click attacks it), "npc" (the
# Lantern Keeper or the pedlar, whose conversation would hold Rowan),
# "player", or nothing. The box reaches up over a sprite standing there.
in_the_way() {
  local x=$(($1 - 25)) y=$(($2 - 60))
  [ "$x" -lt 0 ] && x=0
  [ "$y" -lt 0 ] && y=0
  [ "$(block_pixels "$work/aim.png" 50 80 $x $y $toad_colour)" -ge 120 ] && { echo toad; return; }
  [ "$(block_pixels "$work/aim.png" 50 80 $x $y $keeper_colour)" -ge 300 ] && { echo npc; return; }
  [ "$(block_pixels "$work/aim.png" 50 80 $x $y $pedlar_colour)" -ge 300 ] && { echo npc; return; }
  # Another player (a click opens his menu): the players' blue body, away
  # from Rowan's own.
  if [ $(($1 - 320)) -gt 45 ] || [ $(($1 - 320)) -lt -45 ] || [ $(($2 - 235)) -gt 70 ] || [ $(($2 - 235)) -lt -70 ]; then
    [ "$(block_pixels "$work/aim.png" 50 80 $x $y $player_colour)" -ge 200 ] && echo player
  fi
}
keeper_colour="200 160 64" player_colour="48 80 192"

# A prompt window in the middle of the screen (Corwen's trade request, or
# his invitation into his party, whenever it comes): its grey face, its
# green OK and red Cancel.
prompt_shows() {
  local fx= at
  capture "$work/prompt.png" || return 1
  for at in "409,306" "454,306" "300,240"; do
    fx+="%[fx:int(255*p{$at}.r)] %[fx:int(255*p{$at}.g)] %[fx:int(255*p{$at}.b)] "
  done
  # The face, and the OK or the Cancel (the pointer may rest on the other).
  convert "$work/prompt.png" -format "$fx" info: 2>/dev/null | awk '
    function is(i, r, g, b) { return (($i - r) ^ 2 < 400) && (($(i + 1) - g) ^ 2 < 400) && (($(i + 2) - b) ^ 2 < 400) }
    { exit !(is(7, 214, 214, 214) && (is(1, 41, 140, 82) || is(4, 181, 33, 33))) }'
}

# The messenger opens on its party tab when Rowan joins a party (Corwen's
# invitation accepted), in the middle of the screen over the map: as a
# person would, the walk closes it by its close button (top right corner)
# before it clicks on. With $1, it waits that many seconds for it to open.
close_messenger() {
  local x y w h
  for _ in $(seq 0 $((${1:-0} * 4))); do
    read -r x y w h < <(window_at 34)
    [ -n "${x:-}" ] && break
    [ "${1:-0}" -gt 0 ] && sleep 0.25
  done
  [ -n "${x:-}" ] || return 0
  pointer_at $((x + w - 9)) $((y + 8)) && xdotool click 1
  for _ in $(seq 1 8); do
    [ -z "$(window_at 34)" ] && return 0
    sleep 0.25
  done
}

# Answers a prompt that shows with OK: the invitation joins Rowan to his
# party again (0x02C7), the trade request opens the trade (0x00E6). True
# when one was answered.
answer_prompt() {
  prompt_shows || return 1
  local seen joined
  seen=$(grep -c "^zone: received 0x\(02C7\|00E6\)" "$report")
  joined=$(grep -c "^zone: received 0x02C7" "$report")
  pointer_at 409 306 && xdotool click 1
  for _ in $(seq 1 20); do
    if [ "$(grep -c "^zone: received 0x\(02C7\|00E6\)" "$report")" -gt "$seen" ]; then
      [ "$(grep -c "^zone: received 0x02C7" "$report")" -gt "$joined" ] && close_messenger 3
      return 0
    fi
    sleep 0.25
  done
  return 0
}

# Walks to within $3 (0) cells of cell ($1, $2), or until the servers'
# report has a line matching $4: clicks for up to $5 seconds (300), each
# from where the last one led, a prompt in the way answered first. A click that brings no
# walk (it found Rowan's companion or an actor on that spot, or Rowan stood
# short of where the report has her, a walk cut off by a bite or a window,
# and the click went past the map's edge) is tried again a little aside and
# nearer; a click that would find the keeper or the pedlar goes a little
# off them, and while the toad stands on all those spots the walk waits for
# it to move on (eight seconds at most).
walk_to() {
  local tx=$1 ty=$2 near=${3:-0} until=${4:-} x y dx dy sx sy ax ay lines misses=0 waits=0
  local aside=("0 0" "12 0" "-12 0" "0 7" "0 -7") deadline=$((SECONDS + ${5:-300}))
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ -n "$until" ] && grep -q -- "$until" "$report" && return 0
    read -r x y < <(walked_to)
    dx=$((tx - x)) dy=$((ty - y))
    [ "${dx#-}" -le "$near" ] && [ "${dy#-}" -le "$near" ] && return 0
    answer_prompt && continue
    close_messenger
    # An open trade window takes the clicks on the map: the walk ends.
    [ -z "$(window_at 31)" ] || { echo "walk: the trade window is open"; return 1; }
    read -r sx sy < <(aim "$(awk -v d="$dx" -v m="$misses" 'BEGIN { print d * 0.7 ^ m }')" \
      "$(awk -v d="$dy" -v m="$misses" 'BEGIN { print d * 0.7 ^ m }')")
    read -r ax ay <<<"${aside[$((misses % 5))]}"
    sx=$((sx + ax)) sy=$((sy + ay))
    # Off an actor in the way: the spot, or one a little off it.
    capture "$work/aim.png"
    local spot= what= first=
    for spot in "0 0" "0 36" "0 -36" "48 0" "-48 0"; do
      read -r ax ay <<<"$spot"
      what=$(in_the_way $((sx + ax)) $((sy + ay)))
      [ -z "$first" ] && first=${what:-clear}
      [ -z "$what" ] && break
    done
    if [ -n "$what" ]; then
      echo "walk: the $first stands by ($sx, $sy)"
      if [ "$first" = toad ] && [ "$waits" -lt 8 ]; then waits=$((waits + 1)); sleep 1; continue; fi
      ax=0 ay=0
    fi
    sx=$((sx + ax)) sy=$((sy + ay))
    echo "walk: from $x $y to $tx $ty, a click on ($sx, $sy)"
    lines=$(grep -c "^zone: walk" "$report")
    pointer_at "$sx" "$sy" && xdotool click 1
    # The request (a loaded machine may take seconds to send it), then
    # the walk's time (about 0.15 s a cell, the detour through the ridge's
    # gap included) and the camera's.
    for _ in $(seq 1 40); do
      [ "$(grep -c "^zone: walk" "$report")" -gt "$lines" ] && break
      [ -n "$until" ] && grep -q -- "$until" "$report" && return 0
      sleep 0.25
    done
    if [ "$(grep -c "^zone: walk" "$report")" -gt "$lines" ]; then
      misses=0
      sleep "$(awk -v a="$dx" -v b="$dy" 'BEGIN { if (a < 0) a = -a; if (b < 0) b = -b; print 1 + (a > b ? a : b) * 0.3 }')"
    else
      misses=$((misses + 1))
      close_identify_list
    fi
  done
  [ -n "$until" ] && grep -q -- "$until" "$report" && return 0
  read -r x y < <(walked_to)
  dx=$((tx - x)) dy=$((ty - y))
  [ "${dx#-}" -le "$near" ] && [ "${dy#-}" -le "$near" ]
}

# True when pixel ($2, $3) of picture $1 lies within 6 of $4 $5 $6: the
# trade window's locked and open faces differ by less than near() allows.
pixel_is() {
  echo "$(pixel "$1" "$2" "$3") $4 $5 $6" |
    awk '{ for (i = 1; i <= 3; i++) { d = $i - $(i + 3); if (d < 0) d = -d; if (d > 6) exit 1 } }'
}

# True when window pixel ($1, $2) shows the colour $3 $4 $5 within five
# seconds.
shown_soon() {
  local _
  for _ in $(seq 1 10); do
    capture "$work/soon.png" && near "$(pixel "$work/soon.png" "$1" "$2")" "$3" "$4" "$5" && return 0
    sleep 0.5
  done
  return 1
}

# A whisper to Corwen Ashby typed into the chat window, and his answer.
whisper_corwen() {
  # Enter shows the chat window's input bar (when it is hidden): the name
  # in its whisper box, the line in its input, Enter; again when a prompt
  # came in the way.
  for _ in 1 2; do
    answer_prompt
    capture "$work/bar.png" && near "$(pixel "$work/bar.png" 300 467)" 240 240 240 || xdotool key Return
    sleep 0.5
    pointer_at 50 467 && xdotool click 1 && xdotool key End && xdotool key --repeat 24 BackSpace &&
      xdotool type --delay 40 "Corwen Ashby"
    pointer_at 300 467 && xdotool click 1 && xdotool type --delay 40 "Is the lantern oil in yet?" && xdotool key Return
    requested 0x0096 10 && break
  done
  requested 0x0096 1 && expect zone 0x0096 || fail "no whisper (0x0096) in the servers' report"
  # His answer in the chat window.
  wait_for first-hour.log "chat: ( From Corwen Ashby ) : By the mill, near the sails. Come and trade if you like." 10 ||
    fail "Corwen Ashby's answer is not among the chat window's lines"
  keep whisper
}

# Corwen's trade, once OK in his prompt accepted it (0x00E6): a tart given,
# both sides locked, confirmed.
# Presses button $2 of window $1 where it shows until the servers' report
# has request $3, three times at most, a prompt that came in the way
# answered first.
press_control_for() {
  for _ in 1 2 3; do
    answer_prompt
    click_control "$1" "$2" 30 || return 1
    requested "$3" 10 && return 0
  done
  return 1
}

trade_with_corwen() {
  local tx ty tw th
  if requested 0x00E6 1 && expect zone 0x00E6 && wait_window 31 60 && keep trade; then
    # The window opens whole on the screen, above the chat window; it is
    # not moved.
    read -r tx ty tw th < <(window_at 31)
    # The bag (Alt+E) by the trade window: its first row, the tarts,
    # dragged onto the table (the left pane) asks how many: one, then the
    # bag closed. The drag again when no amount box came.
    xdotool key alt+e
    wait_colour "the bag's tarts" 55 153 206 99 57
    # The drop lands on the table's left pane, right of the bag.
    local bx bw dropx
    read -r bx _ bw _ < <(window_at 8)
    dropx=$((tx + tw / 2 - 140))
    [ -n "${bx:-}" ] && [ $((bx + bw + 10)) -gt "$dropx" ] && dropx=$(((bx + bw + tx + tw / 2 - 10) / 2))
    for _ in 1 2 3; do
      pointer_at 55 153 && xdotool mousedown 1 && sleep 0.2 &&
        xdotool mousemove $((wx + dropx)) $((wy + ty + 95)) && sleep 0.3 && xdotool mouseup 1
      shown_soon 344 223 41 140 82 && break
    done
    xdotool key BackSpace BackSpace && xdotool type 1 && xdotool key Return
    requested 0x00E8 && expect zone 0x00E8 || fail "no tart offered (0x00E8) in the servers' report"
    xdotool key alt+e
    press_control_for 31 147 0x00EB && expect zone 0x00EB || fail "no lock (0x00EB) in the servers' report"
    # Both sides locked: both panes shaded grey, and the exchange
    # button shown.
    wait_control 31 193 30 && sleep 1 && keep trade-locked
    capture "$work/locked.png"
    for at in "$((tx + tw / 2 - 140)) $((ty + 190))" "$((tx + tw / 2 + 140)) $((ty + 190))"; do
      pixel_is "$work/locked.png" $at 214 214 214 || fail "the trade window's pane at $at is not shaded as locked"
    done
    press_control_for 31 193 0x00EF && expect zone 0x00EF || fail "no confirm (0x00EF) in the servers' report"
    wait_for first-hour.log "chat: Lantern Oil 1 obtained." 10 || fail "no Lantern Oil obtained from the trade"
    sleep 1; keep traded
  else
    fail "Corwen Ashby's trade did not open"
  fi
}

social_steps() {
  close_identify_list
  # A prompt that came meanwhile: his invitation, or his trade request when
  # Rowan already stood within his four cells by the mill (the trade is
  # then taken first).
  answer_prompt
  local traded=
  if [ -n "$traded_early" ]; then
    traded=1
  elif grep -q "^zone: received 0x00E6" "$report"; then
    if step trade; then trade_with_corwen; fi
    traded=1
  fi
  if step whisper; then whisper_corwen; fi
  if [ -z "$traded" ] && step trade; then
    # Corwen wanders within two cells of (3, 13) by the mill: from within a
    # cell of (4, 12) Rowan stands within four of him wherever he is, and
    # he asks to trade; OK in his prompt accepts (0x00E6).
    walk_to 4 12 1 "^zone: received 0x00E6"
    for _ in $(seq 1 40); do
      grep -q "^zone: received 0x00E6" "$report" && break
      answer_prompt || sleep 0.5
    done
    trade_with_corwen
  fi
  # East to the map's edge (23, 10), which leads onto the second map of the
  # second zone server.
  if step walk-east; then
    # From the west south of the path (a player walks in to (19, 8)), the
    # last click a few cells off (a click on a cell beside Rowan may land
    # on her or her companion).
    if ! { walk_to 19 11 1 "^zone 2: received" && walk_to 23 10 0 "^zone 2: received"; }; then
      fail "the walk east did not reach the edge (23, 10)"
      keep walk-east-missed
    elif wait_for "$report" "^zone 2: received 0x007D" 30 && expect "zone 2" 0x007D; then
      # The second map: grass, the path Rowan arrives on, the dark beyond
      # its west edge.
      wait_colour "the second map's grass" 300 350 55 168 67 && wait_colour "the second map's path" 400 228 199 156 89 &&
        wait_colour "the dark west of the second map" 100 250 0 0 0
      keep second-map
    else
      fail "no map loaded on the second zone server"
    fi
  fi
}
