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
warning=$(warning_comes_alone 40 116 "flash-warning") || exit 1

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

step "Escape closes it; nothing starts; then a click on its button takes it"
warning_closed_then_taken "$warning" 40 116
[[ "$(xdotool getactivewindow)" == "$screen_window" ]] || fail "the exercise screen is not active again"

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
