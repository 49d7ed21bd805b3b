# The program as a screen reader sees it, on an accessibility bus of the
# test's own: the launcher's nine buttons by role and name, each with a press
# action; "Старт" pressed through that action opens the exercise screen; and
# a lesson started through the bus announces each new value of its counter.
# With no session bus set, it joins the one an earlier program autolaunched
# on the display, and is on that session's accessibility bus.
exe="$1"
start_desktop
start_accessibility_bus
start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"
atspi wait-window "Зорвела" 20 || fail "the launcher is not on the accessibility bus"

step "the launcher's window and buttons"
atspi windows
[[ "$(atspi windows)" == *"|Зорвела" ]] || fail "no window named Зорвела"
buttons=$(atspi buttons "Зорвела") || fail "cannot list the buttons"
echo "$buttons"
expected="push button|Курс 1 - описание|Press
push button|Курс 2 - описание|Press
push button|Курс 3 - описание|Press
push button|Курс 4 - описание|Press
push button|Курс 5 - описание|Press
push button|Описание программы|Press
push button|Инструкция по использованию|Press
push button|About|Press
push button|Старт|Press"
[[ "$(sort <<<"$buttons")" == "$(sort <<<"$expected")" ]] || fail "the launcher's buttons differ from the nine expected"
atspi labels "Зорвела" | grep -qx "label|Зорвела v 1.1." || fail "the title label is not static text with its caption"

step "Старт pressed through its action opens the exercise screen"
atspi press "Зорвела" "Старт" || fail "the press failed"
screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen after the press"
for i in $(seq 1 50); do
  [[ "$(geometry "$screen_window")" == "0 0 ${E2E_SCREEN/x/ }" ]] && break
  sleep 0.1
done
[[ "$(geometry "$screen_window")" == "0 0 ${E2E_SCREEN/x/ }" ]] || fail "the exercise screen does not cover the display"
sleep 0.3
shot "accessible-exercise-screen"
expect_pixel 500 400 "0,0,0" "the black stage"

step "the exercise screen's controls and counters"
labels=$(atspi labels "Зорвела")
echo "$labels" | head -n 20
grep -q '^label|' <<<"$labels" || fail "no static text on the exercise screen"

step "a lesson started through the bus: the counter announces each new value"
heard="$E2E_SHOTS/heard-names.txt"
atspi hear-names 8 >"$heard" &
listener=$!
for i in $(seq 1 50); do grep -q '^listening' "$heard" 2>/dev/null && break; sleep 0.1; done
atspi press "Зорвела" "Занятие N 5" || fail "the press of the lesson button failed"
take_flash_warning_on_bus
atspi wait-window "Confirm" 20 || fail "no confirmation box"
yes=$(atspi buttons "Confirm" | awk -F'|' 'NR==1 {print $2}')
atspi press "Confirm" "$yes" || fail "cannot answer the confirmation box"
atspi wait-window "Information" 20 || fail "no get-ready box"
atspi press "Information" "$(atspi buttons "Information" | awk -F'|' 'NR==1 {print $2}')" ||
  fail "cannot answer the get-ready box"
wait "$listener"
counts=$(grep -E '^label\|[0-9]+$' "$heard" | cut -d'|' -f2 | head -n 5 | tr '\n' ' ')
echo "heard: $counts"
[[ "$counts" == "1 2 3 4 5 " ]] || fail "the counter's values were not announced in order: $(head -n 12 "$heard")"

step "its X, pressed through its action, brings the launcher back"
x_button=$(atspi buttons "Зорвела" | awk -F'|' '$2 == "X" {print $2}')
[[ "$x_button" == "X" ]] || fail "no button X on the exercise screen"
atspi press "Зорвела" "X" || fail "the press of X failed"
wait_gone "$screen_window" || fail "the exercise screen stayed"
click_close_box "$launcher"
wait_exit || fail "exit code $?"

step "no session bus set, one autolaunched on the display: the program joins it"
stop_accessibility_bus
start_accessibility_bus autolaunch
env -u DBUS_SESSION_BUS_ADDRESS "$E2E_RUN_MARK" "$exe" &
APP_PID=$!
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"
atspi wait-window "Зорвела" 20 || fail "the launcher is not on the session's accessibility bus"
[[ $(atspi buttons "Зорвела" | wc -l) -eq 9 ]] || fail "the launcher's nine buttons are not on the accessibility bus"
click_close_box "$launcher"
wait_exit || fail "exit code $?"
