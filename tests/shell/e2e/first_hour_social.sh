# Sourced by first_hour_test.sh. Corwen Ashby: a whisper to him and his answer, his
# trade accepted (a tart given, locked, confirmed), then the walk east onto
# the second map of the second zone server.

waits_for+=(
  [whisper]="the whisper's name and line typed by the walk and its answer told apart on the screen"
  [trade]="a steady walk to within four cells of Corwen Ashby by the mill, and the prompt's and trade window's buttons placed by the walk"
  [walk-east]="a route east the walk can click from the mill"
)
social_waiting="whisper trade walk-east"

social_steps() {
  if step whisper; then :; fi
  if step trade; then :; fi
  # East along the path (right on the screen) to the map's edge, which leads
  # onto the second map of the second zone server.
  if step walk-east; then
    for _ in $(seq 1 12); do
      pointer_at 600 225 && xdotool click 1
      wait_for "$report" "^zone 2: received" 4 && break
    done
    wait_for "$report" "^zone 2: received 0x007D" 20 && expect "zone 2" 0x007D || fail "no map loaded on the second zone server"
    sleep 2; keep second-map
  fi
}
