# Sourced by second_day_test.sh: the second day's trade with the keeper,
# the cart and the storage. The Lantern Keeper refines the Iron Sword (his
# menu's "See to my sword", "Refine it", the refine list's sword and OK;
# the bag's sword is "+1 Iron Sword" now); the cart comes a minute in (the
# equipment window's cart button shows its two Reed Baskets and its
# weight), Market Stall from the skill tree's last tab opens the shop
# set-up, the baskets dragged in, priced and titled open Rowan's shop, and
# Brannoc Vell buys both (the chat says so; the sales log lists both);
# then Rowan walks west through the ridge's gap to Hobb Larder, finds the
# oil in her storage with its finder, lays a tart in and takes an oil out.

# Walking by clicks, and the messenger and prompts in the way, as the
# first hour's walk does it.
. "$e2e/first_hour_social.sh"
# The sprites' colours walk_to steps round (the sample world's actor
# sprites) that the first hour's walk sets beside it: the toad's and the
# pedlar's (the keeper's, which Hobb Larder wears too, comes with it).
toad_colour="60 122 46" pedlar_colour="122 79 160"

# A press held a moment at ($1, $2), dragged in three moves to ($3, $4)
# and released there, the press, the way and the release each given frames.
drag_to() {
  local k
  pointer_at "$1" "$2" && xdotool mousedown 1 && sleep 0.8
  for k in 1 2 3; do
    xdotool mousemove $((wx + $1 + ($3 - $1) * k / 3)) $((wy + $2 + ($4 - $2) * k / 3)) && sleep 0.3
  done
  sleep 0.5 && xdotool mouseup 1 && sleep 0.5
}

# The amount box (15) that a drag of more than one piece asks: $1 typed over
# what it holds, and Enter. False when no box came within five seconds.
amount() {
  wait_window 15 5 || return 1
  xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace && xdotool type --delay 40 "$1" &&
    xdotool key Return
}

# How many pixels of the box $2 x $3 at ($4, $5) of picture $1 are text
# black.
ink() { count_near "$1" "$2" "$3" "$4" "$5" 0 0 0; }

# Row $2 (from 0) of the talk's menu chosen when the menu shows four rows
# at a time: the list's down arrow (the scroll bar's foot) pressed $1
# times first (the list stays scrolled while it shows), then row $2 - $1
# where it shows, and OK.
choose_scrolled_row() {
  local x y w h _
  wait_window 17 20 || return 1
  read -r x y w h < <(list_at 17 147)
  [ -n "${x:-}" ] || return 1
  for _ in $(seq 1 "$1"); do pointer_at $((x + w - 7)) $((y + h - 9)) && press && sleep 0.3; done
  choose_row $(($2 - $1))
}

# The bag (Alt+E) opened on tab $1 of its left strip (0 Use, 1 Arm, 2 Etc,
# 3 Fav); sets $bx, $by to where it stands. False when it did not open.
bag_tab() {
  xdotool key alt+e
  wait_window 8 20 || return 1
  read -r bx by _ < <(window_at 8)
  pointer_at $((bx + 12)) $((by + 45 + 55 * $1)) && press
  sleep 0.7
}

