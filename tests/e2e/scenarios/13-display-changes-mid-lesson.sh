# The display changes under a running lesson 5, as RandR tells it: the one
# monitor shrinks, grows, gains a second monitor, then loses the primary to
# it. After each change the exercise screen covers the primary at once, in
# the full-screen state, with its bars refitted ("X" and the counters in
# their corners) and the lesson still running; the lesson then ends with its
# closing message and the launcher is on the desktop that is left.
# Time limit: 200 s (the lesson runs about 62 s on the last display)
exe="$1"
E2E_SCREEN=3840x1600
start_desktop

set_named_monitors MAIN=1920x1080+0+0
start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"
click_client "$launcher" 76 254
screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen"
wait_full_screen "$screen_window" || fail "the exercise screen is not full screen"
sleep 0.5
start_lesson 5
sleep 1

step "the monitor shrinks to 1024 x 768"
set_named_monitors MAIN=1024x768+0+0
expect_exercise_screen_covers "$screen_window" 1024x768+0+0 display-change-shrunk

step "it grows to 2560 x 1600"
set_named_monitors MAIN=2560x1600+0+0
expect_exercise_screen_covers "$screen_window" 2560x1600+0+0 display-change-grown

step "a second monitor comes on the right"
set_named_monitors MAIN=2560x1600+0+0 SIDE=1280x1024+2560+0
expect_exercise_screen_covers "$screen_window" 2560x1600+0+0 display-change-monitor-added

step "the primary goes: the other monitor is the primary now"
set_named_monitors SIDE=1280x1024+2560+0
expect_exercise_screen_covers "$screen_window" 1280x1024+2560+0 display-change-primary-removed
launcher_at=$(geometry "$launcher")
read -r lx ly lw lh <<<"$launcher_at"
((lx >= 2560 && ly >= 0 && lx + lw <= 3840 && ly + lh <= 1024)) ||
  fail "the launcher at $launcher_at is not on the monitor left, 1280x1024+2560+0"

step "the lesson goes on to its closing message"
closing=$(wait_window "zorvela" 900) || fail "no closing message"
shot "display-change-closing"
press_key "$closing" Return
wait_gone "$closing" || fail "the closing message stayed"
wait_gone "$screen_window" || fail "the exercise screen stayed"
xdotool windowactivate --sync "$launcher" key alt+F4
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
