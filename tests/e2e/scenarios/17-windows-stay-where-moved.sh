# A window stands where its user put it. openbox moves the launcher, as at
# the end of a drag by its title bar; the monitor beside it then changes, and
# the launcher stays where it was put. Moved onto that monitor, which then
# goes, the launcher comes back onto the monitor that is left.
# Time limit: 60 s
exe="$1"
E2E_SCREEN=3200x1080
start_desktop

# Waits, five seconds at most, until a window's client area is no longer
# "x y w h"; prints where it is then.
wait_moved_from() {
  local i at
  for i in $(seq 1 50); do
    at=$(geometry "$1")
    [[ "$at" != "$2" ]] && echo "$at" && return 0
    sleep 0.1
  done
  return 1
}

set_named_monitors MAIN=1280x1024+0+0 SIDE=1920x1080+1280+0
start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"
sleep 0.5
placed_at=$(geometry "$launcher")
read -r x y w h <<<"$placed_at"
echo "placed by the program: $placed_at"

step "the user moves the launcher on the primary"
xdotool windowmove "$launcher" $((x + 100)) $((y - 60))
moved_at=$(wait_moved_from "$launcher" "$placed_at") || fail "openbox did not move the launcher"
echo "moved by the user: $moved_at"
on_monitor "$moved_at" 1280x1024+0+0 || fail "the launcher was moved off the primary, to $moved_at"

step "the monitor beside it changes; the launcher stays where it was put"
set_named_monitors MAIN=1280x1024+0+0 SIDE=1600x900+1280+0
sleep 1
[[ "$(geometry "$launcher")" == "$moved_at" ]] ||
  fail "the launcher at $(geometry "$launcher") after the display change, put at $moved_at by its user"

step "the user moves it onto the other monitor, which goes"
xdotool windowmove "$launcher" 1500 100
stranded_at=$(wait_moved_from "$launcher" "$moved_at") || fail "openbox did not move the launcher"
echo "on the other monitor: $stranded_at"
on_monitor "$stranded_at" 1600x900+1280+0 || fail "the launcher at $stranded_at is not on the other monitor"
set_named_monitors MAIN=1280x1024+0+0
for i in $(seq 1 50); do
  on_monitor "$(geometry "$launcher")" 1280x1024+0+0 && break
  sleep 0.1
done
back_at=$(geometry "$launcher")
echo "after the other monitor went: $back_at"
on_monitor "$back_at" 1280x1024+0+0 || fail "the launcher at $back_at did not come back onto the primary"
shot windows-stay-where-moved
click_close_box "$launcher"
wait_exit || fail "exit code $?"