# The keeper's "See to my sword" (his menu's fifth row), "Refine it", and
# the refine list ("Choose a weapon to refine", its one row the Iron
# Sword) chosen with OK (0x0222): the chat says the sword was upgraded and
# the refinement succeeded. A right click on it in the bag's Arm tab shows
# its name, "+1 Iron Sword", longer by its refine level than before.
refine_steps() {
  step refine || return 0
  talk_to 15 8 200 160 64 || { fail "no talk to the Lantern Keeper for the sword (0x0090)"; return 0; }
  next_page; next_page
  choose_scrolled_row 1 4 || { fail "no answer to \"See to my sword\" (0x00B8)"; return 0; }
  choose_row 0 || { fail "no answer to \"Refine it\" (0x00B8)"; return 0; }
  end_talk
  if ! wait_window 111 20; then
    fail "the refine list did not open"
    return 0
  fi
  local x y shot
  read -r x y _ < <(window_at 111)
  # The title row, and the first row chosen in its light blue.
  keep_when refine-list $((x + 140)) $((y + 31)) 206 222 255 && shot=$(last_screen refine-list) && {
    [ "$(ink "$shot" 180 14 $((x + 16)) $((y + 5)))" -ge 80 ] || fail "the refine list's title row shows no title"
    [ "$(ink "$shot" 80 14 $((x + 14)) $((y + 24)))" -ge 50 ] || fail "the refine list's first row names no sword"
  }
  click_row 111 436 0 && sleep 0.3 && click_control 111 147 20 && requested 0x0222 15 && expect zone 0x0222 ||
    { fail "no refine asked (0x0222)"; return 0; }
  wait_for "$walk_log" "chat: Iron Sword was upgraded." 15 || fail "the chat does not say the sword was upgraded"
  wait_for "$walk_log" "chat: The refinement succeeded." 15 || fail "the chat does not say the refinement succeeded"
  wait_gone 111 10 || fail "the refine list stayed open"
  # The bag (Alt+E), its Arm tab (the second on its left strip), the sword
  # in the first cell right-clicked: the item window names it.
  local bx by
  if bag_tab 1; then
    pointer_at $((bx + 55)) $((by + 33)) && xdotool click 3
    if wait_window 12 20; then
      read -r x y _ < <(window_at 12)
      # The name row: "+1 Iron Sword [3]" reaches some 18 pixels further
      # right than the plain name would.
      keep_when refined-sword $((x + 40)) $((y + 40)) 97 125 156 && shot=$(last_screen refined-sword) && {
        [ "$(ink "$shot" 20 14 $((x + 90)) $((y + 11)))" -ge 15 ] &&
          [ "$(ink "$shot" 20 14 $((x + 182)) $((y + 11)))" -ge 20 ] ||
          fail "the item window's name row does not name the sword +1"
      }
      click_control 12 164 10 && wait_gone 12 10 || fail "the item window's close button did not close it"
    else
      fail "a right click on the sword showed no item window"
    fi
    xdotool key alt+e
    wait_gone 8 10 || fail "the bag did not close"
  else
    fail "Alt+E opened no bag"
  fi
}

