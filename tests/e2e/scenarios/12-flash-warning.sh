# The photosensitivity warning before the first lesson of a run: it comes
# over the exercise screen before the lesson's question, a screen reader
# reads its title, text and button on the accessibility bus, Escape closes
# it with nothing started, and its button pressed with the mouse lets the
# lesson's question come. Once taken, the run's next lesson has none.
exe="$1"
start_desktop
start_accessibility_bus
start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"

step "Старт, then lesson 2: the warning, and nothing else"
click_client "$launcher" 76 254
screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen"
sleep 0.5
click_at 40 116
warning=$(wait_window "$FLASH_WARNING" 50) || fail "no warning after the lesson button"
sleep 1
shot "flash-warning"
xdotool search --onlyvisible --name "^Confirm\$" >/dev/null 2>&1 && fail "the lesson's question came with the warning"
expect_pixel 5 300 "14,14,14" "the lesson bar, still there: nothing has started"

step "read on the accessibility bus"
atspi wait-window "$FLASH_WARNING" 20 || fail "the warning is not on the bus"
atspi windows | grep -E "^(dialog|frame|window)\|${FLASH_WARNING}\$" || fail "no dialog or frame named after the warning"
texts=$(atspi texts "$FLASH_WARNING")
echo "$texts" | cut -c1-200
for words in "Занятия 1, 2, 3 и 4 мигают" "насыщенным красным" "21 вспышки в секунду" "Escape" "закройте один глаз" \
             "головокружении"; do
  grep -q "$words" <<<"$texts" || fail "the warning's text on the bus lacks \"$words\""
done
atspi labels "$FLASH_WARNING" | grep -qx "label|$FLASH_WARNING" || fail "its title is not static text"
atspi buttons "$FLASH_WARNING" | grep -qx "push button|Понятно, начать занятие|Press" || fail "its button is not on the bus"

step "Escape closes it; nothing starts"
press_key "$warning" Escape
wait_gone "$warning" || fail "the warning stayed after Escape"
sleep 1
xdotool search --onlyvisible --name "^Confirm\$" >/dev/null 2>&1 && fail "a lesson's question came after Escape"
[[ "$(xdotool getactivewindow)" == "$screen_window" ]] || fail "the exercise screen is not active again"

step "the lesson button again: the warning again, taken by a click on its button"
click_at 40 116
warning=$(wait_window "$FLASH_WARNING" 50) || fail "no warning the second time"
sleep 0.5
click_client "$warning" 116 440
wait_gone "$warning" || fail "the warning stayed after a click on its button"
confirm=$(wait_window "Confirm" 50) || fail "no lesson question after the warning was taken"
press_key "$confirm" Escape
wait_gone "$confirm" || fail "the question stayed"

step "taken once: the next lesson's question comes at once"
click_at 40 116
confirm=$(wait_window "Confirm" 50) || fail "no question for the next lesson"
xdotool search --onlyvisible --name "^${FLASH_WARNING}\$" >/dev/null 2>&1 && fail "the warning came twice in a run"
press_key "$confirm" Escape
wait_gone "$confirm" || fail "the question stayed"

press_key "$screen_window" Escape
wait_gone "$screen_window" || fail "the exercise screen stayed after Escape"
click_close_box "$launcher"
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
