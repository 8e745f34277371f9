# Sourced by first_hour_test.sh. The pedlar Brannock Tew by the mill (his greeting,
# his shop: two tarts bought through the amount box), a stat point spent in
# the status window and a skill point in the skill tree.

waits_for+=(
  [stat-point]="the status window's raise button placed by the walk"
  [skill-point]="the skill tree's raise button placed by the walk"
)
town_waiting="stat-point skill-point"

# How many dark (text) pixels the box $2 x $3 at ($4, $5) of picture $1 has.
town_dark() {
  convert "$1" -crop "$2x$3+$4+$5" +repage txt:- 2>/dev/null |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk '$1 + $2 + $3 < 200 { n++ } END { print n + 0 }'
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
}

# Like wait_colour, answering the invitation whenever it shows meanwhile.
town_wait() {
  local name=$1 x=$2 y=$3 rgb=
  for _ in $(seq 1 120); do
    capture "$work/town.png" && rgb=$(pixel "$work/town.png" "$x" "$y")
    if [ -n "$rgb" ] && near "$rgb" "$4" "$5" "$6"; then sleep 0.5; return 0; fi
    town_answer_invitation "$work/town.png" || sleep 0.5
  done
  fail "$name: pixel ($x, $y) is ${rgb:-unreadable}, not $4 $5 $6"
  cp "$work/town.png" "$work/missed-${name// /-}.png" 2>/dev/null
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

town_steps() {
  if step greeting; then
    # The pedlar stands by the mill, west along the path (left on the
    # screen): Rowan walks that way until he shows.
    for _ in 1 2 3 4; do
      click_block "$pedlar_colour" 0x0090 && break
      pointer_at 150 282 && xdotool click 1 && sleep 4
    done
    requested 0x0090 1 && expect zone 0x0090 || fail "no talk to the pedlar (0x0090) in the servers' report"
    sleep 1; keep greeting
  fi
  if step shop; then
    xdotool key Return
    requested 0x00B8 5 && expect zone 0x00B8 || fail "no menu answer (0x00B8) in the servers' report"
    # The buy or sell box, under the greeting page: raised by a click on its
    # question, its Buy (blue).
    town_wait "the buy or sell box's question" 320 350 214 214 214
    for _ in 1 2 3; do
      town_click 320 350
      town_wait "the buy or sell box's Buy" 350 406 41 107 181 && keep choice
      town_click 350 406 320 350
      requested 0x00C5 5 && break
    done
    requested 0x00C5 1 && expect zone 0x00C5 || fail "no buy choice (0x00C5) in the servers' report"
    # The shop's rows by their icons: Apple Tart, Lantern Oil, the cloak.
    town_wait "the shop's tart row" 55 153 206 99 57 && town_wait "the shop's oil row" 55 185 231 189 57 &&
      town_wait "the shop's cloak row" 55 217 74 107 57 && keep shop
    # Two tarts: the tart's row dragged into the purchase list asks how many
    # (the amount box); 2, then the purchase window's Buy.
    # Enter would answer the pedlar's talk page, which stays open behind the
    # shop: the box's OK takes the amount. The tarts then show in the
    # purchase list.
    for try in 1 2 3; do
      capture "$work/town.png" && town_answer_invitation "$work/town.png"
      pointer_at 55 153 && xdotool mousedown 1 && sleep 0.2 && xdotool mousemove_relative 365 187 && sleep 0.3 &&
        xdotool mouseup 1
      town_wait "the amount box's OK" 344 223 41 140 82 || continue
      [ "$try" -gt 1 ] || keep amount
      xdotool key BackSpace BackSpace && xdotool type 2 && sleep 0.3 && town_click 344 223
      sleep 1
      capture "$work/town.png" && near "$(pixel "$work/town.png" 330 310)" 206 99 57 && break
    done
    keep listed
    near "$(pixel "$screens/$(printf %02d "$screen_count")-listed.png" 330 310)" 206 99 57 ||
      fail "no tarts in the purchase list"
    town_click 475 418 420 290
    requested 0x00C8 5 && expect zone 0x00C8 || fail "no purchase (0x00C8) in the servers' report"
    sleep 1; keep bought
  fi
  if step stat-point; then :; fi
  if step skill-point; then :; fi
}
