# Escape two seconds into lesson 1 closes the exercise screen with no closing
# message, and "Старт" opens it again; Escape closes it when idle too.
exe="$1" prefix="$2"
start_desktop
start_under_wine "$prefix" "$exe"
launcher=$(wait_window "Зорвела" 300) || fail "no launcher window$(crash_note)"

step "Старт, then lesson 1"
click_client "$launcher" 76 254
screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen$(crash_note)"
sleep 0.5
start_lesson 1
sleep 2
shot "windows-escape-lesson1-running"
# Lesson 1 flashes a white panel on a stage whose side bars it hides.
[[ "$(pixel 80 500)" != "14,14,14" ]] || fail "the lesson bar still shows: lesson 1 did not start"

step "Escape closes the screen mid-lesson"
press_key "$screen_window" Escape
wait_gone "$screen_window" || fail "the exercise screen stayed after Escape"
sleep 2
xdotool search --onlyvisible --name "^zorvela\$" >/dev/null 2>&1 && fail "a closing message came after Escape"
wait_active "$launcher" || fail "the launcher is not active again"
shot "windows-escape-back-to-launcher"

step "Старт opens the exercise screen again, and Escape closes it when idle"
click_client "$launcher" 76 254
again=$(wait_other_window "Зорвела" "$launcher") || fail "Старт did not open the exercise screen again"
sleep 0.5
press_key "$again" Escape
wait_gone "$again" || fail "the idle exercise screen stayed after Escape"
wait_active "$launcher" || fail "the launcher is not active after the idle screen closed"

click_close_box "$launcher"
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
