# A Linux phone turned while a page is open: weston's RDP output, 360 x 720
# logical pixels and then 720 x 360, as its RDP backend takes the size of
# each RDP client that connects (the headless backend cannot change an
# output once it runs), with Qt's TUIO plugin as the touch screen. The page
# and the launcher under it cover the turned screen at once, under their
# bar, its close control at the new right end; the page then closes by it.
exe="$1"
# The RDP clients' display.
E2E_SCREEN=1600x1200
start_desktop
E2E_SCREEN=640x480
start_weston_rdp
set_rdp_output 360x720
start_accessibility_bus
start_program_with_touch "$exe"

# The newest window titled Зорвела covers the WxH output ($1) under its bar,
# in the screenshot $2: the bar from edge to edge, its close control 48 x 48
# at the right end.
expect_bar_across() {
  local w=${1%x*} png="$E2E_SHOTS/$2.png" i bar extents
  for i in $(seq 1 $((30 * E2E_PATIENCE))); do
    extents=$(atspi extents "Зорвела")
    grep -qx "Закрыть|$((w - 52))|4|48|48" <<<"$extents" && break
    sleep 0.1
  done
  grep -qx "Закрыть|$((w - 52))|4|48|48" <<<"$extents" ||
    fail "no close control 48 x 48 at the right end of the bar on $1: $(grep '^Закрыть|' <<<"$extents")"
  sleep 0.5
  wayland_shot "$2" || fail "no screenshot from weston"
  for at in "4 4" "$((w - 4)) 4" "4 50" "$((w - 4)) 50"; do
    # shellcheck disable=SC2086 # x and y
    bar=$(png_pixel "$png" $at)
    [[ "$bar" == "0,84,166" || "$bar" == "128,128,128" ]] || fail "no title bar at $at on $1: $bar"
  done
}

step "upright: the launcher's phone view, then a page over it"
atspi wait-window "Зорвела" 30 || fail "no launcher"
expect_bar_across 360x720 phone-upright-launcher
open_page_on_bus "Курс 1 - описание"
expect_bar_across 360x720 phone-upright-page

step "turned: the page covers the turned screen"
set_rdp_output 720x360
expect_bar_across 720x360 phone-turned-page
atspi texts "Зорвела" | grep -q 'Упражнение' || fail "the turned page shows no text of its lesson"

step "its close control closes it; the launcher is turned too"
atspi press "Зорвела" "Закрыть" || fail "the press of the close control failed"
wait_gone_on_bus '^dialog\|Зорвела$' || fail "the page stayed after its close control"
expect_bar_across 720x360 phone-turned-launcher
kill -0 "$APP_PID" || fail "the program ended"
