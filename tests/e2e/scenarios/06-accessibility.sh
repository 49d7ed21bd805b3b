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
wait_pixel 500 400 "0,0,0" "the black stage"
shot "accessible-exercise-screen"

step "the exercise screen's controls and counters"
labels=$(atspi labels "Зорвела")
echo "$labels" | head -n 20
grep -q '^label|' <<<"$labels" || fail "no static text on the exercise screen"

step "a lesson started through the bus: the counter announces each new value"
# Each announcement is heard with the name read right after it, and how many
# the counter had made by then: on a busy machine the name may have moved on
# by the time it is read, but never past its announcements, one a value. It
# listens until the counter's fifth, or a minute at most: the presses before
# the lesson take their own time on a busy machine.
heard="$E2E_SHOTS/heard-names.txt"
atspi hear-names 60 5 >"$heard" &
listener=$!
for i in $(seq 1 300); do grep -q '^listening' "$heard" 2>/dev/null && break; sleep 0.1; done
grep -q '^listening' "$heard" || fail "the listener did not start"
atspi press "Зорвела" "Занятие N 5" || fail "the press of the lesson button failed"
take_flash_warning_on_bus
atspi wait-window "Confirm" 20 || fail "no confirmation box"
yes=$(atspi buttons "Confirm" | awk -F'|' 'NR==1 {print $2}')
atspi press "Confirm" "$yes" || fail "cannot answer the confirmation box"
atspi wait-window "Information" 20 || fail "no get-ready box"
atspi press "Information" "$(atspi buttons "Information" | awk -F'|' 'NR==1 {print $2}')" ||
  fail "cannot answer the get-ready box"
wait "$listener"
# The readings of names that are numbers, of the label that made the most.
readings=$(grep -E '^label\|[0-9]+\|[0-9]+\|' "$heard")
counter=$(cut -d'|' -f4 <<<"$readings" | sort | uniq -c | sort -rn | awk 'NR == 1 {print $2}')
counts=$(awk -F'|' -v counter="$counter" '$4 == counter {print $2 "|" $3}' <<<"$readings" | tr '\n' ' ')
echo "heard (value|announcements): $counts"
[[ -n "$counter" ]] || fail "the counter announced nothing: $(head -n 12 "$heard")"
for reading in $counts; do
  [[ "${reading%|*}" == "${reading#*|}" ]] ||
    fail "the counter read ${reading%|*} after ${reading#*|} announcements: its values and announcements do not keep step: $counts"
done
[[ "${reading#*|}" -ge 5 ]] || fail "the counter announced fewer than five values in a minute: $counts"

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
