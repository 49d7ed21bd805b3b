# Escape two seconds into lesson 1 closes the exercise screen with no closing
# message, and "Старт" opens it again.
exe="$1"
start_desktop
start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"

step "Старт, then lesson 1"
click_client "$launcher" 76 254
screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen"
sleep 0.5
start_lesson 1
sleep 2
shot "escape-lesson1-running"

step "Escape closes the screen mid-lesson"
press_key "$screen_window" Escape
wait_gone "$screen_window" || fail "the exercise screen stayed after Escape"
sleep 2
xdotool search --onlyvisible --name "^zorvela\$" >/dev/null 2>&1 && fail "a closing message came after Escape"
[[ "$(xdotool getactivewindow)" == "$launcher" ]] || fail "the launcher is not active again"
shot "escape-back-to-launcher"

step "Старт opens the exercise screen again, and Escape closes it when idle"
click_client "$launcher" 76 254
again=$(wait_other_window "Зорвела" "$launcher") || fail "Старт did not open the exercise screen again"
sleep 0.5
press_key "$again" Escape
wait_gone "$again" || fail "the idle exercise screen stayed after Escape"

click_close_box "$launcher"
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
