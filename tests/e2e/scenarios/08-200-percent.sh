# On a 200 % display (QT_SCALE_FACTOR=2 on a 2048 x 1536 screen): the
# launcher is twice its designed client size, and its pictures have detail
# at every physical pixel rather than 2 x 2 blocks of one colour.
exe="$1"
E2E_SCREEN=2048x1536
start_desktop
QT_SCALE_FACTOR=2 start_program "$exe"
launcher=$(wait_window "Зорвела" 100) || fail "no launcher window"
sleep 0.5
shot "launcher-200-percent"

step "twice the designed client size"
read -r x y w h <<<"$(geometry "$launcher")"
echo "launcher client area: $x,$y ${w}x$h"
# Designed: 808 x 634 outer, less the nominal frame: 802 x 606.
[[ "${w}x$h" == "1604x1212" ]] || fail "launcher client area ${w}x$h, expected 2 x 802x606"

step "pictures with detail at the physical pixel"
# The corner sign and the logo, in the window's own physical pixels (even
# offsets, so that a doubled picture would show as aligned 2 x 2 blocks).
for area in "1376 980 132 220|corner sign" "2 532 262 602|logo column"; do
  IFS='|' read -r rect name <<<"$area"
  read -r ax ay aw ah <<<"$rect"
  crop="$E2E_SHOTS/crop-$(tr ' ' '-' <<<"$name").png"
  import -window root -crop "${aw}x${ah}+$((x + ax))+$((y + ay))" +repage "$crop"
  # Pixels that differ from the same area with each 2 x 2 block made one colour.
  convert "$crop" -sample 50% -sample 200% "${crop%.png}-blocks.png"
  fine=$(compare -metric AE "$crop" "${crop%.png}-blocks.png" null: 2>&1 | cut -d' ' -f1)
  total=$((aw * ah))
  echo "$name: $fine of $total pixels differ from their 2 x 2 block"
  [[ $fine -gt $((total / 50)) ]] || fail "the $name is drawn in 2 x 2 blocks"
done

click_close_box "$launcher"
wait_exit || fail "exit code $?"
