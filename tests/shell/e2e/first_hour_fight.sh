# Sourced by first_hour_test.sh. The fight on the meadow: the toad attacked (and
# Ember Dart cast on it from F1) until it dies, its drop picked up, a tonic
# drunk from F2, the level-up from the kill.

waits_for+=(
  [death]="a steady aim at the toad: after the first attack, the clicks on patches of its colour mostly land beside it and walk (0x0893)"
  [pick-up]="the toad's drop, which lies only after the kill (death)"
  [heal]="the 45 rising over Rowan told apart on the screen from the bites' digits"
  [damage-digits]="the digits' colour over a foe told apart from the glow of the map's effects"
  [ember-dart]="a steady aim: the F1 cast's click on the toad misses it under load"
  [drink]="a Meadow Tonic in the bag: F2 holds the tonic, which only the toad's drop brings"
  [level-up]="the toad's kill: its experience brings the new level"
)
fight_waiting="damage-digits ember-dart death pick-up drink level-up heal"

fight_steps() {
  if step attack; then
    click_block "$toad_colour" 0x0891 && expect zone 0x0891 || fail "no attack on the toad (0x0891) in the servers' report"
    keep attack
  fi
  if step damage-digits; then
    digits=$(most_near 200 140 $((block_x - 100)) $((block_y - 130)) 255 140 55)
    [ "$digits" -ge 15 ] || fail "no damage digits above the toad ($digits orange pixels)"
  fi
  if step ember-dart; then
    sleep 1
    click_block "$toad_colour" 0x08A1 F1
    requested 0x08A1 1 && expect zone 0x08A1 || fail "no Ember Dart (0x08A1) in the servers' report"
    keep ember-dart
  fi
  # The toad is attacked until it dies: the Meadow Tonics it drops show on
  # its cell. A second toad, which does not die, stands near until 55 s in;
  # the clicks go to the fullest patch of toad colour, either of them.
  if step death; then
    dropped=
    for _ in $(seq 1 20); do
      capture "$work/fight.png" || break
      if find_drop "$work/fight.png" >"$work/drop.txt" && [ -s "$work/drop.txt" ]; then dropped=1; break; fi
      # A click on a patch that is not the toad walks: the next patch is
      # tried until one more attack is in the servers' report.
      attacks=$(grep -c "^zone: received 0x0891" "$report")
      while read -r x y _; do
        pointer_at "$x" "$y" && xdotool click 1
        for _ in 1 2 3 4; do
          [ "$(grep -c "^zone: received 0x0891" "$report")" -gt "$attacks" ] && break 2
          sleep 0.5
        done
      done < <(find_block "$work/fight.png" $toad_colour | head -n 4)
      sleep 0.5
    done
    [ -n "$dropped" ] && keep death || fail "the toad did not die: no Meadow Tonics on the ground"
  fi
  if step pick-up; then
    picked=
    for _ in 1 2 3; do
      capture "$work/ground.png" || break
      read -r x y _ < <(find_drop "$work/ground.png" | head -n 1)
      [ -n "${x:-}" ] || break
      pointer_at "$x" "$y" && xdotool click 1
      if requested 0x0878 5; then picked=1; break; fi
    done
    [ -n "$picked" ] && expect zone 0x0878 || fail "no pick-up of the drop (0x0878) in the servers' report"
    sleep 1; keep pick-up
  fi
  # F2 is the Meadow Tonic, in the bag once picked up.
  if step drink; then
    xdotool key F2
    requested 0x0439 && expect zone 0x0439 || fail "no Meadow Tonic drunk (0x0439) in the servers' report"
    keep drink
  fi
  if step heal; then :; fi

  # The toad's experience levels Rowan up: the basic information window's
  # base level changes.
  if step level-up; then
    keep level-up
    convert "$screens/04-map.png" -crop 24x14+68+84 +repage "$work/level-before.png"
    convert "$screens/$(printf %02d "$screen_count")-level-up.png" -crop 24x14+68+84 +repage "$work/level-after.png"
    changed=$(compare -metric AE "$work/level-before.png" "$work/level-after.png" null: 2>&1)
    [ "${changed%% *}" -ge 10 ] 2>/dev/null || fail "the basic window's base level did not change ($changed pixels)"
  fi
}
