# Lesson 5 from its button to its closing message, answered with the keyboard;
# then the launcher's close box ends the program with exit code 0.
exe="$1" prefix="$2"
start_desktop
start_under_wine "$prefix" "$exe"
launcher=$(wait_window "Зорвела" 300) || fail "no launcher window$(crash_note)"
click_client "$launcher" 76 254
screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen$(crash_note)"
sleep 0.5

step "the lesson button asks for confirmation, then says get ready"
start_lesson_5
started=$EPOCHREALTIME

step "the red band slides down the stage among the slogans"
sleep 3
shot "windows-exercise-screen-mid-lesson"
# After about 2 s of ticks the band's top is some 40 px below the stage's top
# edge (y 41); it is 40 px tall and spans the whole width.
column=$(import -window root -crop "1x200+3+41" -depth 8 txt:- 2>/dev/null | grep -c '(255,0,0)')
[[ $column -ge 30 ]] || fail "no red band at the left edge of the stage ($column red pixels)"
expect_pixel 1000 300 "0,0,0" "the stage is black where the band is not"

step "the closing message comes after about 49 s"
# A bound that only says it came at all: some twice the lesson's length.
closing=$(wait_window "zorvela" 1000) || fail "no closing message$(crash_note)"
elapsed=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN{printf "%.1f", b - a}')
echo "lesson 5 ran ${elapsed} s from the get-ready box to the closing message"
shot "windows-lesson5-closing"

step "Return closes it, the exercise screen with it, and the launcher is active again"
press_key "$closing" Return
wait_gone "$closing" || fail "the closing message stayed"
wait_gone "$screen_window" || fail "the exercise screen stayed after the closing message"
# The program hands the activation back to the launcher (the Win32 tests see
# it as the foreground window); whether the window manager follows at once
# depends on Wine's hand-over to it, so the launcher is only required to be
# usable again: a click on its title makes it the active window.
if ! wait_active "$launcher" 30; then
  echo "note: the window manager kept no window active after the closing message"
  click_title_bar "$launcher"
  wait_active "$launcher" || fail "the launcher cannot be made active again"
fi
shot "windows-lesson5-back-to-launcher"

click_close_box "$launcher"
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
