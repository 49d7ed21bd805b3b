# Shared steps of the end-to-end runs: a virtual display with a real window
# manager, the program started on it, and xdotool to use it as a person would.

E2E_LIB="$(dirname "${BASH_SOURCE[0]}")"
E2E_SCREEN="${E2E_SCREEN:-1024x768}"
E2E_SHOTS="${E2E_SHOTS:-${TMPDIR:-/tmp}/zorvela-e2e}"
mkdir -p "$E2E_SHOTS"

fail() {
  echo "FAIL: $*" >&2
  shot "failure" || true
  exit 1
}

step() { echo "--- $*"; }

# Starts Xvfb and openbox on it. Xvfb picks a free display number itself and
# writes it once it takes connections, so that runs side by side never share
# a display; one that cannot start fails the run with Xvfb's own words.
start_desktop() {
  local number_file log n i attempt
  # The run's own files, whoever else shares its screenshot folder.
  number_file=$(mktemp "${TMPDIR:-/tmp}/zorvela-xvfb-display.XXXXXX")
  log="${number_file}.log"
  # Without -noreset the server resets each time its last client leaves,
  # and a client that connects meanwhile (the window manager, just after
  # the readiness probe) is turned away.
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN}x24" -nolisten tcp -noreset 3>"$number_file" >"$log" 2>&1 &
  XVFB_PID=$!
  # Under load a first start can take a while.
  for i in $(seq 1 600); do
    [[ -n "$(tr -dc 0-9 <"$number_file")" ]] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  n=$(tr -dc 0-9 <"$number_file")
  rm -f "$number_file"
  if [[ -z "$n" ]]; then
    stop_started "$XVFB_PID"
    XVFB_PID=
    cat "$log" >&2
    rm -f "$log"
    fail "the virtual display did not start (Xvfb's output above)"
  fi
  rm -f "$log"
  export DISPLAY=":$n"
  for attempt in 1 2 3; do
    openbox --sm-disable >"$E2E_SHOTS/openbox.log" 2>&1 &
    WM_PID=$!
    # A first start on a new machine builds font caches and can take a while.
    for i in $(seq 1 600); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$WM_PID" 2>/dev/null || break
      sleep 0.05
    done
    cat "$E2E_SHOTS/openbox.log" >&2
    stop_started "$WM_PID"
    WM_PID=
  done
  fail "openbox did not start"
}

# Ends what the run started, and only that, waiting for each.
stop_started() {
  local pid
  # Safe under `set -e` too: a process that is gone, or ends by the signal,
  # is what stopping it means.
  for pid in "$@"; do [[ -z "$pid" ]] || kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do [[ -z "$pid" ]] || wait "$pid" 2>/dev/null || true; done
  return 0
}

stop_desktop() {
  stop_started "${APP_PID:-}" "${WM_PID:-}" "${XVFB_PID:-}"
  APP_PID= WM_PID= XVFB_PID=
}

# Every process the program starts inherits this mark in its environment,
# so whatever of the program's outlives it can be found.
E2E_RUN_MARK="ZORVELA_E2E_RUN=$$.$RANDOM$RANDOM"

start_program() {
  env "$E2E_RUN_MARK" "$1" &
  APP_PID=$!
}

