# Sourced first by the end-to-end tests, after they set $client: a private
# working folder (removed at exit with the client still running killed),
# private settings, frame reports, the chat and box texts on stderr, and
# fail() counting failures.
# Usage: . e2e_env.sh NAME   (the folder is /tmp/qv-NAME-XXXXXX)
work=$(mktemp -d "/tmp/qv-$1-XXXXXX")
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null; fi
  publish_screens
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"
export QUORVANE_REPORT_FRAMES=1
# The chat lines and boxes the tests wait for are printed (the debug switch).
export QUORVANE_LOG_CHAT=1
failures=0
e2e_name=$1
# Each failure is also added to the build's e2e-failures.txt (when the test
# knows its build folder), which scripts/test.sh repeats at the end of its
# output, where a shortened log still shows why a walk failed.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
  if [ -n "${build:-}" ] && [ -d "$build" ]; then echo "$e2e_name: $*" >>"$build/e2e-failures.txt"; fi
}

# The walks through the local world: scripts/run.sh ($source_dir, with the
# prebuilt programs of $build) started in the background, the client's window
# found, its screens waited for by their pixels and answered with xdotool.
# They set "trap stop_run EXIT" and "set -m" (run.sh in a process group of
# its own) and source process_tree.sh too.
run=
stop_run() { [ -n "$run" ] && kill -KILL -- "-$run" 2>/dev/null; cleanup; }

# The walks play at 640 x 480 (their pixels are placed for it): the saved
# options of the world in folder $1 name that size unless it has some (in
# SaveData, the folder the client makes; it takes over another spelling).
play_at_640x480() {
  compgen -G "$1/[Ss][Aa][Vv][Ee][Dd][Aa][Tt][Aa]/OptionInfo.lua" >/dev/null && return 0
  mkdir -p "$1/SaveData" &&
    printf 'OptionInfoList = OptionInfoList or {}\nOptionInfoList["WIDTH"] = 640\nOptionInfoList["HEIGHT"] = 480\n' \
      >"$1/SaveData/OptionInfo.lua"
}

# Starts run.sh in the background with the client's arguments, with settings
# of its own; its output (the client's too) in $1. Sets $run.
start_run() {
  local log=$1; shift
  play_at_640x480 "$work/world"
  XDG_CONFIG_HOME="$work/config-${log%.log}" \
    bash "$source_dir/scripts/run.sh" --prebuilt "$build" --world "$work/world" "$@" >"$log" 2>&1 &
  run=$!
}

# The client's window: sets $window, $wx, $wy.
find_window() {
  window= wx= wy=
  for _ in $(seq 1 100); do
    window=$(xdotool search --name '^Quorvane$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^\([XY]\)=\([0-9]*\)$/w\L\1=\2/p')"
  [ -n "$wx" ] && [ -n "$wy" ]
}

# The window's picture as the X server shows it, into $1.
capture() { import -silent -window root -crop "640x480+$wx+$wy" +repage "$1" 2>/dev/null; }

# The screens of a walk are kept for a person in the folder $1, emptied
# first; keep NAME keeps the next one. Copies of a walk may run at once:
# each keeps its screens in a folder of its own ($1.run-PID) until it ends,
# then they take $1's place (the last copy to end keeps it).
screens_kept=
keep_screens() {
  screens_kept=$1 screens=$1.run-$$ screen_count=0
  rm -rf "$screens" && mkdir -p "$screens"
}
publish_screens() {
  [ -n "$screens_kept" ] && [ -d "$screens" ] || return 0
  rm -rf "$screens_kept" && mv "$screens" "$screens_kept" 2>/dev/null || rm -rf "$screens"
  screens=$screens_kept
}
keep() {
  screen_count=$((screen_count + 1))
  capture "$screens/$(printf %02d "$screen_count")-$1.png" || fail "could not keep the picture of $1"
}

# "r g b" of pixel ($2, $3) of picture $1.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info: 2>/dev/null; }