# The cart (it comes a minute in): the equipment window's (Alt+Q) cart
# button opens it, its first cell the two baskets, its foot the count and
# weight. Market Stall, double-clicked in the skill tree's (Alt+S) last
# tab, asks the server (0x08A1) for the shop set-up and the cart's mirror
# beside it; the baskets dragged from the mirror onto the set-up (the
# amount box: 2), the row's price and the title typed and OK open the shop
# (0x01B2): its window, "Shop : Mill goods". Brannoc Vell buys one basket
# ten seconds later, the last twenty seconds after it: the chat says each
# sale, the shop closes and the sales log lists both; its Close closes it.
shop_steps() {
  step shop || return 0
  xdotool key alt+q
  if wait_window 10 20 && click_control 10 212 20 && wait_window 40 20; then
    local x y shot
    read -r x y _ < <(window_at 40)
    keep_when cart $((x + 50)) $((y + 28)) 206 165 82 && shot=$(last_screen cart) &&
      { [ "$(ink "$shot" 200 14 $((x + 16)) $((y + 102)))" -ge 150 ] || fail "the cart window's foot shows no weight"; }
    click_control 40 164 10 && wait_gone 40 10 || fail "the cart window's close button did not close it"
  else
    fail "the equipment window's cart button opened no cart"
  fi
  xdotool key alt+q
  wait_gone 10 10 || fail "the equipment window did not close"
  xdotool key alt+s
  wait_window 37 20 || { fail "Alt+S opened no skill tree"; return 0; }
  local tx ty
  read -r tx ty _ < <(window_at 37)
  # The last tab ("Other"), then its first cell, Market Stall.
  pointer_at $((tx + 8)) $((ty + 112)) && press
  sleep 1; keep skills-other
  local before
  before=$(received 0x08A1)
  for _ in 1 2 3; do
    pointer_at $((tx + 88)) $((ty + 55)) && xdotool click --repeat 2 --delay 120 1
    received_more 0x08A1 "$before" 8 && break
  done
  received_more 0x08A1 "$before" 1 && expect zone 0x08A1 || { fail "Market Stall asked nothing (0x08A1)"; return 0; }
  xdotool key alt+s
  if ! { wait_window 41 20 && wait_window 42 20; }; then
    fail "no shop set-up with the cart's mirror"
    return 0
  fi
  keep shop-set-up
  local mx my sx sy
  read -r mx my _ < <(window_at 42)
  read -r sx sy _ < <(window_at 41)
  for _ in 1 2 3; do
    drag_to $((mx + 56)) $((my + 33)) $((sx + 120)) $((sy + 60))
    amount 2 && break
  done
  sleep 1
  pointer_at $((sx + 262)) $((sy + 63)) && press && xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace &&
    xdotool type --delay 40 120
  pointer_at $((sx + 170)) $((sy + 31)) && press && xdotool type --delay 40 "Mill goods"
  sleep 0.5; keep shop-priced
  click_control 41 147 20 && requested 0x01B2 15 && expect zone 0x01B2 || { fail "no shop opened (0x01B2)"; return 0; }
  if wait_window 45 20; then
    read -r x y _ < <(window_at 45)
    # Its title row names the shop, its first cell the baskets.
    keep_when own-shop $((x + 50)) $((y + 28)) 206 165 82 && shot=$(last_screen own-shop) &&
      { [ "$(ink "$shot" 120 14 $((x + 14)) $((y + 3)))" -ge 80 ] || fail "the shop window's title row shows no title"; }
  else
    fail "the own shop window did not open"
  fi
  # The sales: a chat line each, in the sales' pale cyan (the ward's lines
  # are a deeper cyan).
  # The log names the line as it joins the chat; the screen shows it a
  # frame or more later.
  if wait_for "$walk_log" "chat: Reed Basket 1 sold." 30; then
    local seen= _
    for _ in $(seq 1 10); do
      capture "$work/sale.png" && [ "$(count_near "$work/sale.png" 370 46 6 404 100 255 255)" -ge 40 ] && { seen=1; break; }
      sleep 0.5
    done
    screen_count=$((screen_count + 1)) && cp "$work/sale.png" "$(last_screen first-sale)"
    [ -n "$seen" ] || fail "the chat window shows no line in the sales' colour"
  else
    fail "the chat does not tell the first sale"
  fi
  if wait_window 274 40; then
    wait_for "$walk_log" "chat: Every item of your shop is sold." 30 || fail "the chat does not say the shop sold out"
    sleep 1; keep sales-log
    read -r x y _ < <(window_at 274)
    click_control 274 164 20 && wait_gone 274 10 || fail "the sales log's close button did not close it"
  else
    fail "no sales log after the sales"
  fi
}

