# Sourced by second_day_test.sh (after its own helpers): the keeper's torch,
# the quest board's hand-in, the party found on the booking list and the
# guild's emblem over Rowan's head, each pressed where the client's frame
# report puts the control and checked on the screen where a person looks;
# and the bank's notice line read off the bank's kept screen.

# --- the torch ---

# "x y" of the middle of the bag's icon in the colour $1 $2 $3 (its sample
# picture's square), inside the bag (window 8) as the screen shows it now;
# nothing when none shows.
item_at() {
  local bx by bw bh
  read -r bx by bw bh < <(window_at 8)
  [ -n "${bx:-}" ] || return 0
  capture "$work/bag.png" || return 0
  find_block "$work/bag.png" "$1" "$2" "$3" 40 |
    awk -v x0="$bx" -v y0="$by" -v x1="$((bx + bw))" -v y1="$((by + bh))" \
      '$1 >= x0 && $1 < x1 && $2 >= y0 && $2 < y1 { print $1, $2; exit }'
}

# The keeper's "Make a Reed Torch": the flint and the reed come into the
# bag, the list of what to make offers the torch; chosen and OK, the
# material window opens; the flint and the reed dragged from the bag into
# its cells and OK: the torch is made, the chat says so and its flame
# shows in the bag where the materials were.
torch_steps() {
  step torch || return 0
  talk_to 15 8 200 160 64 || { fail "no second talk to the Lantern Keeper (0x0090)"; return 0; }
  next_page; next_page
  wait_window 17 20 || { fail "the keeper's menu did not come again"; return 0; }
  choose_row 3 || { fail "no answer to \"Make a Reed Torch\" (0x00B8)"; return 0; }
  end_talk
  if ! wait_window 79 20; then fail "the list of what to make did not open"; return 0; fi
  keep make-list
  local x y w h colour cell=0 ix iy
  read -r x y w h < <(window_at 79)
  pointer_at $((x + 60)) $((y + 30)) && press
  click_control 79 147 20 || { fail "the list of what to make shows no OK"; return 0; }
  if ! wait_window 80 20; then fail "the material window did not open"; return 0; fi
  keep materials
  # The bag, its tab of other goods, the two materials dragged in.
  [ -n "$(window_at 8)" ] || xdotool key alt+e
  wait_window 8 20 || { fail "Alt+E opened no bag"; return 0; }
  # Its third tab (the strip at its left edge), where the materials lie.
  read -r ix iy _ < <(window_at 8)
  pointer_at $((ix + 12)) $((iy + 153)) && press
  sleep 1; keep bag
  read -r x y w h < <(window_at 80)
  # The Ember Flint (rust) and the Dry Reed (straw).
  for colour in "140 46 26" "216 204 140"; do
    read -r ix iy < <(item_at $colour)
    if [ -z "${ix:-}" ]; then fail "the bag shows no icon in $colour"; continue; fi
    pointer_at "$ix" "$iy" && xdotool mousedown 1 && sleep 0.3
    pointer_at $((x + 19 + 32 * cell)) $((y + h - 44)) && sleep 0.3 && xdotool mouseup 1
    cell=$((cell + 1))
    sleep 0.5
  done
  keep materials-laid
  click_control 80 147 20 && requested 0x018E 15 && expect zone 0x018E || { fail "no torch asked for (0x018E)"; return 0; }
  wait_for "$walk_log" "chat: Reed Torch 1 obtained." 15 || fail "the chat does not say the torch was made"
  sleep 1; keep torch
  # The torch's flame stands in the bag's tab the materials left.
  read -r ix iy < <(item_at 255 106 48)
  [ -n "${ix:-}" ] || fail "the bag shows no Reed Torch"
  [ -n "$(window_at 8)" ] && xdotool key alt+e
}

# --- the quest board ---

# The board, a signpost three cells south of the entry: "Hand in the
# frogs" takes the quest back, and the quest window (Alt+U) lists nothing
# in progress.
hand_in_steps() {
  step hand-in || return 0
  talk_to 19 13 139 107 62 || { fail "no talk to the quest board (0x0090)"; return 0; }
  wait_window 17 20 && keep board-menu
  choose_row 1 || { fail "no answer to the board's menu (0x00B8)"; return 0; }
  wait_for "$walk_log" "chat: .*Frogs of the Pond" 10 || true
  sleep 1; keep handed-in
  end_talk
  xdotool key alt+u
  if wait_window 205 20; then
    local x y shot
    read -r x y _ < <(window_at 205)
    # The title row as before; the first row holds no quest now.
    keep_when quest-window-after $((x + 300)) $((y + 12)) 107 140 198 && shot=$(last_screen quest-window-after) && {
      [ "$(count_near "$shot" 80 12 $((x + 38)) $((y + 7)) 0 0 0)" -ge 60 ] || fail "the quest window's title row shows no title"
      [ "$(count_near "$shot" 120 14 $((x + 50)) $((y + 22)) 0 0 0)" -lt 20 ] ||
        fail "the quest window still lists a quest after the hand-in"
    }
  else
    fail "the quest window did not open after the hand-in"
  fi
  xdotool key alt+u
}