# True when "r g b" $1 lies within 24 of each of $2 $3 $4.
near() {
  echo "$1 $2 $3 $4" | awk '{ for (i = 1; i <= 3; i++) { d = $i - $(i + 3); if (d < 0) d = -d; if (d > 24) exit 1 } }'
}

# Waits up to 60 s for window pixel ($2, $3) to show the colour $4 $5 $6,
# then a moment more for the window to settle; says which step did not come.
wait_colour() {
  local name=$1 x=$2 y=$3 rgb=
  for _ in $(seq 1 120); do
    capture "$work/probe.png" && rgb=$(pixel "$work/probe.png" "$x" "$y")
    if [ -n "$rgb" ] && near "$rgb" "$4" "$5" "$6"; then sleep 0.5; return 0; fi
    sleep 0.5
  done
  fail "$name: pixel ($x, $y) is ${rgb:-unreadable}, not $4 $5 $6"
  cp "$work/probe.png" "$work/missed-${name// /-}.png" 2>/dev/null
  return 1
}

# The windows of the way in, by a pixel each (window coordinates), away
# from their texts: the notice box's OK button, the right end of a list's
# chosen first row (connections, servers), the log-in window, the
# character window.
notice() { wait_colour "notice" 395 405 41 146 82; }
list() { wait_colour "$1" 440 308 206 222 255; }
# A list chooses no row of its own when the row it remembers (at first the
# service type's number) is not there: a click on the first row chooses it
# (the pointer comes from below, so that it moves even when it stood there).
choose() {
  wait_colour "$1" 440 380 247 247 247 &&
    xdotool mousemove --sync $((wx + 250)) $((wy + 360)) sleep 0.3 mousemove --sync $((wx + 250)) $((wy + 310)) sleep 0.3 click 1 &&
    list "$1"
}
login() { wait_colour "log-in window" 200 310 41 66 107; }

# "x y r g b" of each pixel of picture $1, or of its box $2 x $3 at ($4, $5)
# (x and y within the box): the numbers, whatever name ImageMagick gives the
# colour ("black", "lime", "gray(214)").
pixels_of() {
  convert "$1" ${5:+-crop "$2x$3+$4+$5" +repage} -depth 8 txt:- 2>/dev/null |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\)[,)].*/\1 \2 \3 \4 \5/p'
}

# How many pixels of the box $2 x $3 at ($4, $5) of picture $1 are coloured
# (not grey, white or black).
count_coloured() {
  pixels_of "$@" |
    awk '{ hi = $3; lo = $3; for (i = 4; i <= 5; i++) { if ($i > hi) hi = $i; if ($i < lo) lo = $i } }
         hi - lo > 60 { n++ } END { print n + 0 }'
}

# The list window's OK and Cancel (coloured 42 x 20 buttons at the window's
# (189, 176) and (234, 176), on grey bars) show whole inside the client's
# window: the list window stands above the screen's bottom edge.
list_buttons_inside() {
  local ok cancel
  ok=$(count_coloured "$work/probe.png" 42 20 374 456)
  cancel=$(count_coloured "$work/probe.png" 42 20 419 456)
  [ "$ok" -ge 400 ] && [ "$cancel" -ge 400 ] && return 0
  fail "the list window's OK ($ok pixels) or Cancel ($cancel pixels) does not show"
  return 0
}

# From the start of the client to a typed log-in sent with Enter; with $4
# set, each screen on the way is kept.
log_in() {
  local shot=${4:+keep}
  # A start-up beside other walks on a busy machine may take minutes.
  wait_for "$1" "first login frame presented" 240 || { fail "$1: the client presented no login frame"; return 1; }
  find_window || { fail "$1: no window titled Quorvane"; return 1; }
  notice && ${shot:-:} notice && xdotool key Return &&
    choose "connection list" && ${shot:-:} connection-list && ${4:+list_buttons_inside} && xdotool key Return &&
    login && ${shot:-:} log-in || return 1
  xdotool type --delay 40 "$2" && xdotool key Tab && xdotool type --delay 40 "$3" && xdotool key Return
}

