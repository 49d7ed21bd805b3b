# Shared steps of the end-to-end runs: a virtual display with a real window
# manager, the program started on it, and xdotool to use it as a person would.

E2E_SCREEN="${E2E_SCREEN:-1024x768}"
E2E_SHOTS="${E2E_SHOTS:-${TMPDIR:-/tmp}/zorvela-e2e}"
mkdir -p "$E2E_SHOTS"

fail() {
  echo "FAIL: $*" >&2
  shot "failure" || true
  exit 1
}

step() { echo "--- $*"; }

# Starts Xvfb on a free display number and openbox on it.
start_desktop() {
  local n
  for n in $(seq 90 140); do
    [[ -e "/tmp/.X11-unix/X$n" || -e "/tmp/.X$n-lock" ]] && continue
    Xvfb ":$n" -screen 0 "${E2E_SCREEN}x24" -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do
      xdpyinfo >/dev/null 2>&1 && break
      sleep 0.05
    done
    xdpyinfo >/dev/null 2>&1 || { kill "$XVFB_PID" 2>/dev/null; continue; }
    openbox --sm-disable >"$E2E_SHOTS/openbox.log" 2>&1 &
    WM_PID=$!
    # A first start on a new machine builds font caches and can take a while.
    for i in $(seq 1 600); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$WM_PID" 2>/dev/null || break
      sleep 0.05
    done
    cat "$E2E_SHOTS/openbox.log" >&2
    fail "openbox did not start"
  done
  fail "no free display number"
}

stop_desktop() {
  [[ -n "${APP_PID:-}" ]] && kill "$APP_PID" 2>/dev/null
  [[ -n "${WM_PID:-}" ]] && kill "$WM_PID" 2>/dev/null
  [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null || true
}

start_program() {
  "$1" &
  APP_PID=$!
}

# Waits for a visible window whose title is exactly $1; prints its id.
wait_window() {
  local title="$1" tries="${2:-100}" id i
  for i in $(seq 1 "$tries"); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | tail -n 1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits for a visible window titled exactly $1 other than window $2.
wait_other_window() {
  local title="$1" other="$2" id i
  for i in $(seq 1 50); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | grep -v "^${other}\$" | tail -n 1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

wait_gone() {
  local id="$1" i
  for i in $(seq 1 100); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.1
  done
  return 1
}

# Client geometry of a window: "x y w h" in screen coordinates.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                          /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# The id of the window manager's frame around a client window.
frame_of() {
  local id="$1" parent
  while true; do
    parent=$(xwininfo -children -id "$id" | awk '/Parent window id/{print $4}')
    [[ -z "$parent" ]] && break
    xwininfo -id "$parent" | grep -q 'Root window' && break
    xwininfo -root | grep -q "Window id: $parent " && break
    id="$parent"
  done
  echo "$id"
}

click_at() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.1
  xdotool click 1
}

# Clicks a point of a window's client area.
click_client() {
  local g
  read -r -a g <<<"$(geometry "$1")"
  click_at $((g[0] + $2)) $((g[1] + $3))
}

# The close box of openbox's title bar lies at the right end of the frame's
# top strip.
click_close_box() {
  local frame g
  frame=$(frame_of "$1")
  read -r -a g <<<"$(geometry "$frame")"
  local c
  read -r -a c <<<"$(geometry "$1")"
  click_at $((g[0] + g[2] - 12)) $(((g[1] + c[1]) / 2))
}

# Types a key into a window as a person would: the window gets the focus,
# then the key goes through the X server's input.
press_key() {
  local id="$1" key="$2" i
  for i in $(seq 1 50); do
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$id" ]] && break
    sleep 0.1
  done
  sleep 0.2
  xdotool key "$key"
}

# On the exercise screen: the lesson bar's "Занятие N 5", then Return for
# Yes in the confirmation box and Return for OK in the get-ready box.
start_lesson_5() { start_lesson 5; }

# The same for lesson $1: its button lies 32 px below the one before.
start_lesson() {
  click_at 40 $((84 + 32 * ($1 - 1)))
  local confirm ready
  confirm=$(wait_window "Confirm" 50) || fail "no confirmation box"
  shot "lesson$1-confirm"
  press_key "$confirm" Return
  ready=$(wait_window "Information" 50) || fail "no get-ready box"
  press_key "$ready" Return
  wait_gone "$ready" || fail "the get-ready box stayed"
}

# The exercise screen's "X", anchored 65 px from the display's right edge.
click_exercise_close_button() {
  local sw
  sw=${E2E_SCREEN%x*}
  click_at $((sw - 65 + 23)) 19
}

shot() {
  import -window root "$E2E_SHOTS/$1.png" 2>/dev/null
}

# The colour of a screen pixel as "r,g,b".
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

expect_pixel() {
  local got
  got=$(pixel "$1" "$2")
  [[ "$got" == "$3" ]] || fail "pixel $1,$2 is $got, expected $3 ($4)"
}

wait_exit() {
  local i
  for i in $(seq 1 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not exit"
  wait "$APP_PID"
  local code=$?
  APP_PID=
  return $code
}
