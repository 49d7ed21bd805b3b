# Start the program under Wine, open the exercise screen with "Старт", close
# it with its "X", close the launcher through its close box: exit code 0.
exe="$1" prefix="$2"
start_desktop
start_under_wine "$prefix" "$exe"

step "the launcher appears titled Зорвела, with its icon, its client size, centred"
launcher=$(wait_window "Зорвела" 300) || fail "no launcher window$(crash_note)"
wait_active "$launcher" || fail "the launcher did not become active"
sleep 0.5
shot "windows-launcher"
icons=$(xprop -id "$launcher" _NET_WM_ICON)
grep -q 'Icon (32 x 32)' <<<"$icons" || fail "the launcher carries no 32 x 32 icon: $(head -n 1 <<<"$icons")"
read -r x y w h <<<"$(geometry "$launcher")"
echo "launcher client area: $x,$y ${w}x$h"
# The launcher makes itself 808 x 634 outside when created: less the frame
# the program reckons with (6 wide, 28 high) that leaves 802 x 606 inside.
[[ "${w}x$h" == "802x606" ]] || fail "launcher client area ${w}x$h, expected 802x606"
read -r fx fy fw fh <<<"$(outer_geometry "$launcher")" || fail "the window manager gave the launcher no frame"
sw=${E2E_SCREEN%x*} sh=${E2E_SCREEN#*x}
echo "launcher frame: $fx,$fy ${fw}x$fh on ${sw}x$sh"
# The program centres its own idea of the frame; the window manager's is a
# few pixels thinner, so the margins agree to within that difference.
left=$fx right=$((sw - fx - fw)) top=$fy bottom=$((sh - fy - fh))
((left >= 0 && top >= 0 && right >= 0 && bottom >= 0)) || fail "the launcher lies partly off the screen"
((left - right <= 8 && right - left <= 8)) || fail "not centred across: margins $left and $right"
((top - bottom <= 8 && bottom - top <= 8)) || fail "not centred down: margins $top and $bottom"

step "Старт opens the exercise screen over the whole display, full screen"
click_client "$launcher" 76 254
screen_window=""
for i in $(seq 1 50); do
  for id in $(xdotool search --onlyvisible --name "^Зорвела\$" 2>/dev/null); do
    [[ "$id" == "$launcher" ]] && continue
    read -r sx sy sww shh <<<"$(geometry "$id")"
    [[ "$sx $sy ${sww}x$shh" == "0 0 $E2E_SCREEN" ]] && screen_window=$id
  done
  [[ -n "$screen_window" ]] && break
  sleep 0.1
done
[[ -n "$screen_window" ]] || fail "no window titled Зорвела covers the display$(crash_note)"
xprop -id "$screen_window" _NET_WM_STATE | grep -q '_NET_WM_STATE_FULLSCREEN' ||
  fail "the exercise screen is not full screen: $(xprop -id "$screen_window" _NET_WM_STATE)"
sleep 0.5
shot "windows-exercise-screen"
expect_pixel 500 400 "0,0,0" "the black stage"
expect_pixel 500 20 "14,14,14" "the top bar"
expect_pixel 80 500 "14,14,14" "the lesson bar"

step "the exercise screen has the keyboard, not the launcher under it"
wait_active "$screen_window" || fail "the exercise screen is not the active window"

step "X closes the exercise screen, and the launcher is back"
click_exercise_close_button
wait_gone "$screen_window" || fail "the exercise screen stayed"
wait_active "$launcher" || fail "the launcher is not active again"
sleep 0.3
shot "windows-back-to-launcher"

step "the launcher's close box ends the program with exit code 0"
click_close_box "$launcher"
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