# The pointer to window pixel ($1, $2), by the window's place on the X
# screen: the client reads where the pointer stands, and a move relative to
# a pushed-in corner lands off it (that corner is the screen's while the
# client does not hold the pointer, and the X server speeds up the long
# move). A step beside it first, so that the client sees a move even when
# the pointer stood there; checked where it stands, a few times at most.
pointer_at() {
  local x=$((wx + $1)) y=$((wy + $2)) X= Y= SCREEN= WINDOW=
  for _ in 1 2 3; do
    xdotool mousemove "$((x > 0 ? x - 1 : x + 1))" "$y" sleep 0.1 mousemove "$x" "$y" sleep 0.2
    eval "$(xdotool getmouselocation --shell 2>/dev/null)"
    [ "$X" = "$x" ] && [ "$Y" = "$y" ] && break
  done
  sleep 0.1
}

# How many pixels of the box $2 x $3 at ($4, $5) of picture $1 lie within 30
# of the colour $6 $7 $8.
count_near() {
  pixels_of "$1" "$2" "$3" "$4" "$5" |
    awk -v r="$6" -v g="$7" -v b="$8" '
      function abs(v) { return v < 0 ? -v : v }
      abs($3 - r) <= 30 && abs($4 - g) <= 30 && abs($5 - b) <= 30 { n++ }
      END { print n + 0 }'
}

# Where blocks of colour $2 $3 $4 (as their sprite file has it) show in
# picture $1, lit and tinted by the map: pixels whose green and blue stand
# to their red within a quarter of the block's ratios, grouped by 24-pixel
# squares; "x y count" of the centre of each square with at least $5 (60)
# of them, the fullest first.
find_block() {
  pixels_of "$1" |
    awk -v r="$2" -v g="$3" -v b="$4" -v least="${5:-60}" '
      function off(have, want) { return have > want * 1.25 || have < want * 0.75 }
      $3 < 24 || off($4 / $3, g / r) || off($5 / $3, b / r) { next }
      { c = int($1 / 24) " " int($2 / 24); n[c]++; sx[c] += $1; sy[c] += $2 }
      END { for (c in n) if (n[c] >= least) print int(sx[c] / n[c]), int(sy[c] / n[c]), n[c] }' |
    sort -k3,3nr
}
# The patch notice of the sample world in $1 has been read to its end by an
# earlier start (the copy of what was shown, and the read mark): the walks
# start without it over the middle of the screen.
notice_already_read() {
  [ -f "$1/notice_patch.txt" ] || return 0
  cp "$1/notice_patch.txt" "$1/notice_check.txt" && printf '\377' >"$1/notice_read.txt"
}
# The tip of the day greets the first map entry over the middle of the
# screen: a person closes it with its close button (held a moment), where
# the client's log $1 says it shows. Nothing when no tip opens.
close_tip_of_the_day() {
  local log=$1 until=$((SECONDS + 10)) at= x y w h
  until [ -n "$at" ]; do
    at=$(awk '$1 == "quorvane:" && $2 == "control" && $3 == "38.164" && $4 == "at" {
        split($5, p, ","); split($6, s, "x"); at = p[1] " " p[2] " " s[1] " " s[2] }
      $1 == "quorvane:" && $2 == "window" && $3 == "38" && $4 == "closed" { at = "" }
      END { print at }' "$log")
    [ -n "$at" ] && break
    [ "$SECONDS" -lt "$until" ] || { echo "no tip of the day at entry"; return 0; }
    sleep 0.3
  done
  read -r x y w h <<< "$at"
  pointer_at $((x + w / 2)) $((y + h / 2)) && xdotool mousedown 1 && sleep 0.2 && xdotool mouseup 1
  until=$((SECONDS + 10))
  until grep -q "^quorvane: window 38 closed" "$log"; do
    [ "$SECONDS" -lt "$until" ] || { fail "the tip of the day's close button did not close it"; return 1; }
    sleep 0.25
  done
}
