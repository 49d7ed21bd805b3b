# The display changes under a running lesson 5 on Wayland: weston's output
# shrinks, then grows, as its RDP backend takes the size of each RDP client
# that connects (weston's headless backend cannot change an output once it
# runs). After each change the exercise screen covers the output at once,
# its bars refitted ("X" and the counters in their corners), the lesson still
# running; it then ends with its closing message. Used through the
# accessibility bus and read from weston's screenshots, as on the headless
# backend.
# Time limit: 240 s (the lesson runs about 62 s on the last display)
exe="$1"
# The RDP clients' display.
E2E_SCREEN=2560x1600
start_desktop
E2E_SCREEN=640x480
start_weston_rdp
set_rdp_output 1024x768
start_accessibility_bus
unset DISPLAY
export QT_QPA_PLATFORM=wayland
start_program "$exe"

# The exercise screen covers the whole WxH output ($1) in the screenshot $2,
# refitted to it, and the lesson is still on.
expect_exercise_screen_fills() {
  local w=${1%x*} h=${1#*x} png="$E2E_SHOTS/$2.png" i glyph counter got
  for i in $(seq 1 $((30 * E2E_PATIENCE))); do
    wayland_shot "$2" || fail "no screenshot from weston"
    glyph=$(count_grey "47x22+$((w - 65))+8" 100 192 "$png")
    [[ "$(identify -format '%wx%h' "$png")" == "$1" &&
       "$(png_pixel "$png" $((w - 4)) 3)" == "14,14,14" &&
       "$(png_pixel "$png" 4 $((h - 3)))" == "14,14,14" ]] && ((glyph > 20)) && break
    sleep 0.1
  done
  got=$(identify -format '%wx%h' "$png")
  [[ "$got" == "$1" ]] || fail "the output is $got, not $1"
  # The bars are 14,14,14; "X" is light grey (192), the counter dark grey (51).
  glyph=$(count_grey "47x22+$((w - 65))+8" 100 192 "$png")
  ((glyph > 20)) || fail "no \"X\" at the right end of the top bar ($glyph light grey pixels) on $1"
  counter=$(count_grey "60x20+$((w - 64))+$((h - 33))" 24 51 "$png")
  ((counter > 10)) || fail "no counter at the right end of the bottom bar ($counter dark grey pixels) on $1"
  local at
  for at in "4 3" "$((w - 4)) 3" "4 $((h - 3))" "$((w - 4)) $((h - 3))"; do
    # shellcheck disable=SC2086 # x and y
    got=$(png_pixel "$png" $at)
    [[ "$got" == "14,14,14" ]] || fail "output pixel $at is $got, not a bar's 14,14,14, on $1"
  done
  atspi windows | grep -q '|zorvela$' && fail "the lesson ended at the change to $1"
  return 0
}

step "the exercise screen, and lesson 5 started on it"
atspi wait-window "Зорвела" 30 || fail "no launcher"
atspi press "Зорвела" "Старт" || fail "the press failed"
atspi wait-name "Зорвела" "Занятие N 5" >/dev/null 2>&1 || true
expect_exercise_screen_fills 1024x768 wayland-display-change-before
atspi press "Зорвела" "Занятие N 5" || fail "the press of the lesson button failed"
take_flash_warning_on_bus
atspi wait-window "Confirm" 20 || fail "no confirmation box"
press_nth_on_bus "Confirm" 1 || fail "cannot answer the confirmation box"
atspi wait-window "Information" 20 || fail "no get-ready box"
press_nth_on_bus "Information" 1 || fail "cannot close the get-ready box"
wait_gone_on_bus '\|Information$' || fail "the get-ready box stayed"
sleep 1

step "the output shrinks to 800 x 600"
set_rdp_output 800x600
expect_exercise_screen_fills 800x600 wayland-display-change-shrunk

step "it grows to 1280 x 1024"
set_rdp_output 1280x1024
expect_exercise_screen_fills 1280x1024 wayland-display-change-grown

step "the lesson goes on to its closing message"
atspi wait-window "zorvela" 240 || fail "no closing message"
wayland_shot "wayland-display-change-closing" || fail "no screenshot from weston"
press_nth_on_bus "zorvela" 1 || fail "cannot close the closing message"
kill -0 "$APP_PID" || fail "the program ended"
