# Sourced by first_hour_test.sh. The pedlar Brannock Tew by the mill (his greeting,
# his shop: two tarts bought through the amount box), a stat point spent in
# the status window and a skill point in the skill tree.

waits_for+=(
  [greeting]="a steady way to the pedlar by the mill: the walk west and the click on him miss under load"
  [shop]="a steady choice box: its Buy click goes unanswered under load"
  [stat-point]="the status window's raise button placed by the walk"
  [skill-point]="the skill tree's raise button placed by the walk"
)
town_waiting="greeting shop stat-point skill-point"

town_steps() {
  if step shop; then
    # The pedlar stands by the mill, west along the path (left on the
    # screen): Rowan walks that way until he shows.
    for _ in 1 2 3 4; do
      click_block "$pedlar_colour" 0x0090 && break
      pointer_at 150 282 && xdotool click 1 && sleep 4
    done
    requested 0x0090 1 && expect zone 0x0090 || fail "no talk to the pedlar (0x0090) in the servers' report"
    sleep 1; keep choice
    # The choice box's Buy, held a moment.
    pointer_at 350 406 && xdotool mousedown 1 && sleep 0.2 && xdotool mouseup 1
    requested 0x00C5 && expect zone 0x00C5 || fail "no buy choice (0x00C5) in the servers' report"
    sleep 1; keep shop
    # The shop's rows by their icons: Apple Tart, Lantern Oil, the cloak.
    wait_colour "the shop's tart row" 55 153 206 99 57 && wait_colour "the shop's oil row" 55 185 231 189 57 &&
      wait_colour "the shop's cloak row" 55 217 74 107 57
    # Two tarts: the tart's row dragged into the purchase list asks how many
    # (the amount box); 2, then the purchase window's Buy.
    pointer_at 55 153 && xdotool mousedown 1 && sleep 0.2 && xdotool mousemove_relative 365 187 && sleep 0.3 &&
      xdotool mouseup 1
    wait_colour "the amount box's OK" 344 223 41 140 82 && keep amount
    xdotool key BackSpace BackSpace && xdotool type 2 && xdotool key Return
    sleep 0.5
    for _ in 1 2 3; do
      pointer_at 475 418 && xdotool mousedown 1 && sleep 0.2 && xdotool mouseup 1
      requested 0x00C8 3 && break
    done
    requested 0x00C8 1 && expect zone 0x00C8 || fail "no purchase (0x00C8) in the servers' report"
    sleep 1; keep bought
  fi
  if step stat-point; then :; fi
  if step skill-point; then :; fi
}
