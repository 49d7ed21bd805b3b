# The display changes under a running lesson 5, as RandR tells it: the one
# monitor shrinks, grows, gains a second monitor, then loses the primary to
# it. After each change the exercise screen covers the primary at once, in
# the full-screen state, with its bars refitted ("X" and the counters in
# their corners) and the lesson still running; the lesson then ends with its
# closing message and the launcher is on the desktop that is left.
# Time limit: 200 s (the lesson runs about 62 s on the last display)
exe="$1"
E2E_SCREEN=3840x1600
start_desktop

# "WxH+X+Y" as xrandr takes a monitor: sizes in pixels and millimetres at 96 dpi.
monitor_geometry() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  echo "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y"
}

# Makes the X screen's monitors those given as NAME=WxH+X+Y, the first one
# the primary and the one that takes the X screen's output.
set_monitors() {
  local name spec first=1
  for name in $(xrandr --listmonitors | awk 'NR > 1 {sub(/^[*+]*/, "", $2); print $2}'); do
    xrandr --delmonitor "$name" >/dev/null 2>&1 || true
  done
  for spec in "$@"; do
    if [[ -n "$first" ]]; then
      xrandr --setmonitor "*${spec%%=*}" "$(monitor_geometry "${spec#*=}")" screen >/dev/null || fail "cannot make $spec"
    else
      xrandr --setmonitor "${spec%%=*}" "$(monitor_geometry "${spec#*=}")" none >/dev/null || fail "cannot make $spec"
    fi
    first=
  done
  xrandr --listmonitors
}

# Waits, five seconds at most, for a window's client area to be "x y w h".
wait_geometry() {
  local i
  for i in $(seq 1 50); do
    [[ "$(geometry "$1")" == "$2" ]] && return 0
    sleep 0.1
  done
  return 1
}

# How many pixels of the colour "r,g,b" lie in the screen's rectangle W x H + X + Y.
count_colour() {
  import -window root -crop "$1" -depth 8 txt:- 2>/dev/null | grep -c "($2)"
}

# The exercise screen covers the primary "WxH+X+Y" in the full-screen state,
# with "X" (light grey on the dark top bar) and the counter (dark grey on
# the bottom bar) where their anchors put them, and the lesson still on.
expect_covered() {
  local primary="$1" name="$2" w h x y state
  IFS='x+' read -r w h x y <<<"$primary"
  wait_geometry "$screen_window" "$x $y $w $h" ||
    fail "the exercise screen at $(geometry "$screen_window") does not cover the primary $primary"
  state=$(xprop -id "$screen_window" _NET_WM_STATE)
  grep -q _NET_WM_STATE_FULLSCREEN <<<"$state" || fail "the exercise screen left the full-screen state: $state"
  sleep 0.5
  shot "display-change-$name"
  local glyph counter
  glyph=$(count_colour "47x22+$((x + w - 65))+$((y + 8))" "192,192,192")
  ((glyph > 20)) || fail "no \"X\" at the right end of the top bar ($glyph light grey pixels)"
  counter=$(count_colour "60x20+$((x + w - 64))+$((y + h - 33))" "51,51,51")
  ((counter > 10)) || fail "no counter at the right end of the bottom bar ($counter dark grey pixels)"
  expect_pixel $((x + 4)) $((y + h - 3)) "14,14,14" "the bottom bar along the new bottom edge"
  expect_pixel $((x + w - 4)) $((y + 3)) "14,14,14" "the top bar up to the new right edge"
  xwininfo -id "$screen_window" | grep -q IsViewable || fail "the exercise screen closed"
  [[ -z "$(xdotool search --onlyvisible --name '^zorvela$' 2>/dev/null)" ]] || fail "the lesson ended at the change"
}

set_monitors MAIN=1920x1080+0+0
start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"
click_client "$launcher" 76 254
screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen"
wait_full_screen "$screen_window" || fail "the exercise screen is not full screen"
sleep 0.5
start_lesson 5
sleep 1

step "the monitor shrinks to 1024 x 768"
set_monitors MAIN=1024x768+0+0
expect_covered 1024x768+0+0 shrunk

step "it grows to 2560 x 1600"
set_monitors MAIN=2560x1600+0+0
expect_covered 2560x1600+0+0 grown

step "a second monitor comes on the right"
set_monitors MAIN=2560x1600+0+0 SIDE=1280x1024+2560+0
expect_covered 2560x1600+0+0 monitor-added

step "the primary goes: the other monitor is the primary now"
set_monitors SIDE=1280x1024+2560+0
expect_covered 1280x1024+2560+0 primary-removed
launcher_at=$(geometry "$launcher")
read -r lx ly lw lh <<<"$launcher_at"
((lx >= 2560 && ly >= 0 && lx + lw <= 3840 && ly + lh <= 1024)) ||
  fail "the launcher at $launcher_at is not on the monitor left, 1280x1024+2560+0"

step "the lesson goes on to its closing message"
closing=$(wait_window "zorvela" 900) || fail "no closing message"
shot "display-change-closing"
press_key "$closing" Return
wait_gone "$closing" || fail "the closing message stayed"
wait_gone "$screen_window" || fail "the exercise screen stayed"
xdotool windowactivate --sync "$launcher" key alt+F4
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
