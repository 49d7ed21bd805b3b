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
warning=$(warning_comes_alone 40 84 "windows-flash-warning") || exit 1

step "Escape closes it; nothing starts; then a click on its button takes it"
warning_closed_then_taken "$warning" 40 84

press_key "$screen_window" Escape
wait_gone "$screen_window" || fail "the exercise screen stayed after Escape"
click_close_box "$launcher"
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