# The processes that carry the run's mark, one "pid command" a line.
marked_processes() {
  local file pid
  for file in $(grep -l -z -x -F "$E2E_RUN_MARK" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
}

# Ends every process that carries the run's mark, by its id.
end_marked_processes() {
  local pid
  for pid in $(marked_processes | cut -d' ' -f1); do kill "$pid" 2>/dev/null || true; done
  return 0
}

# The waits below are counted in tenths of a second, times E2E_PATIENCE (3
# unless given): a run side by side with others, on a loaded machine, may
# take that much longer, and a wait that is met returns at once.
E2E_PATIENCE="${E2E_PATIENCE:-3}"

# Waits for a visible window whose title is exactly $1; prints its id.
wait_window() {
  local title="$1" tries="$((${2:-100} * E2E_PATIENCE))" id i
  for i in $(seq 1 "$tries"); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | tail -n 1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits for the exercise screen that "Старт" on the launcher $1 opens: the
# other window titled as the launcher, over the whole display. Prints its id.
wait_exercise_screen() {
  local launcher="$1" id sx sy sw sh i
  for i in $(seq 1 $((50 * E2E_PATIENCE))); do
    for id in $(xdotool search --onlyvisible --name "^Зорвела\$" 2>/dev/null); do
      [[ "$id" == "$launcher" ]] && continue
      read -r sx sy sw sh <<<"$(geometry "$id")"
      [[ "$sx $sy ${sw}x$sh" == "0 0 $E2E_SCREEN" ]] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Waits for a visible window titled exactly $1 other than window $2.
wait_other_window() {
  local title="$1" other="$2" id i
  for i in $(seq 1 $((50 * E2E_PATIENCE))); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | grep -v "^${other}\$" | tail -n 1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

wait_gone() {
  local id="$1" i
  for i in $(seq 1 $((100 * E2E_PATIENCE))); do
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

# Waits, five seconds at most (times E2E_PATIENCE), for the window manager to put a window in the
# full-screen state; the caller reads the state and fails as it needs.
wait_full_screen() {
  local i
  for i in $(seq 1 $((50 * E2E_PATIENCE))); do
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && return 0
    sleep 0.1
  done
  return 1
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
  # xdotool's --sync waits some 15 s for a move to where the pointer already is.
  local at
  at=$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^[XY]=//p' | tr '\n' ' ')
  [[ "$at" == "$1 $2 " ]] || xdotool mousemove --sync "$1" "$2"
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
  for i in $(seq 1 $((50 * E2E_PATIENCE))); do
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$id" ]] && break
    sleep 0.1
  done
  sleep 0.2
  xdotool key "$key"
}

# On the exercise screen: the lesson bar's "Занятие N 5", then Return to
# take the photosensitivity warning (before the run's first lesson), Return
# for Yes in the confirmation box and Return for OK in the get-ready box.
start_lesson_5() { start_lesson 5; }

FLASH_WARNING="Внимание: вспышки света"

# The warning, once it shows, read and taken with Return.
take_flash_warning() {
  local warning
  warning=$(wait_window "$FLASH_WARNING" 50) || fail "no photosensitivity warning"
  press_key "$warning" Return
  wait_gone "$warning" || fail "the warning stayed after Return"
}

# Presses the lesson button at $1,$2 before the run's first lesson: the
# warning must come, alone (no question), with the lesson bar still there.
# Saves the screenshot $3 and prints the warning's window.
warning_comes_alone() {
  local warning
  click_at "$1" "$2"
  warning=$(wait_window "$FLASH_WARNING" 100) || fail "no warning after the lesson button"
  sleep 1
  shot "$3"
  xdotool search --onlyvisible --name "^Confirm\$" >/dev/null 2>&1 && fail "the lesson's question came with the warning"
  [[ "$(pixel 5 300)" == "14,14,14" ]] || fail "the lesson bar is gone under the warning: something started"
  echo "$warning"
}

# Escape closes the warning $1 with nothing started; the lesson button at
# $2,$3 brings it again, a click on its button takes it, and the lesson's
# question comes, closed again with Escape.
warning_closed_then_taken() {
  local warning="$1" confirm
  press_key "$warning" Escape
  wait_gone "$warning" || fail "the warning stayed after Escape"
  sleep 1
  xdotool search --onlyvisible --name "^Confirm\$" >/dev/null 2>&1 && fail "a lesson's question came after Escape"
  click_at "$2" "$3"
  warning=$(wait_window "$FLASH_WARNING" 100) || fail "no warning the second time"
  sleep 0.5
  # Its button, 200 x 24 at 16, 428 of its client area.
  click_client "$warning" 116 440
  wait_gone "$warning" || fail "the warning stayed after a click on its button"
  confirm=$(wait_window "Confirm" 100) || fail "no lesson question after the warning was taken"
  press_key "$confirm" Escape
  wait_gone "$confirm" || fail "the question stayed"
}

# The same for lesson $1: its button lies 32 px below the one before.
start_lesson() {
  click_at 40 $((84 + 32 * ($1 - 1)))
  local confirm ready i
  # The warning comes before the first lesson of a run only.
  for i in $(seq 1 50); do
    xdotool search --onlyvisible --name "^${FLASH_WARNING}\$" >/dev/null 2>&1 && { take_flash_warning; break; }
    xdotool search --onlyvisible --name "^Confirm\$" >/dev/null 2>&1 && break
    sleep 0.1
  done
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

# "WxH+X+Y" as xrandr takes a monitor: sizes in pixels and millimetres at 96 dpi.
monitor_geometry() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  echo "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y"
}

# Makes the X screen's monitors those given as NAME=WxH+X+Y, the first one
# the primary and the one that takes the X screen's output.
set_named_monitors() {
  local name monitor first=1
  for name in $(xrandr --listmonitors | awk 'NR > 1 {sub(/^[*+]*/, "", $2); print $2}'); do
    xrandr --delmonitor "$name" >/dev/null 2>&1 || true
  done
  for monitor in "$@"; do
    if [[ -n "$first" ]]; then
      xrandr --setmonitor "*${monitor%%=*}" "$(monitor_geometry "${monitor#*=}")" screen >/dev/null || fail "cannot make $monitor"
    else
      xrandr --setmonitor "${monitor%%=*}" "$(monitor_geometry "${monitor#*=}")" none >/dev/null || fail "cannot make $monitor"
    fi
    first=
  done
  xrandr --listmonitors
}

# Whether the client area "x y w h" lies wholly on the monitor "WxH+X+Y".
on_monitor() {
  local x y w h mw mh mx my
  read -r x y w h <<<"$1"
  IFS='x+' read -r mw mh mx my <<<"$2"
  ((x >= mx && y >= my && x + w <= mx + mw && y + h <= my + mh))
}

# Switches the X screen's one output to a mode of "WxH", made for it: the
# whole X screen changes size, as when a resolution is chosen.
set_mode() {
  local w=${1%x*} h=${1#*x}
  xrandr --newmode "z$1" 100 "$w" $((w + 8)) $((w + 16)) $((w + 24)) "$h" $((h + 1)) $((h + 2)) $((h + 3)) \
    >/dev/null 2>&1 || true
  xrandr --addmode screen "z$1" >/dev/null 2>&1 || true
  xrandr --output screen --mode "z$1" || fail "cannot switch the display to $1"
}

# Waits, five seconds at most, for a window's client area to be "x y w h".
wait_geometry() {
  local i
  for i in $(seq 1 50); do
    [[ "$(geometry "$1")" == "$2" ]] && return 0
    sleep 0.1
  done
  return 1
}

# How many grey pixels, of a level from $2 to $3, lie in the screen's
# rectangle "WxH+X+Y": letters drawn smooth, in their grey and the shades
# between it and the ground. From the PNG file $4 instead, where given.
count_grey() {
  if [[ -n "${4:-}" ]]; then convert "$4" -crop "$1" -depth 8 txt:- 2>/dev/null; else
    import -window root -crop "$1" -depth 8 txt:- 2>/dev/null; fi |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk -v low="$2" -v high="$3" '$1 == $2 && $2 == $3 && $1 >= low && $1 <= high { n++ } END { print n + 0 }'
}

# The exercise screen $1 covers the primary "WxH+X+Y" ($2) in the full-screen
# state, refitted to it: "X" (light grey on the dark top bar) and the steps
# counter (dark grey on the bottom bar) where their anchors put them, the
# bars along the edges, and the lesson still on. Takes the screenshot $3.
expect_exercise_screen_covers() {
  local window="$1" w h x y state glyph counter
  IFS='x+' read -r w h x y <<<"$2"
  wait_geometry "$window" "$x $y $w $h" ||
    fail "the exercise screen at $(geometry "$window") does not cover the primary $2"
  state=$(xprop -id "$window" _NET_WM_STATE)
  grep -q _NET_WM_STATE_FULLSCREEN <<<"$state" || fail "the exercise screen left the full-screen state: $state"
  sleep 0.5
  shot "$3"
  # The bars are 14,14,14; "X" is light grey (192), the counter dark grey (51).
  glyph=$(count_grey "47x22+$((x + w - 65))+$((y + 8))" 100 192)
  ((glyph > 20)) || fail "no \"X\" at the right end of the top bar ($glyph light grey pixels)"
  counter=$(count_grey "60x20+$((x + w - 64))+$((y + h - 33))" 24 51)
  ((counter > 10)) || fail "no counter at the right end of the bottom bar ($counter dark grey pixels)"
  expect_pixel $((x + 4)) $((y + h - 3)) "14,14,14" "the bottom bar along the new bottom edge"
  expect_pixel $((x + w - 4)) $((y + 3)) "14,14,14" "the top bar up to the new right edge"
  xwininfo -id "$window" | grep -q IsViewable || fail "the exercise screen closed"
  [[ -z "$(xdotool search --onlyvisible --name '^zorvela$' 2>/dev/null)" ]] || fail "the lesson ended at the change"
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

# Waits, five seconds at most (times E2E_PATIENCE), until a pixel of what
# stands still on the screen is "r,g,b": a window shown is painted a moment
# later, longer on a busy machine.
wait_pixel() {
  local got i
  for i in $(seq 1 $((50 * E2E_PATIENCE))); do
    got=$(pixel "$1" "$2")
    [[ "$got" == "$3" ]] && return 0
    sleep 0.1
  done
  fail "pixel $1,$2 is $got, expected $3 ($4)"
}

# Waits for the program to end, and for nothing it started to stay after it
# (a session bus it had started, say). Returns the program's exit code.
wait_exit() {
  local i left
  for i in $(seq 1 $((100 * E2E_PATIENCE))); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$APP_PID" 2>/dev/null; then
    left=$(marked_processes)
    end_marked_processes
    fail "the program did not exit; still running: $(tr '\n' ';' <<<"$left")"
  fi
  wait "$APP_PID"
  local code=$?
  APP_PID=
  left=$(marked_processes)
  if [[ -n "$left" ]]; then
    end_marked_processes
    fail "processes outlived the program: $(tr '\n' ';' <<<"$left")"
  fi
  return $code
}

# The managed windows a taskbar lists, as decimal ids: not transient, not
# skip-taskbar, typed normal (or untyped).
taskbar_windows() {
  local id props
  for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    props=$(xprop -id "$id" WM_TRANSIENT_FOR _NET_WM_STATE _NET_WM_WINDOW_TYPE)
    grep -q 'WM_TRANSIENT_FOR(WINDOW)' <<<"$props" && continue
    grep -q '_NET_WM_STATE_SKIP_TASKBAR' <<<"$props" && continue
    grep -q '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL\|_NET_WM_WINDOW_TYPE:  not found' <<<"$props" || continue
    echo $((id))
  done
}

# Of two client windows, the one the window manager stacks higher.
topmost_of() {
  local id top=""
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
    [[ $((id)) == "$1" || $((id)) == "$2" ]] && top=$((id))
  done
  echo "$top"
}

# A click in the middle of the title bar of a window's frame.
click_title_bar() {
  local frame g c
  frame=$(frame_of "$1")
  read -r -a g <<<"$(geometry "$frame")"
  read -r -a c <<<"$(geometry "$1")"
  click_at $((g[0] + g[2] / 2)) $(((g[1] + c[1]) / 2))
}

# A D-Bus session of the test's own with the accessibility bus on it, and the
# program told to put itself on that bus. With "autolaunch", the session is
# the one libdbus's autolaunch leaves on the display for the programs after
# the first (dbus-launch --autolaunch), found there by the display alone.
start_accessibility_bus() {
  local out
  if [[ "${1:-}" == autolaunch ]]; then
    out=$(env -u DBUS_SESSION_BUS_ADDRESS dbus-launch --autolaunch "$(dbus-uuidgen --get)" --sh-syntax) ||
      fail "no autolaunched D-Bus session"
    DBUS_SESSION_BUS_ADDRESS=$(sed -n "s/^DBUS_SESSION_BUS_ADDRESS='\(.*\)';\$/\1/p" <<<"$out")
    DBUS_PID=$(sed -n 's/^DBUS_SESSION_BUS_PID=\([0-9]*\);$/\1/p' <<<"$out")
  else
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no D-Bus session"
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
    DBUS_PID=$(sed -n 2p <<<"$out")
  fi
  [[ -n "$DBUS_SESSION_BUS_ADDRESS" && -n "$DBUS_PID" ]] || fail "no D-Bus session: $out"
  export DBUS_SESSION_BUS_ADDRESS
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  export NO_AT_BRIDGE=0
  # The first call starts the bus launcher and the registry.
  local i
  for i in $(seq 1 100); do
    atspi windows >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the accessibility bus did not start"
}

# The process that owns a name on a bus.
bus_owner_pid() {
  dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.GetConnectionUnixProcessID "string:$2" 2>/dev/null | awk '/uint32/{print $2}'
}

stop_accessibility_bus() {
  [[ -n "${DBUS_PID:-}" ]] || return 0
  # The bus launcher and the registry outlive the session that started them;
  # dbus-launch's own watcher ends with the display.
  local a11y launcher registry
  a11y=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
         sed -n 's/.*string "\(.*\)"/\1/p')
  launcher=$(bus_owner_pid "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus)
  [[ -n "$a11y" ]] && registry=$(bus_owner_pid "$a11y" org.a11y.atspi.Registry)
  for pid in "$registry" "$launcher" "$DBUS_PID"; do [[ -z "$pid" ]] || kill "$pid" 2>/dev/null || true; done
  DBUS_PID=
}

# Debian's own Python, where python3-gi installs the bindings.
atspi() { /usr/bin/python3 "$E2E_LIB/atspi.py" "$@"; }

# Presses, through the bus, the push button number $2 (1 the first) of the
# window titled $1.
press_nth_on_bus() {
  local name
  name=$(atspi buttons "$1" | awk -F'|' -v n="$2" 'NR == n {print $2}')
  [[ -n "$name" ]] || return 1
  atspi press "$1" "$name"
}

# Waits, ten seconds at most, until no window on the bus reads "role|title"
# as the extended expression $1 matches. A press is queued: on a busy
# machine a box may still be up for a while after it.
wait_gone_on_bus() {
  local i
  for i in $(seq 1 50); do
    atspi windows | grep -qE "$1" || return 0
    sleep 0.2
  done
  return 1
}

# The photosensitivity warning taken through the bus, by its button's action.
take_flash_warning_on_bus() {
  atspi wait-window "$FLASH_WARNING" 20 || fail "no photosensitivity warning on the bus"
  atspi press "$FLASH_WARNING" "Понятно, начать занятие" || fail "cannot take the warning through the bus"
}

# weston with its headless backend and the pixman renderer on a socket of the
# test's own; --debug lets weston-screenshooter read the output. E2E_SCREEN
# is its size in logical pixels, at the scale $1 (1 unless given).
start_weston() {
  wayland_runtime
  local w=${E2E_SCREEN%x*} h=${E2E_SCREEN#*x}
  weston --backend=headless-backend.so --use-pixman --width="$w" --height="$h" --scale="${1:-1}" \
    --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug >"$E2E_SHOTS/weston.log" 2>&1 &
  WESTON_PID=$!
  wait_weston
}

# A runtime folder of the test's own, and the name of weston's socket in it.
wayland_runtime() {
  export XDG_RUNTIME_DIR
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zorvela-wayland.XXXXXX")
  chmod 700 "$XDG_RUNTIME_DIR"
  export WAYLAND_DISPLAY="wayland-zorvela"
}

# Waits for weston, WESTON_PID, to take connections.
wait_weston() {
  local i
  for i in $(seq 1 100); do
    [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && return 0
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$E2E_SHOTS/weston.log" >&2
  fail "weston did not start"
}

# weston with its RDP backend, whose one output takes the size each RDP
# client asks for as it connects: a display that changes while the program
# runs. Its TLS key is made for the run; it listens on a free port of the
# loopback only, WESTON_RDP_PORT. Needs a display for the clients ($DISPLAY,
# kept as RDP_CLIENT_DISPLAY), larger than any size they ask for, as
# xfreerdp asks for no more than its screen. weston calls the size it starts
# with no current mode, and draws the output only for a client: the first
# set_rdp_output, to another size, makes it one.
start_weston_rdp() {
  wayland_runtime
  RDP_CLIENT_DISPLAY="$DISPLAY"
  openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout "$XDG_RUNTIME_DIR/rdp-key.pem" \
    -out "$XDG_RUNTIME_DIR/rdp-cert.pem" >/dev/null 2>&1 || fail "cannot make the RDP backend's TLS key"
  WESTON_RDP_PORT=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  local w=${E2E_SCREEN%x*} h=${E2E_SCREEN#*x}
  weston --backend=rdp-backend.so --width="$w" --height="$h" --address=127.0.0.1 --port="$WESTON_RDP_PORT" \
    --rdp-tls-cert="$XDG_RUNTIME_DIR/rdp-cert.pem" --rdp-tls-key="$XDG_RUNTIME_DIR/rdp-key.pem" \
    --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug >"$E2E_SHOTS/weston.log" 2>&1 &
  WESTON_PID=$!
  wait_weston
}

# Starts the program $1 on weston as on a Linux phone: Wayland alone, and a
# touch screen from Qt's own TUIO plugin, on a free UDP port of the
# loopback, as weston's headless and RDP backends have no touch device.
start_program_with_touch() {
  unset DISPLAY
  export QT_QPA_PLATFORM=wayland
  local port
  port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(type=socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  export QT_QPA_GENERIC_PLUGINS="tuiotouch:udp=$port"
  start_program "$1"
}

# Presses the launcher's button $1 through the bus and waits for the page
# it opens, a dialog titled as the launcher is (the bus names the newest
# window of a title first).
open_page_on_bus() {
  atspi press "Зорвела" "$1" || fail "the press of $1 failed"
  local i
  for i in $(seq 1 50); do
    atspi windows | grep -qx 'dialog|Зорвела' && return 0
    sleep 0.2
  done
  fail "no page after $1: $(atspi windows | tr '\n' ' ')"
}

# The size of weston's output as WxH, as its screenshot has it.
wayland_output_size() {
  wayland_shot "output-size" && identify -format '%wx%h' "$E2E_SHOTS/output-size.png" 2>/dev/null
}

# Changes weston's RDP output to "WxH": a new RDP client of that size
# connects (the one before it leaves), and the output takes its size.
set_rdp_output() {
  [[ -z "${RDP_CLIENT_PID:-}" ]] || stop_started "$RDP_CLIENT_PID"
  local clients
  clients=$(grep -c 'xf_peer_activate:' "$E2E_SHOTS/weston.log")
  env "$E2E_RUN_MARK" DISPLAY="$RDP_CLIENT_DISPLAY" xfreerdp /v:"127.0.0.1:$WESTON_RDP_PORT" /size:"$1" \
    /cert:ignore /u:zorvela /p:zorvela -grab-keyboard >>"$E2E_SHOTS/xfreerdp.log" 2>&1 &
  RDP_CLIENT_PID=$!
  local i
  # A screenshot asked for while no client is there never comes, and
  # holds up those after it: the client is waited for first.
  for i in $(seq 1 $((100 * E2E_PATIENCE))); do
    (($(grep -c 'xf_peer_activate:' "$E2E_SHOTS/weston.log") > clients)) && break
    kill -0 "$RDP_CLIENT_PID" 2>/dev/null || break
    sleep 0.1
  done
  for i in $(seq 1 $((100 * E2E_PATIENCE))); do
    [[ "$(wayland_output_size)" == "$1" ]] && return 0
    kill -0 "$RDP_CLIENT_PID" 2>/dev/null || break
    sleep 0.1
  done
  tail -n 20 "$E2E_SHOTS/xfreerdp.log" >&2
  fail "weston's output did not change to $1 (it is $(wayland_output_size))"
}

stop_weston() {
  stop_started "${APP_PID:-}" "${RDP_CLIENT_PID:-}" "${WESTON_PID:-}"
  APP_PID= RDP_CLIENT_PID= WESTON_PID=
  [[ -n "${XDG_RUNTIME_DIR:-}" && "$XDG_RUNTIME_DIR" == */zorvela-wayland.* ]] && rm -rf "$XDG_RUNTIME_DIR"
}

# The output of weston as a PNG file named $1 in the screenshot folder.
wayland_shot() {
  local dir
  dir=$(mktemp -d)
  (cd "$dir" && weston-screenshooter >/dev/null 2>&1)
  local png
  png=$(ls "$dir"/*.png 2>/dev/null | head -n 1)
  [[ -n "$png" ]] || { rm -rf "$dir"; return 1; }
  mv "$png" "$E2E_SHOTS/$1.png"
  rm -rf "$dir"
}

# The colour of a pixel of a PNG as "r,g,b".
png_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
