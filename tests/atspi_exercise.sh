#!/usr/bin/env bash
# Runs atspi_exercise.py as a screen reader would meet the program: a D-Bus
# session of its own with the AT-SPI bus (at-spi-bus-launcher, which starts
# the registry) under a private X server.
#   atspi_exercise.sh PROGRAM [TRANSCRIPT]
# Exits 77 (skipped) where at-spi2-core or pyatspi's library is missing.
set -u
program=${1:?program}; transcript=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
launcher=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher 2>/dev/null | head -n1)
if [ -z "$launcher" ]; then
  echo "SKIP: at-spi2-core is not installed (scripts/deps.sh test installs it)"; exit 77
fi
if ! /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null; then
  echo "SKIP: the AT-SPI client library is not installed (gir1.2-atspi-2.0, python3-gi)"; exit 77
fi

if [ -z "${ZARN_ATSPI_INNER:-}" ]; then
  # A private X server, then a D-Bus session inside it. Displays are
  # shared with whatever else runs tests on the machine: the server counts
  # as started only once it answers, else another display is tried. It must
  # not reset when its last client leaves (the check's own xdpyinfo, the
  # bus launcher): the program, connecting then, was refused.
  outer=$(mktemp -d)
  xvfb_pid=
  for _ in 1 2 3 4 5; do
    n=$((400 + RANDOM % 500))
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${ZARN_ATSPI_SCREEN:-1280x1024}x24" -nolisten tcp -noreset >"$outer/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      xdpyinfo -display ":$n" >/dev/null 2>&1 && break 2
      kill -0 $xvfb_pid 2>/dev/null || break
      sleep 0.1
    done
    kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; xvfb_pid=
  done
  if [ -z "$xvfb_pid" ]; then
    echo "FAIL: Xvfb did not start"; cat "$outer/xvfb.log"; rm -rf "$outer"; exit 1
  fi
  export DISPLAY=:$n
  export ZARN_ATSPI_INNER=1
  dbus-run-session -- "$0" "$@"
  status=$?
  kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -rf "$outer"
  exit $status
fi

run=$(mktemp -d); chmod 700 "$run"
export XDG_RUNTIME_DIR=$run
export NO_AT_BRIDGE=0
bus_pid=
cleanup() {
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  wait 2>/dev/null; rm -rf "$run"
}
trap cleanup EXIT
# The accessibility bus, told that assistive technology is on: it starts
# the registry that the program and the test meet on.
"$launcher" --launch-immediately --a11y=1 >"$run/bus.log" 2>&1 &
bus_pid=$!
for _ in $(seq 100); do
  # Asked without starting a second one through D-Bus activation.
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
  sleep 0.1
done
export ZARN_ATSPI_LOG=$run/program.log
/usr/bin/python3 "$here/atspi_exercise.py" "$program" ${transcript:+"$transcript"}
status=$?
if [ $status -ne 0 ]; then
  echo "--- program log"; tail -n 30 "$run/program.log"
  echo "--- bus log"; tail -n 10 "$run/bus.log"
fi
exit $status
