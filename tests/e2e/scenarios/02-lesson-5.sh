# Lesson 5 from its button to its closing message, answered with the keyboard.
# Time limit: 180 s (the lesson alone runs 49 s)
exe="$1"
start_desktop
start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"
click_client "$launcher" 76 254
sleep 1

step "the lesson button asks for confirmation, then says get ready"
start_lesson_5

step "the red band slides down the stage among the slogans"
sleep 3
shot "lesson5-running"
# After about 2 s of ticks the band's top is some 40 px below the stage's top
# edge (y 41); it is 40 px tall and spans the whole width.
column=$(import -window root -crop "1x200+3+41" -depth 8 txt:- 2>/dev/null | grep -c '(255,0,0)')
[[ $column -ge 30 ]] || fail "no red band at the left edge of the stage ($column red pixels)"
expect_pixel 1000 300 "0,0,0" "the stage is black where the band is not"

step "the closing message comes after about 49 s, with the slogans still shown"
closing=$(wait_window "zorvela" 700) || fail "no closing message"
shot "lesson5-closing"
press_key "$closing" Return
wait_gone "$closing" || fail "the closing message stayed"
sleep 0.5
[[ "$(xdotool getactivewindow)" == "$launcher" ]] || fail "the launcher is not active again"
shot "lesson5-back-to-launcher"

click_close_box "$launcher"
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
