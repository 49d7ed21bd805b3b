# The running program opens no network socket besides its display connection
# and writes no file, whatever the user does with it; and with no session bus
# set, as under xvfb-run, startx or ssh -X, it starts none (libdbus would
# autolaunch one that outlives the program), so nothing of it stays after it.
exe="$1"
trace="$E2E_SHOTS/syscalls.log"
start_desktop
[[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] || fail "a session bus is set: DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"
command -v dbus-launch >/dev/null || fail "no dbus-launch here (Debian's dbus-x11), which would autolaunch a session bus"
# strace follows every child, so it ends only when the last of them has.
env "$E2E_RUN_MARK" strace -f -qq \
  -e trace=socket,connect,bind,openat,open,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate \
  -o "$trace" "$exe" &
APP_PID=$!
launcher=$(wait_window "Зорвела" 200) || fail "no launcher window"

step "use every kind of window: the exercise screen with a lesson, a page, About"
click_client "$launcher" 76 254
sleep 1
start_lesson_5
sleep 2
click_exercise_close_button
sleep 0.5
click_client "$launcher" 68 66
page=$(wait_other_window "Зорвела" "$launcher") || fail "course page 1 did not open"
click_close_box "$page"
sleep 0.5
click_client "$launcher" 704 18
about=$(wait_window "About" 50) || fail "no About window"
click_close_box "$about"
sleep 0.5
click_close_box "$launcher"
wait_exit || fail "exit code $?"
echo "no process outlived the program"

step "what the program asked of the system"
network=$(grep -E '^[0-9]+ +socket\(' "$trace" | grep -v 'socket(AF_UNIX' || true)
[[ -z "$network" ]] && echo "no network socket" || fail "network sockets opened: $network"
# Local sockets: the display, and the C library's name-service cache lookup.
local_peers=$(grep -E '^[0-9]+ +connect\(' "$trace" | grep -o 'sun_path=@\?"[^"]*"' | sort -u)
echo "local sockets: $(echo "$local_peers" | tr '\n' ' ')"
others=$(echo "$local_peers" | grep -v -E '"/tmp/\.X11-unix/X[0-9]+"|"/var/run/nscd/socket"|^$' || true)
[[ -z "$others" ]] || fail "connections beyond the display: $others"
# Writes: none, apart from Qt's own runtime directory and /dev/null.
writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|rename|unlink|truncate\(' "$trace" |
         grep -v -E '"/dev/(null|tty)"|ENOENT' || true)
made=$(grep -E 'mkdir(at)?\(' "$trace" | grep -v -E 'runtime-|EEXIST' || true)
[[ -z "$writes$made" ]] && echo "no file written" || fail "files written: $writes $made"
