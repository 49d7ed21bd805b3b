# Two monitors on one X screen, as RandR describes them: a 1280 x 1024 primary
# and a 1920 x 1080 beside it, first with the primary on the left, then on the
# right (a laptop beside a wider screen). Wherever the primary lies, the
# launcher and a page are centred on it, the exercise screen covers it in the
# full-screen state, and About is centred on both monitors together.
exe="$1"
E2E_SCREEN=3200x1080
start_desktop

# Makes the X screen two monitors: the primary at $1 and the other at $2, as
# "WxH+X+Y". The window manager hears of the change and gives the full screen
# of the new monitors.
set_monitors() {
  local name
  for name in PRIMARY OTHER; do xrandr --delmonitor "$name" >/dev/null 2>&1 || true; done
  # The other monitor takes the X screen's one output, so that the output's
  # own monitor gives way; the primary is a monitor of no output.
  xrandr --setmonitor OTHER "$(monitor_geometry "$2")" screen >/dev/null || fail "cannot make the monitor $2"
  xrandr --setmonitor '*PRIMARY' "$(monitor_geometry "$1")" none >/dev/null || fail "cannot make the monitor $1"
  xrandr --listmonitors
  [[ "$(xrandr --listmonitors | head -n 1)" == "Monitors: 2" ]] || fail "the X screen is not two monitors"
}

# Runs the program on the monitors as they are; sets launcher_at, page_at,
# about_at and screen_at to the windows' client areas "x y w h".
measure_windows() {
  local primary="$1" launcher page about screen_window i
  start_program "$exe"
  launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"
  sleep 0.3
  launcher_at=$(geometry "$launcher")
  echo "launcher: $launcher_at"
  on_monitor "$launcher_at" "$primary" || fail "the launcher at $launcher_at is not on the primary $primary"

  click_client "$launcher" 68 66
  page=$(wait_other_window "Зорвела" "$launcher") || fail "course page 1 did not open"
  sleep 0.3
  page_at=$(geometry "$page")
  echo "course page 1: $page_at"
  on_monitor "$page_at" "$primary" || fail "course page 1 at $page_at is not on the primary $primary"
  click_close_box "$page"
  wait_gone "$page" || fail "course page 1 did not close"
  sleep 0.2

  click_client "$launcher" 704 18
  about=$(wait_other_window "About" "$launcher") || fail "About did not open"
  sleep 0.3
  about_at=$(geometry "$about")
  echo "About: $about_at"
  click_close_box "$about"
  wait_gone "$about" || fail "About did not close"
  sleep 0.2

  click_client "$launcher" 76 254
  screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen"
  wait_full_screen "$screen_window" || true
  sleep 0.3
  screen_at=$(geometry "$screen_window")
  local state
  state=$(xprop -id "$screen_window" _NET_WM_STATE)
  echo "exercise screen: $screen_at; $state"
  grep -q _NET_WM_STATE_FULLSCREEN <<<"$state" || fail "the exercise screen is not full screen"
  local mw mh mx my
  IFS='x+' read -r mw mh mx my <<<"$primary"
  [[ "$screen_at" == "$mx $my $mw $mh" ]] || fail "the exercise screen at $screen_at does not cover the primary $primary"
  wait_pixel $((mx + mw / 2)) $((my + mh / 2)) "0,0,0" "the black stage in the middle of the primary"
  shot "two-monitors-exercise-screen-$mx"
  # Its "X", anchored 65 px from the primary's right edge.
  click_at $((mx + mw - 65 + 23)) $((my + 19))
  wait_gone "$screen_window" || fail "the exercise screen's X did not close it"
  sleep 0.2

  click_close_box "$launcher"
  wait_exit || fail "exit code $?"
}

step "the primary on the left"
set_monitors 1280x1024+0+0 1920x1080+1280+0
measure_windows 1280x1024+0+0
left_launcher=$launcher_at left_page=$page_at left_about=$about_at

step "the primary on the right"
set_monitors 1280x1024+1920+0 1920x1080+0+0
measure_windows 1280x1024+1920+0

step "on the right the windows lie where they lay on the left, moved with the primary; About stays put"
moved() {
  local x y w h
  read -r x y w h <<<"$1"
  echo "$((x + 1920)) $y $w $h"
}
printf '%-16s %-24s %s\n' "window" "primary on the left" "primary on the right" \
  "launcher" "$left_launcher" "$launcher_at" "course page 1" "$left_page" "$page_at" "About" "$left_about" "$about_at"
[[ "$launcher_at" == "$(moved "$left_launcher")" ]] || fail "the launcher at $launcher_at, expected $(moved "$left_launcher")"
[[ "$page_at" == "$(moved "$left_page")" ]] || fail "course page 1 at $page_at, expected $(moved "$left_page")"
[[ "$about_at" == "$left_about" ]] || fail "About at $about_at, at $left_about with the primary on the left"
# About covers the middle of the whole X screen: both monitors together.
read -r x y w h <<<"$about_at"
((x <= 1600 && 1600 < x + w && y <= 540 && 540 < y + h)) || fail "About at $about_at is not over the middle of both monitors"