# West through the gap in the ridge to Hobb Larder (the cells the headless
# day walks), and a click on him: the storage opens, its title row and its
# first row (the Iron Ring). "Oil" typed left of Find and Find: the find
# window lists the Lantern Oils. A tart dragged from the bag onto the
# storage (the amount box: 1) asks to store it (0x07E4), the oil's row
# dragged onto the bag takes one out (0x0952); Close ends the visit (0x0193).
# Trades are refused on the way ("/notrade"), Corwen's by the mill too.
storage_steps() {
  step storage || return 0
  close_messenger
  # "/notrade" first: the walk answers a prompt in its way with OK, and
  # Corwen's trade would hold the clicks.
  say "/notrade"
  sleep 1
  walk_to 13 13 1 && walk_to 12 14 1 && walk_to 5 13 1 || { fail "Rowan did not reach Hobb Larder"; return 0; }
  # By the mill Corwen asks whoever comes within four cells to trade:
  # refused at once (0x00E6), his prompt never stands over the storage.
  if requested 0x00E6 10; then expect zone 0x00E6; else echo "Corwen did not ask to trade by the mill"; fi
  keep by-hobb
  # Hobb stands on (0, 13): talk_to reckons from the entry cell, so he is
  # named by where he stands from Rowan.
  local rx ry
  read -r rx ry < <(walked_to)
  talk_to $((18 - rx)) $((10 + 13 - ry)) 200 160 64 || { fail "no talk to Hobb Larder (0x0090)"; return 0; }
  if ! wait_window 33 20; then
    fail "the storage did not open"
    return 0
  fi
  local x y shot
  read -r x y _ < <(window_at 33)
  # Its title row ("Storage") and its first row, the twelve Lantern Oils.
  keep_when storage $((x + 55)) $((y + 33)) 231 189 57 && shot=$(last_screen storage) && {
    [ "$(ink "$shot" 80 14 $((x + 16)) $((y + 3)))" -ge 80 ] || fail "the storage's title row shows no title"
    [ "$(count_near "$shot" 90 14 $((x + 80)) $((y + 31)) 255 255 255)" -ge 60 ] || fail "the storage's first row names no oil"
  }
  # The finder: "Oil" typed into the box left of Find, and Find.
  pointer_at $((x + 80)) $((y + 316)) && press && xdotool type --delay 40 Oil
  if click_control 33 328 20 && wait_window 153 20; then
    local fx fy
    read -r fx fy _ < <(window_at 153)
    keep_when storage-find $((fx + 25)) $((fy + 33)) 231 189 57 && shot=$(last_screen storage-find) &&
      { [ "$(count_near "$shot" 90 14 $((fx + 50)) $((fy + 31)) 255 255 255)" -ge 60 ] || fail "the find window's first row names no oil"; }
    click_control 153 164 10 && wait_gone 153 10 || fail "the find window's close button did not close it"
  else
    fail "the storage's Find opened no find window"
  fi
  # The bag (Alt+E), its Use tab: the tarts (its first cell) dragged onto
  # the storage, one; then the oil (the storage's first row) onto the bag.
  local bx by
  if bag_tab 0; then
    for _ in 1 2 3; do
      drag_to $((bx + 55)) $((by + 33)) $((x + 140)) $((y + 150))
      amount 1 && break
    done
    requested 0x07E4 15 && expect zone 0x07E4 || fail "no tart laid into the storage (0x07E4)"
    sleep 1
    for _ in 1 2 3; do
      drag_to $((x + 55)) $((y + 33)) $((bx + 140)) $((by + 130))
      amount 1 && break
    done
    requested 0x0952 15 && expect zone 0x0952 || fail "no oil taken from the storage (0x0952)"
    wait_for "$walk_log" "chat: Lantern Oil 1 obtained." 10 || fail "the chat does not say the oil came"
    # The storage's second row, the tart; the bag's second cell, the oil.
    keep_when storage-traded $((x + 55)) $((y + 65)) 206 99 57 && shot=$(last_screen storage-traded) &&
      { near "$(pixel "$shot" $((bx + 87)) $((by + 33)))" 231 189 57 || fail "the bag shows no oil beside the tarts"; }
    xdotool key alt+e
    wait_gone 8 10 || fail "the bag did not close"
  else
    fail "Alt+E opened no bag"
  fi
  click_control 33 164 20 && requested 0x0193 15 && expect zone 0x0193 || fail "the storage's Close asked nothing (0x0193)"
  wait_gone 33 10 || fail "the storage stayed open after Close"
}
