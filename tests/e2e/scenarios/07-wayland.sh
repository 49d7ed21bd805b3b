# Natively on Wayland: weston's headless backend with the pixman renderer,
# started here, no X server at all. A headless compositor has no pointer, so
# the program is used through the accessibility bus and read from weston's
# screenshots.
exe="$1"
start_weston
start_accessibility_bus
unset DISPLAY
export QT_QPA_PLATFORM=wayland
start_program "$exe"

step "the launcher shows"
atspi wait-window "Зорвела" 30 || fail "no launcher"
sleep 1
wayland_shot "wayland-launcher" || fail "no screenshot from weston"
w=${E2E_SCREEN%x*}
h=${E2E_SCREEN#*x}
# The launcher's window colour somewhere on the output.
[[ "$(convert "$E2E_SHOTS/wayland-launcher.png" -fill black +opaque 'rgb(75,70,66)' -format '%[fx:mean>0.05]' info:)" == 1 ]] ||
  fail "the launcher is not on the output"

step "Старт: the exercise screen fills the output"
atspi press "Зорвела" "Старт" || fail "the press failed"
atspi wait-name "Зорвела" "Занятие N 5" >/dev/null 2>&1 || true
for i in $(seq 1 50); do
  wayland_shot "wayland-exercise-screen" || fail "no screenshot from weston"
  [[ "$(png_pixel "$E2E_SHOTS/wayland-exercise-screen.png" 5 5)" == "14,14,14" &&
     "$(png_pixel "$E2E_SHOTS/wayland-exercise-screen.png" $((w - 5)) $((h - 5)))" == "14,14,14" ]] && break
  sleep 0.2
done
expect_png() {
  local got
  got=$(png_pixel "$E2E_SHOTS/wayland-exercise-screen.png" "$1" "$2")
  [[ "$got" == "$3" ]] || fail "output pixel $1,$2 is $got, expected $3 ($4)"
}
expect_png 5 5 "14,14,14" "the top bar at the top-left corner"
expect_png $((w - 5)) $((h - 5)) "14,14,14" "the bottom bar at the bottom-right corner"
expect_png $((w / 2)) $((h / 2)) "0,0,0" "the black stage in the middle"
expect_png 80 $((h - 268)) "14,14,14" "the lesson bar"

step "a message box over it, answered through the accessibility bus"
atspi press "Зорвела" "Занятие N 5" || fail "the press of the lesson button failed"
take_flash_warning_on_bus
atspi wait-window "Confirm" 20 || fail "no confirmation box"
atspi buttons "Confirm"
press_nth_on_bus "Confirm" 2 || fail "cannot answer the confirmation box"
# The screen under the box takes no input until it has gone.
wait_gone_on_bus '\|Confirm$' || fail "the confirmation box stayed"

step "X brings the launcher back; a page and About open over it"
atspi press "Зорвела" "X" || fail "the press of X failed"
# The launcher takes input again once the exercise screen has gone, which a
# loaded machine may take a while to show: About is pressed until it opens.
about=
for i in $(seq 1 10); do
  sleep 1
  atspi press "Зорвела" "About" || fail "the press of About failed"
  atspi wait-window "About" 2 2>/dev/null && { about=1; break; }
done
[[ -n "$about" ]] || fail "no About window"
sleep 0.5
wayland_shot "wayland-about" || fail "no screenshot from weston"
kill -0 "$APP_PID" || fail "the program ended"
