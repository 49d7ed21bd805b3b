# Start the program, open the exercise screen with "Старт", close it with
# its "X", close the launcher through its close box: exit code 0.
exe="$1"
start_desktop
start_program "$exe"

step "the launcher appears, centred, with its outer size"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"
shot "launcher"
read -r x y w h <<<"$(geometry "$launcher")"
echo "launcher client area: $x,$y ${w}x$h"
[[ $w -ge 790 && $w -le 808 && $h -ge 590 && $h -le 634 ]] || fail "launcher client area ${w}x$h"

step "Старт opens the exercise screen over the whole display"
click_client "$launcher" 76 254
screen_window=$(wait_exercise_screen "$launcher") || fail "no window covers the display"
wait_pixel 500 400 "0,0,0" "the black stage"
wait_pixel 500 20 "14,14,14" "the top bar"
wait_pixel 80 500 "14,14,14" "the lesson bar"
shot "exercise-screen"

step "the launcher cannot be used meanwhile"
[[ "$(xdotool getactivewindow)" != "$launcher" ]] || fail "the launcher is active under the modal screen"

step "X closes the exercise screen"
click_exercise_close_button
wait_gone "$screen_window" || fail "the exercise screen stayed"
sleep 0.3
shot "back-to-launcher"

step "the launcher's close box ends the program with exit code 0"
click_close_box "$launcher"
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
