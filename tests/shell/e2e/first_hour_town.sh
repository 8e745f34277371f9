# Sourced by first_hour_test.sh. The pedlar Brannock Tew by the mill (his greeting,
# his shop: two tarts bought through the amount box; the Ember Card sold to
# him), a stat point spent in the status window and a skill point in the
# skill tree. Every button is clicked where the screen shows it; no window
# is moved out of the way.

# The town comes after the fight's end: while the toad lives, Rowan's
# attack on it holds the pointer, and the walk west to the pedlar would go
# astray. Every step of the town runs.
town_waiting=""

# How many dark (text) pixels the box $2 x $3 at ($4, $5) of picture $1 has.
town_dark() {
  pixels_of "$@" | awk '$3 + $4 + $5 < 200 { n++ } END { print n + 0 }'
}

# Corwen's party invitation (a box mid-screen, its OK and Cancel under a
# question of two lines) stands over the shop's windows: a person joins.
# His trade request, the same box with a third line (his name and level),
# is left for the walk's later steps.
town_answer_invitation() {
  local ok cancel
  ok=$(pixel "$1" 400 302) && cancel=$(pixel "$1" 445 302) || return 1
  near "$ok" 41 140 82 && near "$cancel" 181 33 33 || return 1
  [ "$(town_dark "$1" 120 12 212 264)" -lt 20 ] || return 1
  pointer_at 400 302 && xdotool click 1
  sleep 1
  # Joined, the messenger opens over the map and the shop's windows.
  close_messenger 3
}

# True once window pixel ($2, $3) shows the colour $4 $5 $6 within $7
# rounds of about half a second (120), answering the invitation whenever it
# shows meanwhile; $1 names it.
town_sees() {
  local x=$2 y=$3
  for _ in $(seq 1 "${7:-120}"); do
    capture "$work/town.png" && town_rgb=$(pixel "$work/town.png" "$x" "$y")
    if [ -n "$town_rgb" ] && near "$town_rgb" "$4" "$5" "$6"; then sleep 0.5; return 0; fi
    town_answer_invitation "$work/town.png" || sleep 0.5
  done
  cp "$work/town.png" "$work/missed-${1// /-}.png" 2>/dev/null
  return 1
}

# Like wait_colour: town_sees, and a failure when the colour does not come.
town_wait() {
  town_sees "$@" && return 0
  fail "$1: pixel ($2, $3) is ${town_rgb:-unreadable}, not $4 $5 $6"
  return 1
}

# Clicks window pixel ($1, $2) once no invitation stands in the way; with
# $3 $4, a click there first raises the window over the chat window, which
# comes to the front with some of the lines it shows.
town_click() {
  capture "$work/town.png" && town_answer_invitation "$work/town.png"
  [ -n "${3:-}" ] && pointer_at "$3" "$4" && xdotool click 1 && sleep 0.3
  pointer_at "$1" "$2" && xdotool click 1
}

# The last kept screen's name ($1 its step).
town_screen() { echo "$screens/$(printf %02d "$screen_count")-$1.png"; }

# True when the box $3 (WxH+X+Y) differs in at least 5 pixels between the
# kept screens $1 and $2; else a failure naming what did not change ($4).
town_changed() {
  local changed
  convert "$1" -crop "$3" +repage "$work/before.png" && convert "$2" -crop "$3" +repage "$work/after.png"
  changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
  [ "${changed%% *}" -ge 5 ] 2>/dev/null || fail "$4 did not change ($changed pixels)"
}

# The greeting's menu's OK (its first choice chosen): true once the server
# has one more menu answer (0x00B8).
town_menu_ok() {
  local before
  before=$(received 0x00B8)
  for _ in 1 2 3; do
    capture "$work/town.png" && town_answer_invitation "$work/town.png"
    click_control 17 147 30 || return 1
    received_more 0x00B8 "$before" 15 && return 0
  done
  return 1
}

# Button $1 of the buy or sell box (187 Buy, 186 Sell): true once the
# server has one more choice (0x00C5).
town_choose() {
  local before
  before=$(received 0x00C5)
  for _ in 1 2 3; do
    capture "$work/town.png" && town_answer_invitation "$work/town.png"
    click_control 25 "$1" 30 || return 1
    received_more 0x00C5 "$before" 15 && return 0
  done
  return 1
}

