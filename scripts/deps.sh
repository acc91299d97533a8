#!/usr/bin/env bash
# Installs the Debian packages the quiz needs to build and run ("run"), or to
# build and run its tests headless ("test"). Only what is missing is installed.
set -euo pipefail
what=${1:-run}
pkgs=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev
      libgl-dev libfluidsynth-dev libpulse-dev librtmidi-dev libjack-jackd2-dev fonts-dejavu-core)
case "$what" in
  run)  pkgs+=(fluid-soundfont-gm) ;;
  # The sound tests play through both servers a Debian desktop may run:
  # PulseAudio, and PipeWire with WirePlumber and its PulseAudio service.
  test) pkgs+=(timgm6mb-soundfont xvfb xauth xdotool x11-utils dpkg-dev debhelper lintian
              desktop-file-utils appstream pulseaudio pulseaudio-utils
              pipewire pipewire-pulse wireplumber dbus-daemon weston qt6-wayland
              jackd2 \
              at-spi2-core dbus-bin python3-gi gir1.2-atspi-2.0) ;;
  # jackd2: a JACK server with its dummy driver for the MIDI keyboard test;
  # at-spi2-core and the AT-SPI client library for Python: the screen-reader
  # test reads the program through the accessibility bus.
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing ${missing[*]} and what they need (apt shows the sizes and its progress)."
SUDO=; [ "$(id -u)" -ne 0 ] && SUDO=sudo
# Another apt or dpkg at work holds the lock: wait for it (up to 15 min)
# instead of failing.
lock=(-o DPkg::Lock::Timeout=900)
$SUDO apt-get "${lock[@]}" update
# jackd2 asks whether to allow real-time priority; the test server needs none.
echo "jackd2 jackd/tweak_rt_limits boolean false" | $SUDO debconf-set-selections
DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${lock[@]}" install -y --no-install-recommends "${missing[@]}"