# --- the party ---

# How many pixels of the box $2 x $3 at ($4, $5) of picture $1 are dark
# enough for text (a name in black, navy or teal over a window's light body).
dark_pixels() {
  pixels_of "$1" "$2" "$3" "$4" "$5" | awk '$3 + $4 + $5 < 420 { n++ } END { print n + 0 }'
}

# The messenger (the menu bar's Party) on its party tab (the second radio
# at its foot).
party_tab() {
  local x y w h
  [ -n "$(window_at 34)" ] || menu_bar_button 162 || return 1
  wait_window 34 20 || return 1
  read -r x y w h < <(window_at 34)
  pointer_at $((x + 72)) $((y + h - 10)) && press
  sleep 0.5
}

# The party tab's Leave (409) and Yes in the box that asks: one more leave
# (0x0100) in the servers' report.
leave_party() {
  local before boxes until=$((SECONDS + 10))
  before=$(received 0x0100)
  boxes=$(grep -a -c "quorvane: box: Leave the party" "$walk_log")
  click_control 34 409 20 || return 1
  while [ "$(grep -a -c "quorvane: box: Leave the party" "$walk_log")" -le "$boxes" ]; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.25
  done
  sleep 0.5
  answer_box "Leave the party" 10 || return 1
  received_more 0x0100 "$before" 15 && expect zone 0x0100
}

# Text $2 typed into window $1 (its input holds the keys once it opens)
# and its OK (147) pressed; true once request $3 is in the report.
type_and_ok() {
  local before
  before=$(received "$3")
  wait_window "$1" 20 || return 1
  sleep 0.5
  xdotool type --delay 40 "$2"
  click_control "$1" 147 20 && received_more "$3" "$before" 15 && expect zone "$3"
}

# Out of Corwen's party (the tab's Leave, Yes), a party of her own formed
# (the form button, "Pond Watch", OK), Brannoc Vell invited by name (the
# invite button, his name, OK) and that party left as well; then the menu
# bar's booking button: its find lists Brannoc, Ailsa and Hob; Ailsa's row
# and the whisper button open a whisper to her; the line typed there
# brings her invitation, OK joins "Reed Cutters", and the party tab lists
# Ailsa (leading), Fenna Marsh and Rowan. "/q" closes the whisper, the
# list's close button the list.
party_steps() {
  step party || return 0
  party_tab || { fail "the menu bar's Party opened no messenger"; return 0; }
  keep party-tab
  leave_party || fail "the party tab's Leave did not leave Corwen's party (0x0100)"
  sleep 1
  click_control 34 408 20 && type_and_ok 207 "Pond Watch" 0x01E8 || fail "no party formed (0x01E8)"
  sleep 1
  click_control 34 410 20 && type_and_ok 208 "Brannoc Vell" 0x0874 || fail "no invitation of Brannoc Vell (0x0874)"
  wait_for "$walk_log" "chat: Brannoc Vell has taken part" 10 || fail "the chat does not say Brannoc Vell took part"
  sleep 1; keep pond-watch
  # The invitation window stays for more names: its Cancel.
  click_control 208 148 10 && wait_gone 208 10 || fail "the invitation window's Cancel did not close it"
  leave_party || fail "the party tab's Leave did not leave Pond Watch (0x0100)"
  sleep 1; keep party-left
  # The booking list.
  if ! { menu_bar_button 342 && wait_window 169 20; }; then
    fail "the menu bar's booking button opened no booking list"
    return 0
  fi
  click_control 169 328 20 && requested 0x0804 15 && expect zone 0x0804 || fail "no booking search (0x0804)"
  local x y w h shot
  read -r x y w h < <(window_at 169)
  # Its title row and its first row (Brannoc Vell's advertisement, its
  # time and name over his jobs), once the answer fills the list.
  local until=$((SECONDS + 15))
  while capture "$work/bookings.png" && [ "$(dark_pixels "$work/bookings.png" 200 16 $((x + 20)) $((y + 125)))" -lt 80 ]; do
    [ "$SECONDS" -lt "$until" ] || break
    sleep 0.5
  done
  keep_when booking-list $((x + w / 2)) $((y + 7)) 156 181 214 && shot=$(last_screen booking-list) && {
    [ "$(dark_pixels "$shot" 60 12 $((x + 16)) $((y + 3)))" -ge 30 ] || fail "the booking list's title row shows no title"
    [ "$(dark_pixels "$shot" 200 16 $((x + 20)) $((y + 125)))" -ge 80 ] || fail "the booking list's first row names no one"
  }
  # Ailsa's row (the second), then the whisper button.
  pointer_at $((x + 150)) $((y + 120 + 40 + 20)) && press
  sleep 0.5
  click_control 169 344 20 || fail "the booking list shows no whisper button"
  sleep 2; keep whisper
  xdotool type --delay 40 "May I join the Reed Cutters?" && xdotool key Return
  requested 0x0096 15 && expect zone 0x0096 || fail "no whisper to Ailsa (0x0096)"
  if wait_window 35 20; then
    keep invitation
    click_control 35 147 20 && requested 0x02C7 15 && expect zone 0x02C7 || fail "no answer to Ailsa's invitation (0x02C7)"
  else
    fail "no invitation into Reed Cutters"
  fi
  sleep 2
  party_tab
  if wait_window 34 10; then
    read -r x y w h < <(window_at 34)
    # The party's name in the title row, three rows of names (23 pixels
    # each) under it, the leader's mark (amber) by the first.
    sleep 1; keep party-reed-cutters && shot=$(last_screen party-reed-cutters)
    [ "$(dark_pixels "$shot" 100 12 $((x + 16)) $((y + 3)))" -ge 40 ] || fail "the party tab's title row shows no name"
    local row
    for row in 0 1 2; do
      [ "$(dark_pixels "$shot" 150 14 $((x + 20)) $((y + 22 + 23 * row)))" -ge 40 ] ||
        fail "the party tab's row $row names no member"
    done
    [ "$(count_near "$shot" 12 12 $((x + 2)) $((y + 20)) 240 176 32)" -ge 20 ] || fail "no leader's mark by the first row"
  fi
  xdotool type --delay 40 "/q" && xdotool key Return
  sleep 1
  [ -z "$(window_at 169)" ] || click_control 169 164 20 || true
  wait_gone 169 10 || fail "the booking list did not close"
  [ -z "$(window_at 34)" ] || click_control 34 164 10 || true
}

