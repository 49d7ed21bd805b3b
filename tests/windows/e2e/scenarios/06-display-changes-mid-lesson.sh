# The display changes resolution under a running lesson 5: it shrinks from
# 1920 x 1080 to 1024 x 768, then grows to 1600 x 1200. After each change
# the exercise screen covers the display at once, its content refitted ("X"
# and the counter in their corners, the bars along the new edges) and the
# lesson still running; the lesson then ends with its closing message.
# Time limit: 240 s (the lesson runs about 71 s on the last display)
exe="$1" prefix="$2"
E2E_SCREEN=2560x1600
start_desktop
set_mode 1920x1080
start_under_wine "$prefix" "$exe"
launcher=$(wait_window "Зорвела" 300) || fail "no launcher window$(crash_note)"
click_client "$launcher" 76 254
screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen$(crash_note)"
wait_full_screen "$screen_window" || fail "the exercise screen is not full screen"
sleep 0.5
start_lesson 5
sleep 1

step "the display shrinks to 1024 x 768"
set_mode 1024x768
expect_exercise_screen_covers "$screen_window" 1024x768+0+0 windows-display-change-shrunk

step "it grows to 1600 x 1200"
set_mode 1600x1200
expect_exercise_screen_covers "$screen_window" 1600x1200+0+0 windows-display-change-grown

step "the lesson goes on to its closing message"
closing=$(wait_window "zorvela" 1200) || fail "no closing message$(crash_note)"
shot "windows-display-change-closing"
press_key "$closing" Return
wait_gone "$closing" || fail "the closing message stayed"
wait_gone "$screen_window" || fail "the exercise screen stayed after the closing message"
if ! wait_active "$launcher" 30; then
  click_title_bar "$launcher"
  wait_active "$launcher" || fail "the launcher cannot be made active again"
fi
click_close_box "$launcher"
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
