# A Linux phone's display: weston's headless output of 360 x 720 logical
# pixels at scale 2, and a touch screen. Qt hears of the touch screen from
# its own TUIO plugin, as weston's headless backend has no input device; so
# the program takes the display for a phone's and shows its phone views: the
# launcher covers the screen under a bar with its title and a close control
# a finger's size, its buttons 48 px tall and more; a reading page opens the
# same way and closes by its bar's control. Used through the accessibility
# bus and read from weston's screenshots.
exe="$1"
E2E_SCREEN=360x720
start_weston 2
start_accessibility_bus
start_program_with_touch "$exe"

# The window titled $1 is a phone's: it covers the output (in the
# screenshot $2, at twice the logical size) with the bar across its top, its
# close control 48 x 48 at the bar's right end, and the buttons named $3...
# at least 48 px tall, none overlapping another.
expect_phone_window() {
  local title="$1" png="$E2E_SHOTS/$2.png" extents bar got
  shift 2
  wayland_shot "$(basename "$png" .png)" || fail "no screenshot from weston"
  got=$(identify -format '%wx%h' "$png")
  [[ "$got" == 720x1440 ]] || fail "the output is $got, not 360 x 720 at scale 2"
  # The bar, active or not, from the left edge to the right one; the client
  # area below it.
  for at in "4 4" "700 100" "4 100"; do
    # shellcheck disable=SC2086 # x and y
    bar=$(png_pixel "$png" $at)
    [[ "$bar" == "0,84,166" || "$bar" == "128,128,128" ]] || fail "no title bar at $at of the output in $title: $bar"
  done
  bar=$(png_pixel "$png" 4 120)
  [[ "$bar" != "0,84,166" && "$bar" != "128,128,128" ]] || fail "the bar of $title is taller than 56 px"
  extents=$(atspi extents "$title") || fail "no buttons in $title"
  echo "$extents"
  grep -qx 'Закрыть|308|4|48|48' <<<"$extents" ||
    fail "no close control 48 x 48 at the right end of the bar of $title: $extents"
  local name line
  for name in "$@"; do
    line=$(grep -m 1 "^$name|" <<<"$extents") || fail "no button $name in $title"
    IFS='|' read -r _ _ _ w h <<<"$line"
    ((w >= 48 && h >= 48)) || fail "the button $name of $title is ${w} x ${h}, less than 48 x 48"
  done
  awk -F'|' '{ x[NR] = $2; y[NR] = $3; r[NR] = $2 + $4; b[NR] = $3 + $5; n[NR] = $1 }
    END { for (i = 1; i <= NR; i++) for (j = i + 1; j <= NR; j++)
            if (x[i] < r[j] && x[j] < r[i] && y[i] < b[j] && y[j] < b[i]) { print n[i] " overlaps " n[j]; bad = 1 }
          exit bad }' <<<"$extents" || fail "targets overlap in $title"
}

step "the launcher's phone view"
atspi wait-window "Зорвела" 30 || fail "no launcher"
sleep 1
expect_phone_window "Зорвела" phone-launcher "Старт" "Курс 1 - описание" "Курс 5 - описание" \
  "Описание программы" "About" "Инструкция по использованию"

step "a reading page opens over it, a phone's window too"
open_page_on_bus "Курс 1 - описание"
sleep 1
expect_phone_window "Зорвела" phone-page
atspi texts "Зорвела" | grep -q 'Упражнение' || fail "the page shows no text of its lesson"

step "its bar's close control closes it"
atspi press "Зорвела" "Закрыть" || fail "the press of the close control failed"
wait_gone_on_bus '^dialog\|Зорвела$' || fail "the page stayed after its close control"
atspi windows | grep -qx 'frame|Зорвела' || fail "the launcher went with the page"
sleep 0.5
wayland_shot phone-page-closed || fail "no screenshot from weston"
kill -0 "$APP_PID" || fail "the program ended"
