# What the window manager and a taskbar learn of the windows: the launcher is
# the program's one taskbar entry, each page and the exercise screen are
# transient for it and stay above it, the exercise screen is full screen, and
# a message box is transient for the window that asked.
exe="$1"

# A dialog window $1, named $3, is transient for $2, and the launcher stays
# the only window a taskbar lists.
expect_transient_dialog() {
  local props
  props=$(xprop -id "$1" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE)
  echo "$props"
  grep -q "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$2")$" <<<"$props" ||
    fail "$3 is not transient for window $2"
  [[ "$(taskbar_windows)" == "$launcher" ]] || fail "taskbar windows: $(taskbar_windows), expected only $launcher"
}

start_desktop
start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"
sleep 0.3

step "the launcher is a normal top-level window"
props=$(xprop -id "$launcher" WM_TRANSIENT_FOR _NET_WM_STATE _NET_WM_WINDOW_TYPE)
echo "$props"
grep -q 'WM_TRANSIENT_FOR:  not found' <<<"$props" || fail "the launcher is transient"
grep -q '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL$' <<<"$props" || fail "the launcher is not typed normal"
grep -q 'SKIP_TASKBAR' <<<"$props" && fail "the launcher skips the taskbar"
[[ "$(taskbar_windows)" == "$launcher" ]] || fail "taskbar windows: $(taskbar_windows), expected $launcher"

pages=("68 66|Зорвела|course page 1" "392 18|Зорвела|description page" "704 18|About|About window")
for entry in "${pages[@]}"; do
  IFS='|' read -r point title name <<<"$entry"
  step "$name: transient for the launcher, no taskbar entry, above the launcher after a click on its title bar"
  read -r px py <<<"$point"
  click_client "$launcher" "$px" "$py"
  page=$(wait_other_window "$title" "$launcher") || fail "$name did not open"
  sleep 0.3
  expect_transient_dialog "$page" "$launcher" "$name"
  click_title_bar "$launcher"
  sleep 0.5
  shot "title-bar-click-$(echo "$name" | tr ' ' '-')"
  [[ "$(topmost_of "$launcher" "$page")" == "$page" ]] || fail "a click on the launcher buried $name"
  xwininfo -id "$page" | grep -q IsViewable || fail "$name is hidden"
  click_close_box "$page"
  wait_gone "$page" || fail "$name did not close"
  sleep 0.2
done

step "the exercise screen: full screen, transient for the launcher, no taskbar entry"
click_client "$launcher" 76 254
screen_window=$(wait_other_window "Зорвела" "$launcher") || fail "no exercise screen"
wait_full_screen "$screen_window" || true
props=$(xprop -id "$screen_window" WM_TRANSIENT_FOR _NET_WM_STATE)
echo "$props"
grep -q _NET_WM_STATE_FULLSCREEN <<<"$props" || fail "the exercise screen is not full screen"
grep -q "window id # $(printf '0x%x' "$launcher")$" <<<"$props" || fail "the exercise screen is not transient for the launcher"
[[ "$(geometry "$screen_window")" == "0 0 ${E2E_SCREEN/x/ }" ]] || fail "exercise screen at $(geometry "$screen_window")"
[[ "$(taskbar_windows)" == "$launcher" ]] || fail "taskbar windows: $(taskbar_windows), expected only $launcher"

step "the photosensitivity warning, then a message box: each transient for the window that asked, no taskbar entry"
click_at 40 $((84 + 32 * 4))
warning=$(wait_window "$FLASH_WARNING" 50) || fail "no photosensitivity warning"
sleep 0.3
expect_transient_dialog "$warning" "$screen_window" "the photosensitivity warning"
take_flash_warning
confirm=$(wait_window "Confirm" 50) || fail "no confirmation box"
sleep 0.3
expect_transient_dialog "$confirm" "$screen_window" "the confirmation box"
[[ "$(topmost_of "$screen_window" "$confirm")" == "$confirm" ]] || fail "the confirmation box is below the exercise screen"
press_key "$confirm" Escape
wait_gone "$confirm" || fail "the confirmation box stayed"
click_exercise_close_button
wait_gone "$screen_window" || fail "the exercise screen stayed"

click_close_box "$launcher"
wait_exit || fail "exit code $?"

step "the launcher's icon: every size a desktop shows, at 32 x 32 the program's own 16-colour icon"
start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window on the second start"
sleep 0.3
# Read as plain numbers: each image is its width, its height, then that many
# pixels. Prints the sizes and how many colours the 32 x 32 image has.
icons=$(xprop -id "$launcher" -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*=//' | tr ',' '\n' |
  awk 'BEGIN { at = 1 }
       NR == at { w = $1 }
       NR == at + 1 { h = $1; start = NR + 1; at = start + w * h; printf "%dx%d ", w, h }
       NR >= start && NR < at && w == 32 && h == 32 { colours[$1] = 1 }
       END { n = 0; for (c in colours) n++; print (NR == at - 1 ? "" : "cut-short ") "colours-at-32:" n }')
echo "$icons"
[[ "${icons% colours-at-32:*}" == "16x16 22x22 24x24 32x32 48x48 64x64 128x128" ]] ||
  fail "the launcher's icon sizes are $icons"
colours=${icons##*colours-at-32:}
((colours >= 2 && colours <= 16)) || fail "the 32 x 32 icon has $colours colours, not the program's 16-colour icon"
click_close_box "$launcher"
wait_exit || fail "exit code $?"
