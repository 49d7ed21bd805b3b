# Every page and the About window open from the launcher by clicking, with
# their titles and sizes, and close through their close boxes, handing the
# launcher back its activity.
exe="$1" prefix="$2"
start_desktop
start_under_wine "$prefix" "$exe"
launcher=$(wait_window "Зорвела" 300) || fail "no launcher window$(crash_note)"
wait_active "$launcher" || fail "the launcher did not become active"

# button's client point, window title, client size after activation
# (outer size less the frame the program reckons with: 6 wide, 28 high)
pages=(
  "68 66|Зорвела|793x572|course page 1"
  "68 98|Зорвела|793x572|course page 2"
  "68 130|Зорвела|793x572|course page 3"
  "68 162|Зорвела|793x572|course page 4"
  "68 194|FormKurs5|793x572|course page 5"
  "392 18|Зорвела|793x602|description page"
  "540 18|Зорвела|793x572|instructions page"
  "704 18|About|294x172|About window"
)
for entry in "${pages[@]}"; do
  IFS='|' read -r point title size name <<<"$entry"
  step "$name"
  read -r px py <<<"$point"
  click_client "$launcher" "$px" "$py"
  window=$(wait_other_window "$title" "$launcher") || fail "$name did not open$(crash_note)"
  wait_active "$window" || fail "$name is not the active window"
  sleep 0.5
  read -r x y w h <<<"$(geometry "$window")"
  [[ "${w}x$h" == "$size" ]] || fail "$name is ${w}x$h, expected $size"
  [[ "$name" == "course page 1" ]] && shot "windows-reading-page"
  shot "windows-page-$(echo "$name" | tr ' ' '-')"
  click_close_box "$window"
  wait_gone "$window" || fail "$name did not close"
  wait_active "$launcher" || fail "the launcher is not active again after $name"
done

click_close_box "$launcher"
wait_exit
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
