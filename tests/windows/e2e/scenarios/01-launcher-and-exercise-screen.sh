# Start the program under Wine, read the launcher's captions back by OCR,
# open the exercise screen with "Старт", close it with its "X", close the
# launcher through its close box: exit code 0.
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

step "the launcher's captions read back as letters, in the face Windows has"
# A face without Cyrillic letters draws each of them as a bar.
captions=(
  "48 7 90 16|Зорвела v 1.1."
  "0 56 137 20|Курс 1 - описание"
  "0 88 137 20|Курс 2 - описание"
  "0 120 137 20|Курс 3 - описание"
  "0 152 137 20|Курс 4 - описание"
  "0 184 137 20|Курс 5 - описание"
  "328 8 129 20|Описание программы"
  "456 8 169 20|Инструкция по использованию"
  "680 8 49 20|About"
  "24 244 105 20|Старт"
)
# Away from the buttons, whose frames show under the mouse.
xdotool mousemove 0 0
sleep 0.3
shot "windows-launcher-captions"
misread=()
for entry in "${captions[@]}"; do
  IFS='|' read -r rect caption <<<"$entry"
  read -r cx cy cw ch <<<"$rect"
  seen=$(read_text "$E2E_SHOTS/windows-launcher-captions.png" $((x + cx)) $((y + cy)) "$cw" "$ch") ||
    fail "OCR of the launcher's picture failed (Debian's tesseract-ocr, tesseract-ocr-rus)"
  echo "\"$caption\" reads \"$seen\""
  # OCR may split a word in two.
  [[ "${seen// /}" == "${caption// /}" ]] || misread+=("\"$caption\" as \"$seen\"")
done
((${#misread[@]} == 0)) || fail "captions not read back: ${misread[*]}"

step "Старт opens the exercise screen over the whole display, full screen"
click_client "$launcher" 76 254
screen_window=$(wait_exercise_screen "$launcher") || fail "no window titled Зорвела covers the display$(crash_note)"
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