# One press west along the path, on the first of a few points where nothing
# stands (in_the_way): the lantern keeper stands by the path there, and a
# press on him would talk to him instead of walking on.
town_walk_west() {
  local point x y
  capture "$work/aim.png" || return 1
  for point in "150 282" "150 330" "110 300" "110 250"; do
    read -r x y <<<"$point"
    [ -z "$(in_the_way "$x" "$y")" ] && break
  done
  pointer_at "$x" "$y" && xdotool click 1
}

# Corwen's trade request may come while Rowan walks by the mill, and the
# walk's clicks answer the prompts in their way: once his trade window
# stands open (it holds the clicks on the map), the trade is made first,
# as a person would (the social steps then leave it out).
# His request (the prompt over the middle of the screen, where the pedlar
# stands) is accepted first when it stands in the way of a talk.
traded_early=
town_trade_if_open() {
  # Traded already: his invitation may still stand over the pedlar.
  if [ -n "$traded_early" ]; then answer_prompt; return 0; fi
  answer_prompt && wait_window 31 10
  [ -n "$(window_at 31)" ] || return 0
  echo "town: Corwen's trade opened on the way: traded first"
  traded_early=1
  if step trade; then trade_with_corwen; fi
}

town_steps() {
  if step greeting; then
    # The pedlar stands by the mill at (4, 15), west along the path (left
    # on the screen): Rowan walks by cells to beside him (wherever the
    # fight and the pick-up left her), then he is clicked where he shows.
    # A loaded machine may answer the click late: the talk is waited for a
    # while before Rowan walks on.
    for try in 1 2 3 4 5 6; do
      town_trade_if_open
      click_block "$pedlar_colour" 0x0090 && break
      requested 0x0090 6 && break
      if [ "$try" -le 3 ]; then
        walk_to 6 15 1 "^zone: received 0x0090" 60
        town_trade_if_open
      else
        town_walk_west && sleep 4
      fi
    done
    requested 0x0090 1 && expect zone 0x0090 || fail "no talk to the pedlar (0x0090) in the servers' report"
    sleep 1; keep greeting
  fi
  if step shop; then
    # The greeting's menu: its first choice ("Show me your wares") is
    # chosen; its OK.
    town_menu_ok && expect zone 0x00B8 || fail "no menu answer (0x00B8) in the servers' report"
    # The buy or sell box opens over the chat window: its Buy (blue).
    town_choose 187 && keep choice && expect zone 0x00C5 || fail "no buy choice (0x00C5) in the servers' report"
    # The shop's rows by their icons: Apple Tart, Lantern Oil, the cloak.
    town_wait "the shop's tart row" 55 153 206 99 57 && town_wait "the shop's oil row" 55 185 231 189 57 &&
      town_wait "the shop's cloak row" 55 217 74 107 57 && keep shop
    # Where the shop's first row stands in its window, for the sale.
    read -r shop_x shop_y _ < <(window_at 22)
    shop_row_x=$((55 - ${shop_x:-0})) shop_row_y=$((153 - ${shop_y:-0}))
    # Two tarts: the tart's row dragged into the purchase list asks how many
    # (the amount box); 2, then the purchase window's Buy.
    # Enter would answer the pedlar's talk page, which stays open behind the
    # shop: the box's OK takes the amount. The tarts then show in the
    # purchase list (the lower end of the row's icon, below Corwen's trade
    # request if it comes meanwhile).
    for try in 1 2 3; do
      capture "$work/town.png" && town_answer_invitation "$work/town.png"
      # The press, the way and the release each given frames of their own
      # (a loaded machine draws few).
      pointer_at 55 153 && xdotool mousedown 1 && sleep 0.8
      for _ in 1 2 3; do xdotool mousemove_relative 122 62 && sleep 0.3; done
      sleep 0.5 && xdotool mouseup 1
      town_sees "the amount box's OK" 344 223 41 140 82 30 || continue
      [ "$try" -gt 1 ] || keep amount
      xdotool key BackSpace BackSpace && xdotool type 2 && sleep 0.3 && town_click 344 223
      sleep 1
      capture "$work/town.png" && near "$(pixel "$work/town.png" 330 322)" 206 99 57 && break
    done
    keep listed
    near "$(pixel "$screens/$(printf %02d "$screen_count")-listed.png" 330 322)" 206 99 57 ||
      fail "no tarts in the purchase list"
    # The purchase window's Buy, where it shows (above the chat window).
    for _ in 1 2 3; do
      capture "$work/town.png" && town_answer_invitation "$work/town.png"
      click_control 23 147 20 || break
      requested 0x00C8 10 && break
    done
    requested 0x00C8 1 && expect zone 0x00C8 || fail "no purchase (0x00C8) in the servers' report"
    sleep 1; keep bought
  fi
  # The Ember Card sold to him: talked to again, his menu's OK, Sell in the
  # buy or sell box; the card, the one row of the shop's list in its sell
  # form, dragged into the sell window; its Sell (0x00C9).
  if step sell; then
    local talks
    talks=$(received 0x0090)
    for _ in 1 2 3 4; do
      town_trade_if_open
      click_block "$pedlar_colour" 0x0090 && break
      received_more 0x0090 "$talks" 6 && break
    done
    received_more 0x0090 "$talks" 1 || fail "no second talk to the pedlar (0x0090) in the servers' report"
    town_menu_ok || fail "no second menu answer (0x00B8) in the servers' report"
    if town_choose 186; then
      wait_window 24 30 && wait_window 22 30 && keep sell-window
      local sold= sx sy sw sh
      for _ in 1 2 3; do
        capture "$work/town.png" && town_answer_invitation "$work/town.png"
        read -r shop_x shop_y _ < <(window_at 22)
        read -r sx sy sw sh < <(window_at 24)
        [ -n "${shop_x:-}" ] && [ -n "${sx:-}" ] || break
        # The drag: the press, the way and the release each given frames.
        pointer_at $((shop_x + shop_row_x)) $((shop_y + shop_row_y)) && xdotool mousedown 1 && sleep 0.8
        local tx=$((sx + sw / 2)) ty=$((sy + 30)) fx=$((shop_x + shop_row_x)) fy=$((shop_y + shop_row_y))
        for k in 1 2 3; do
          xdotool mousemove $((wx + fx + (tx - fx) * k / 3)) $((wy + fy + (ty - fy) * k / 3)) && sleep 0.3
        done
        sleep 0.5 && xdotool mouseup 1 && sleep 1
        keep sell-listed
        click_control 24 147 20 || break
        if requested 0x00C9 10; then sold=1; break; fi
      done
      [ -n "$sold" ] && expect zone 0x00C9 || fail "no sale (0x00C9) in the servers' report"
      wait_for first-hour.log "chat: .*Ember Card" 10 || true
      sleep 1; keep sold
    else
      fail "no sell choice (0x00C5) in the servers' report"
    fi
  fi
  # The status window (Alt+A) stands under the middle of the screen: the
  # raise button beside Str (an orange arrow) spends two of the three points.
  # Its colour is looked for at its corner, beside the arrow mark it shows.
  if step stat-point; then
    xdotool key alt+a
    town_wait "the status window's raise for Str" 265 324 214 107 24 && keep status
    before=$(town_screen status)
    for _ in 1 2 3; do
      town_click 269 328
      requested 0x00BB 5 && break
    done
    requested 0x00BB 1 && expect zone 0x00BB || fail "no stat point spent (0x00BB) in the servers' report"
    sleep 1; keep stat-point
    town_changed "$before" "$(town_screen stat-point)" 20x14+212+321 "the status window's Str"
    # Closed again: left open it would take the clicks of the walks after.
    xdotool key alt+a && sleep 0.5
  fi
  # The skill tree (Alt+S): a click on Ember Dart (the second cell) raises
  # it by the one skill point (shown at once); its Apply (blue, bottom
  # right) and the question's OK ask for it.
  if step skill-point; then
    xdotool key alt+s
    town_wait "the skill tree's Ember Dart" 235 135 132 132 206 && keep skills
    before=$(town_screen skills)
    # Tried until the request comes, four minutes at most: a loaded
    # machine may take its time with each frame.
    local until=$((SECONDS + 240))
    while [ "$SECONDS" -lt "$until" ]; do
      # The press and the release each get frames of their own: the press
      # picks the skill up, the release on its own cell raises it.
      capture "$work/town.png" && town_answer_invitation "$work/town.png"
      pointer_at 235 135 && xdotool mousedown 1 && sleep 0.8 && xdotool mouseup 1
      sleep 1
      # Apply, where the tree shows it (above the chat window); its
      # question's OK.
      click_control 37 234 30 || continue
      town_sees "the question's OK" 378 286 41 140 82 60 && town_click 378 286
      requested 0x0112 20 && break
    done
    requested 0x0112 1 && expect zone 0x0112 || fail "no skill raised (0x0112) in the servers' report"
    sleep 1; keep skill-point
    town_changed "$before" "$(town_screen skill-point)" 20x14+225+150 "Ember Dart's level in the tree"
    xdotool key alt+s && sleep 0.5
  fi
}
