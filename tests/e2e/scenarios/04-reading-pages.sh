# Every page and the About window open from the launcher by clicking, with
# their titles and sizes, and close through their close boxes.
exe="$1"
start_desktop
start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"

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
  window=$(wait_other_window "$title" "$launcher") || fail "$name did not open"
  # A loaded machine may still be mapping and sizing the window: its size
  # is read until it settles, for two seconds at most.
  for _ in $(seq 1 20); do
    sleep 0.1
    read -r x y w h <<<"$(geometry "$window")"
    [[ "${w}x$h" == "$size" ]] && break
  done
  [[ "${w}x$h" == "$size" ]] || fail "$name is ${w}x$h, expected $size"
  shot "page-$(echo "$name" | tr ' ' '-')"
  click_close_box "$window"
  wait_gone "$window" || fail "$name did not close"
  sleep 0.2
done

click_close_box "$launcher"
wait_exit || fail "exit code $?"
