# Lesson 5 on a display that shrinks mid-lesson below where the sliding band
# has got to (a resolution changed, a monitor swapped): the lesson still
# ends, with its closing message, instead of sliding on for ever.
exe="$1"
start_desktop
start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"
click_client "$launcher" 76 254
screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen"
sleep 0.5
start_lesson 5

step "about 16 s in, the display's one monitor shrinks to 1024 x 40"
# The band moves a pixel a tick, 20 ticks a second: it is some 320 px down,
# well past the new end of the lesson, 40 + 200.
sleep 16
xrandr --setmonitor '*SMALL' 1024/271x40/11+0+0 screen >/dev/null || fail "cannot shrink the monitor"
xrandr --listmonitors

step "the closing message comes at once"
closing=$(wait_window "zorvela" 50) || fail "the lesson did not end after the display shrank"
shot "lesson5-shrunk-closing"
press_key "$closing" Return
wait_gone "$closing" || fail "the closing message stayed"
wait_gone "$screen_window" || fail "the exercise screen stayed"

step "the display is whole again, and the launcher closes"
xrandr --delmonitor SMALL >/dev/null || fail "cannot give the monitor back"
sleep 0.5
# The window manager pushed the launcher's title bar off the small monitor:
# it is closed with the keyboard.
xdotool windowactivate --sync "$launcher" key alt+F4
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