# --- the emblem over her head ---

# A member of Lanternwatch, Rowan wears its lantern (amber glass on navy)
# beside her name: the pointer resting on her shows her name (a balloon
# without an id, 20 to 40 pixels high), the emblem at its left end.
emblem_steps() {
  step emblem || return 0
  local shot x y w h navy amber
  pointer_at 600 300
  sleep 1
  pointer_at 320 225
  sleep 2
  keep emblem-over-head && shot=$(last_screen emblem-over-head)
  # The balloon last placed by her (the tips and notices that fly in start
  # off the screen's left edge).
  read -r x y w h < <(awk '$1 == "quorvane:" && $2 == "window" && $3 == 436 && $4 == "at" {
      split($5, p, ","); split($6, s, "x")
      if (s[2] >= 20 && s[2] <= 40 && s[1] >= 60 && p[1] >= 120 && p[1] <= 400 && p[2] >= 150 && p[2] <= 350) at = p[1] " " p[2] " " s[1] " " s[2] }
    END { print at }' "$walk_log")
  if [ -z "${x:-}" ]; then fail "no name shows with the pointer on Rowan"; pointer_at 600 300; return 0; fi
  navy=$(count_near "$shot" 30 "$h" "$x" "$y" 26 42 80)
  amber=$(count_near "$shot" 30 "$h" "$x" "$y" 224 160 32)
  echo "the emblem by Rowan's name: $navy navy and $amber amber pixels"
  [ "$navy" -ge 80 ] && [ "$amber" -ge 20 ] || fail "no lantern emblem by Rowan's name ($navy navy, $amber amber pixels)"
  pointer_at 600 300
}

# --- the bank's notice line ---

# The bank as the walk kept it (its screen "bank"): the fixed notice under
# the balance (from 10 pixels in, 60 down) shows its text and ends before
# the window's right edge.
bank_notice_steps() {
  step bank || return 0
  local shot x y
  shot=$(ls "$screens"/*-bank.png 2>/dev/null | tail -n 1)
  read -r x y < <(awk '$1 == "quorvane:" && $2 == "window" && $3 == 268 && $4 == "at" { split($5, p, ","); at = p[1] " " p[2] }
    END { print at }' "$walk_log")
  [ -n "$shot" ] && [ -n "${x:-}" ] || { fail "no screen of the bank to read its notice from"; return 0; }
  [ "$(dark_pixels "$shot" 120 14 $((x + 10)) $((y + 60)))" -ge 60 ] || fail "the bank's notice line shows no text"
  # (Its last six columns hold no text.)
  [ "$(dark_pixels "$shot" 6 14 $((x + 274)) $((y + 60)))" -eq 0 ] || fail "the bank's notice line runs into the window's right edge"
}
