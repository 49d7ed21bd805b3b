# The photosensitivity warning under Wine: it comes over the exercise screen
# before the lesson's question, Escape closes it with nothing started, and a
# click on its button lets the question come.
exe="$1" prefix="$2"
start_desktop
start_under_wine "$prefix" "$exe"
launcher=$(wait_window "Зорвела" 300) || fail "no launcher window$(crash_note)"

step "Старт, then lesson 1: the warning, and nothing else"
click_client "$launcher" 76 254
screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen$(crash_note)"
sleep 0.5
click_at 40 84
warning=$(wait_window "$FLASH_WARNING" 100) || fail "no warning after the lesson button$(crash_note)"
sleep 1
shot "windows-flash-warning"
xdotool search --onlyvisible --name "^Confirm\$" >/dev/null 2>&1 && fail "the lesson's question came with the warning"
expect_pixel 80 500 "14,14,14" "the lesson bar, still there: nothing has started"

step "Escape closes it; nothing starts"
press_key "$warning" Escape
wait_gone "$warning" || fail "the warning stayed after Escape"
sleep 1
xdotool search --onlyvisible --name "^Confirm\$" >/dev/null 2>&1 && fail "a lesson's question came after Escape"

step "the lesson button again: taken by a click on its button"
click_at 40 84
warning=$(wait_window "$FLASH_WARNING" 100) || fail "no warning the second time"
sleep 0.5
click_client "$warning" 116 440
wait_gone "$warning" || fail "the warning stayed after a click on its button"
confirm=$(wait_window "Confirm" 100) || fail "no lesson question after the warning was taken"
press_key "$confirm" Escape
wait_gone "$confirm" || fail "the question stayed"

press_key "$screen_window" Escape
wait_gone "$screen_window" || fail "the exercise screen stayed after Escape"
click_close_box "$launcher"
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
