# Steps of the Windows end-to-end runs, on top of the Linux ones: the program
# runs under Wine, in the given prefix, on the display start_desktop made.

WINE_RUN="$(realpath "$(dirname "${BASH_SOURCE[0]}")/../wine-run")"

# Starts $2 under Wine in prefix $1; APP_PID is the program itself, so
# wait_exit gives its exit code.
start_under_wine() {
  WINE_PREFIX_DIR="$(realpath -m "$1")"
  WINE_RUN_DISPLAY="$DISPLAY" "$WINE_RUN" "$WINE_PREFIX_DIR" "$2" &
  APP_PID=$!
}

# The processes of the prefix: its wine server and all it runs.
prefix_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    grep -qzx "WINEPREFIX=$WINE_PREFIX_DIR" "$environ" 2>/dev/null || continue
    pid=${environ#/proc/}
    echo "${pid%/environ}"
  done
}

# Ends the program and the prefix's wine server, which would otherwise
# outlive the display its programs drew on and greet the next scenario's
# program with a stale one.
stop_under_wine() {
  [[ -n "${WINE_PREFIX_DIR:-}" ]] || return 0
  stop_started "${APP_PID:-}"
  APP_PID=
  "$WINE_RUN" "$WINE_PREFIX_DIR" --stop
  local i left
  for i in $(seq 1 100); do
    left=$(prefix_processes)
    [[ -z "$left" ]] && break
    sleep 0.1
  done
  if [[ -n "$left" ]]; then
    echo "Wine processes of $WINE_PREFIX_DIR outlived its server: $left" >&2
    kill -KILL $left 2>/dev/null
  fi
  WINE_PREFIX_DIR=
}

# Waits for window $1 to become the active one.
wait_active() {
  local i
  for i in $(seq 1 "${2:-50}"); do
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]] && return 0
    sleep 0.1
  done
  return 1
}

# The window manager's frame around a client window, from the extents it
# sets on the window: "x y w h".
outer_geometry() {
  local x y w h l r t b
  read -r x y w h <<<"$(geometry "$1")"
  read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')"
  [[ -n "$b" ]] || return 1
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

# Why a window did not come, when Wine knows: the program ended, or it
# crashed and Wine's debugger holds it.
crash_note() {
  if ! kill -0 "${APP_PID:-}" 2>/dev/null; then
    echo " (the program has ended)"
  elif xdotool search --onlyvisible --name '^(Program Error|Wine Debugger)$' >/dev/null 2>&1; then
    echo " (the program crashed: Wine's debugger holds it)"
  fi
}

# The line of text OCR reads in the rectangle $2 $3 $4 $5 (x y w h) of
# picture $1: a caption's light letters on a dark ground, cut out, made
# four times as large, inverted and made black and white, as tesseract reads
# them best (the red channel, which red captions share with white ones).
read_text() {
  local cut="$E2E_SHOTS/read-text.png" text
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -channel R -separate +channel \
    -resize 400% -negate -threshold 50% "$cut" || return 1
  text=$(tesseract "$cut" - --psm 7 -l rus+eng 2>"$E2E_SHOTS/tesseract.log") ||
    { cat "$E2E_SHOTS/tesseract.log" >&2; return 1; }
  tr -s ' \t\n\f' ' ' <<<"$text" | sed 's/^ //; s/ $//'
}
