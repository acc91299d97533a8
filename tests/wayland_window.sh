#!/usr/bin/env bash
# The program on Wayland, natively: under a headless Weston it shows its main
# window as a top-level window of its own application id, the id that names
# its desktop entry (docks and task bars match the two by it).
#   wayland_window.sh PROGRAM APP_ID
# Exits 77 (skipped) where Weston or Qt's Wayland plugin is not installed.
set -u
program=${1:?program}; app_id=${2:?application id}
if ! command -v weston >/dev/null || ! command -v weston-debug >/dev/null; then
  echo "SKIP: weston is not installed (scripts/deps.sh test installs it)"; exit 77
fi
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
  echo "SKIP: Qt's Wayland plugin is not installed (qt6-wayland)"; exit 77
fi

run=$(mktemp -d); chmod 700 "$run"
export XDG_RUNTIME_DIR=$run
socket=zarn-test-$$
weston_pid=; zarn_pid=
cleanup() {
  [ -n "$zarn_pid" ] && kill "$zarn_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null; rm -rf "$run"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- weston log"; tail -n 20 "$run/weston.log"
  echo "--- program log"; tail -n 20 "$run/zarn.log"
  echo "--- scene graph"; cat "$run/scene" 2>/dev/null
  exit 1
}

# --debug lets weston-debug read the compositor's scene graph.
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
  --socket="$socket" --idle-time=0 --no-config --debug >"$run/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$run/$socket" ] && break; sleep 0.1; done
[ -S "$run/$socket" ] || fail "weston did not start"

# No sound server here: the quiz runs silently, as it does anywhere without one.
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland PULSE_SERVER=unix:$run/no-sound-server \
  "$program" >"$run/zarn.log" 2>&1 &
zarn_pid=$!

# The splash shows for up to 4 s before the main window.
pattern="role xdg_toplevel, PID $zarn_pid, .*top-level window 'ZARN' of $app_id,"
for _ in $(seq 60); do
  sleep 0.5
  kill -0 "$zarn_pid" 2>/dev/null || fail "the program ended before its main window showed"
  WAYLAND_DISPLAY=$socket timeout 5 weston-debug scene-graph >"$run/scene" 2>&1
  if grep -q -- "$pattern" "$run/scene"; then
    echo "PASS: main window 'ZARN' shown on Wayland with app id $app_id"
    kill "$zarn_pid"; wait "$zarn_pid"; status=$?; zarn_pid=
    [ "$status" = 0 ] || fail "the program ended with status $status on SIGTERM"
    exit 0
  fi
done
fail "no top-level window 'ZARN' of $app_id after 30 s"
