# Sourced by first_hour_test.sh. The fight on the meadow: the toad attacked (and
# Ember Dart cast on it from F1) until it dies, its drop picked up, a tonic
# drunk from F2, the level-up from the kill.

# Every step of the fight runs by default.
fight_waiting=""

# "x y count" of each 24-pixel square of picture $1 (the minimap and the
# chat window left out) where one flat colour of the hue $2 $3 $4 (green
# and blue to red within a quarter of its ratios) covers at least $5 (40)
# pixels, the fullest first. Every second pixel of every second row is
# looked at (the count is scaled back): the answer must come while the
# screen still shows what the picture holds.
find_flat() {
  convert "$1" -depth 8 rgb:- 2>/dev/null | /usr/bin/python3 -c '
import sys
from collections import Counter, defaultdict
r, g, b, least = (int(v) for v in sys.argv[1:5])
raw = sys.stdin.buffer.read()
width = 640
counts, sums = defaultdict(Counter), {}
for y in range(0, len(raw) // (3 * width) - 1, 2):
    for x in range(0, width - 1, 2):
        i = 3 * (y * width + x)
        pr, pg, pb = raw[i], raw[i + 1], raw[i + 2]
        # Inside a block, not on a stroke of text: the pixels right of it
        # and below it have its colour.
        below = i + 3 * width
        if raw[i + 3:i + 6] != raw[i:i + 3] or raw[below:below + 3] != raw[i:i + 3]:
            continue
        # The flat ground of the minimap, and what shows through the chat
        # window (which takes the clicks there).
        if (x >= 490 and y < 150) or y >= 395:
            continue
        if pr < 16 or abs(pg * r / (pr * g) - 1) > 0.25 or abs(pb * r / (pr * b) - 1) > 0.25:
            continue
        square, colour = (x // 24, y // 24), (pr, pg, pb)
        counts[square][colour] += 1
        s = sums.setdefault((square, colour), [0, 0])
        s[0] += x
        s[1] += y
found = []
for square, colours in counts.items():
    colour, n = colours.most_common(1)[0]
    if 4 * n >= least:
        sx, sy = sums[(square, colour)]
        found.append((4 * n, sx // n, sy // n))
for n, x, y in sorted(found, reverse=True):
    print(x, y, n)
' $2 $3 $4 "${5:-40}"
}

# The sample sprites are flat blocks, the meadow's grass is textured: a
# patch of one flat colour of the toad's hue is a toad, whatever the map's
# light does to both. The pointer is pressed on a toad the screen shows
# now: brought over the patch nearest to Rowan, the screen is looked at
# again and the press waits until a toad stands under it (it follows a
# toad that walked a little), until the server receives one more request
# $1. The
# ward's glow over Rowan washes the toad's colour out for a few seconds at
# a time: sixteen looks at most, half a second apart while none shows.
# With $2, that key goes first.
click_toad() {
  local x= y= near _ before
  before=$(grep -c "^zone: received $1" "$report")
  for _ in $(seq 1 16); do
    capture "$work/toads.png" || return 1
    if [ -n "$x" ]; then
      # The patch nearest to where the pointer stands, if one is close.
      read -r near x y < <(find_flat "$work/toads.png" $toad_colour |
        awk -v px="$x" -v py="$y" '{ d = ($1 - px) ^ 2 + ($2 - py) ^ 2; if (d < 3600) print d, $1, $2 }' |
        sort -n | head -n 1)
      if [ -n "$near" ] && [ "$near" -le 144 ]; then
        [ -n "${2:-}" ] && xdotool key "$2" && sleep 0.3
        press
        for _ in $(seq 1 12); do
          [ "$(grep -c "^zone: received $1" "$report")" -gt "$before" ] && return 0
          sleep 0.25
        done
        x= y=
        continue
      fi
    fi
    # The toad nearest to Rowan, who stands in the middle of the screen
    # (within $3 pixels of her when given: a patch of the toad's colour
    # further off is not the toad she fights).
    [ -n "$x" ] || read -r x y _ < <(find_flat "$work/toads.png" $toad_colour |
      awk -v reach="${3:-100000}" '{ d = ($1 - 320) ^ 2 + ($2 - 230) ^ 2; if (d <= reach ^ 2) print d, $1, $2 }' |
      sort -n | cut -d' ' -f2-)
    [ -n "$x" ] && pointer_at "$x" "$y" || sleep 0.5
  done
  return 1
}

# How many light grey pixels picture $1 shows above the toad and Rowan (the
# box right of the basic information window, above the shortcut bar): the
# damage digits' colour, faded a little or laid over the dark beyond the
# map's edge. No channel under 100, none more than 45 from the others, and
# none over 235 (the windows' white).
grey_digits() {
  pixels_of "$1" 238 180 222 90 |
    awk '{ hi = $3; lo = $3; for (i = 4; i <= 5; i++) { if ($i > hi) hi = $i; if ($i < lo) lo = $i } }
         lo >= 100 && hi - lo <= 45 && hi <= 235 { n++ } END { print n + 0 }'
}

# The most of them over the next looks (at most twelve, until 80 show): the
# digits rise, shrink and fade within a second or two.
most_digits() {
  local most=0 n
  for _ in $(seq 1 12); do
    capture "$work/float.png" && n=$(grey_digits "$work/float.png") && [ "$n" -gt "$most" ] && most=$n
    [ "$most" -ge 80 ] && break
    sleep 0.2
  done
  echo "$most"
}

# "x y rows" of the dying toad in picture $1 (the minimap and the chat
# window left out): its dead colour (220 40 150), red over blue over green
# as it stays while its corpse fades into the grass, lies as a wide, low
# block: three to eighteen rows one under the other, each with 26 such
# pixels within 80 (the drops on its cell cover a part of it; a tart on
# the ground, of a like pink, is narrower, and the Ember Card's icon in a
# window as tall as it is wide).
find_dead_toad() {
  convert "$1" -depth 8 rgb:- 2>/dev/null | /usr/bin/python3 -c '
import sys
raw = sys.stdin.buffer.read()
width = 640
blocks = []  # [x, first row, last row]
for y in range(min(395, len(raw) // (3 * width))):
    xs = []
    for x in range(width):
        i = 3 * (y * width + x)
        r, g, b = raw[i], raw[i + 1], raw[i + 2]
        if not (x >= 490 and y < 150) and r > g + 40 and b > g + 5 and r > b + 15:
            xs.append(x)
    best, centre, first = 0, 0, 0
    for last in range(len(xs)):
        while xs[last] - xs[first] >= 80:
            first += 1
        if last - first + 1 > best:
            best, centre = last - first + 1, (xs[first] + xs[last]) // 2
    if best < 26:
        continue
    block = next((k for k in blocks if k[2] == y - 1 and abs(k[0] - centre) <= 16), None)
    if block:
        block[2] = y
    else:
        blocks.append([centre, y, y])
for x, first, last in blocks:
    if 3 <= last - first + 1 <= 18:
        print(x, (first + last) // 2, last - first + 1)
'
}

# True once the ward's glow is off Rowan (the last of its chat lines says
# it fades), after four seconds at most.
ward_off() {
  for _ in $(seq 1 40); do
    case "$(grep -a "chat: \(A ward surrounds you\|The ward around you fades\)" first-hour.log | tail -n 1)" in
      *surrounds*) sleep 0.1 ;;
      *) return 0 ;;
    esac
  done
  return 1
}

# The screen every 0.4 s into a ring of forty pictures
# ($work/ring-N.png, the last sixteen seconds) in the background, until
# stop_ring (or for two minutes at most, or until the working folder is
# gone): what shows only for a moment is looked for afterwards. The death
# is noticed some seconds after it (the looks for a toad to attack come
# first): the ring reaches back past it.
start_ring() {
  ( for i in $(seq 0 299); do
      [ -d "$work" ] || break
      capture "$work/ring-$((i % 40)).png"; sleep 0.4
    done ) &
  ring=$!
}
stop_ring() { kill "$ring" 2>/dev/null; wait "$ring" 2>/dev/null; sleep 0.3; }

# "x y count" of the Meadow Tonics on the ground (a flat cyan square) the
# picture $1 shows.
find_tonic() { find_flat "$1" 32 224 224 24; }

# The screen point ("x y") of the cell the Meadow Tonics fell on (the
# servers' report names it), reckoned from the cell Rowan walked to last
# as the walks by clicks reckon it (first_hour_social.sh): nothing when
# she stands on it or the point lies off the open map (under a window,
# or on Rowan herself).
drop_point() {
  local cell at
  cell=$(grep "^zone: dropped 501 " "$report" | tail -n 1 | awk '{ print $(NF - 1), $NF }')
  [ -n "$cell" ] || return 0
  at=$(walked_to)
  awk -v c="$cell" -v a="$at" 'BEGIN {
    split(c, d); split(a, r); dx = d[1] - r[1]; dy = d[2] - r[2]
    if (dx == 0 && dy == 0) exit
    x = int(320 + dx * 32); y = int(245 - dy * (dy > 0 ? 17 : 21))
    if (x < 10 || x > 630 || y < 152 || y > 376) exit
    if (x >= 178 && x <= 472 && y >= 292 && y <= 340) exit
    if (x > 300 && x < 340 && y > 195 && y < 262) exit
    print x, y }'
}

# True when the basic information window's base level in picture $1 is
# not the one it showed as the fight began.
level_changed() {
  local changed
  convert "$1" -crop 24x14+68+84 +repage "$work/level-now.png"
  changed=$(compare -metric AE "$work/level-before.png" "$work/level-now.png" null: 2>&1)
  [ "${changed%% *}" -ge 10 ] 2>/dev/null
}

fight_steps() {
  close_identify_list
  if step attack; then
    click_toad 0x0891 && expect zone 0x0891 || fail "no attack on the toad (0x0891) in the servers' report"
    keep attack
  fi
  # The level before the toad can die: the rate notice of the first twenty
  # seconds lies over it on the screens before.
  capture "$work/before-fight.png" &&
    convert "$work/before-fight.png" -crop 24x14+68+84 +repage "$work/level-before.png"
  if step damage-digits; then
    # Rowan's hits rise over the toad in light grey digits (the sum of a
    # double blow in yellow, the bites on her red, what she recovers
    # green). She walked up to the toad before the attack went out, and the
    # view follows her: the toad stands beside her in the middle of the
    # screen. A blow may miss (the local world's first two do): the toad is
    # attacked again until one lands (the chat's "You hit" line), and the
    # digits are looked for at once, before they fly aside and fade.
    landed=
    # On a busy machine the walk up to a wandering toad takes longer: six
    # tries of eight seconds each.
    for _ in 1 2 3 4 5 6; do
      if wait_for first-hour.log "chat: You hit .* for [0-9]* damage" 8; then landed=1; break; fi
      click_toad 0x0891
    done
    if [ -n "$landed" ]; then
      digits=$(most_digits)
      if [ "$digits" -lt 80 ]; then
        # One more blow when its digits went unseen: two blows that land
        # take at most 54 of the toad's 60 hit points (only every third is
        # double), and Ember Dart still finds it alive.
        hits=$(grep -ac "chat: You hit" first-hour.log)
        click_toad 0x0891
        for _ in $(seq 1 40); do
          [ "$(grep -ac "chat: You hit" first-hour.log)" -gt "$hits" ] && digits=$(most_digits) && break
          sleep 0.1
        done
      fi
      [ "$digits" -ge 80 ] || fail "no damage digits above the toad (at most $digits light grey pixels)"
    else
      fail "none of Rowan's blows landed on the toad (no \"You hit\" line in the chat)"
    fi
  fi
  # The toad lies in its dead colour only while its corpse fades (about
  # six seconds), and the ward's glow washes out what stands by Rowan: to
  # see it, the blows that may kill it go out while the ward is off, and
  # the screens of the last few seconds are kept in a ring, looked through
  # once the death shows.
  dead_toad=
  if step dead-toad; then dead_toad=1; start_ring; fi
  if step ember-dart; then
    sleep 1
    close_identify_list
    [ -z "$dead_toad" ] || ward_off
    click_toad 0x08A1 F1
    requested 0x08A1 1 && expect zone 0x08A1 || fail "no Ember Dart (0x08A1) in the servers' report"
    keep ember-dart
  fi
  # The toad is attacked until it dies: the Meadow Tonics it drops show on
  # its cell, or hide behind Rowan, who stands beside it (then the level
  # its experience brought tells the death). A second toad, which does not
  # die, stands farther north until 55 s in: the clicks go to the toad
  # nearest to Rowan.
  if step death; then
    dead=
    for _ in $(seq 1 30); do
      capture "$work/fight.png" || break
      if [ -n "$(find_tonic "$work/fight.png")" ] || level_changed "$work/fight.png"; then dead=1; break; fi
      [ -z "$dead_toad" ] || ward_off
      # The toad fights beside her: once it died, a press on something of
      # its colour further off would walk her away from its drop.
      click_toad 0x0891 "" 140
      sleep 0.5
    done
    [ -z "$dead_toad" ] || { sleep 1; stop_ring; }
    [ -n "$dead" ] && keep death || fail "the toad did not die: no Meadow Tonics on the ground, no new level"
    if [ -n "$dead" ] && [ -n "$dead_toad" ]; then
      lying=
      for picture in $(ls -tr "$work"/ring-*.png 2>/dev/null); do
        [ -n "$(find_dead_toad "$picture")" ] && lying=$picture && break
      done
      if [ -n "$lying" ]; then
        screen_count=$((screen_count + 1))
        cp "$lying" "$screens/$(printf %02d "$screen_count")-dead-toad.png"
      else
        fail "the dying toad's colour ($toad_dead_colour) did not show (the screens looked at: dead-toad-ring/)"
        mkdir -p "$screens/dead-toad-ring" && cp -p "$work"/ring-*.png "$screens/dead-toad-ring/" 2>/dev/null
      fi
    fi
  fi
  [ -z "$dead_toad" ] || stop_ring
  # The drop is pressed where it shows: Rowan walks up to it and picks it
  # up. While Rowan stands in front of it (she fought the toad from the
  # cell beside it) or the ward's glow washes it out, she steps two cells
  # aside, west and east in turn, as a player would, and looks again (the
  # press west lands a row north, so the press east is a row lower: she
  # keeps to the tonics' rows instead of drifting north until the shortcut
  # bar covers them). The toad's tart may lie on the same cell and come up
  # first: the press is made again until the tonics are in the bag.
  if step pick-up; then
    picked=
    # A step east lands about two cells east and one north of where she
    # stood: next to the warp at (23, 10) it could end on it and carry her
    # off the map, so from there (column 21 or east, rows 10 to 12) she
    # looks again instead.
    for aside in "256 245" "384 266" "256 245" "384 266" "256 245" "384 266" "256 245"; do
      if [ "$aside" = "384 266" ]; then
        read -r _ _ _ walked_x walked_y < <(grep "^zone: walk to " "$report" | tail -n 1)
        if [ "${walked_x:-0}" -ge 21 ] 2>/dev/null && [ "${walked_y:-0}" -ge 10 ] && [ "${walked_y:-0}" -le 12 ]; then
          aside=
        fi
      fi
      # A glow passing over Rowan (the ward, the toad's curse) hides the
      # tonics beside her for a moment: a few looks before a step aside.
      x=
      for _ in 1 2 3 4 5 6; do
        capture "$work/ground.png" || break
        read -r x y _ < <(find_tonic "$work/ground.png" | head -n 1)
        [ -z "${x:-}" ] || break
        sleep 0.4
      done
      # Unseen, the cell the servers' report says they fell on, where the
      # screen shows it when that is on the open map beside her.
      [ -n "${x:-}" ] || read -r x y < <(drop_point)
      if [ -n "${x:-}" ]; then
        echo "pick-up: a press on ($x, $y)"
        pointer_at "$x" "$y" && press
        if wait_for first-hour.log "chat: Meadow Tonic [0-9]* obtained" 8; then picked=1; break; fi
      else
        # The press aside may fall on the tonics themselves.
        [ -n "$aside" ] || continue
        read -r x y <<<"$aside"
        pointer_at "$x" "$y" && press
        if wait_for first-hour.log "chat: Meadow Tonic [0-9]* obtained" 2; then picked=1; break; fi
      fi
    done
    [ -n "$picked" ] && requested 0x0878 1 && expect zone 0x0878 ||
      fail "no Meadow Tonics picked up (0x0878 in the servers' report, their line in the chat)"
    sleep 1; keep pick-up
  fi
  # F2 is the Meadow Tonic, in the bag once picked up.
  if step drink; then
    xdotool key F2
    requested 0x0439 && expect zone 0x0439 || fail "no Meadow Tonic drunk (0x0439) in the servers' report"
    keep drink
  fi

  # The toad's experience levels Rowan up: the basic information window's
  # base level changes.
  if step level-up; then
    keep level-up
    level_changed "$screens/$(printf %02d "$screen_count")-level-up.png" ||
      fail "the basic window's base level did not change"
  fi
}
