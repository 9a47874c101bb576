#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built package, runs the tests that touch the desktop
# registration again with it in place, checks that the installed program
# loads no window library for its commands and opens its window from the
# package's module, that it writes nothing per user where the package
# serves it, and removes the package again. A package that was installed before is left as it is (the
# tests then run with it). Needs root (or sudo).
# Usage: scripts/test-installed.sh [BUILD_DIR]   (after scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
fail() { echo "test-installed.sh: $*" >&2; exit 1; }
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/orvaneprog_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "$deb is not there; run scripts/package.sh first"

home=$(mktemp -d)
ours=""
cleanup() {
  rm -rf "$home"
  if [ -n "$ours" ]; then $SUDO apt-get remove -y --purge orvaneprog >/dev/null; fi
}
trap cleanup EXIT
if dpkg-query -W -f='${Status}' orvaneprog 2>/dev/null | grep -q "install ok installed"; then
  echo "test-installed.sh: orvaneprog is installed already; testing with it and leaving it in place" >&2
else
  ours=1
  # Only what the program needs: Recommends would bring a sound server.
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "$(realpath "$deb")" >/dev/null
fi
[ -x /usr/bin/orvaneprog ] || fail "/usr/bin/orvaneprog is not installed"
module=$(dpkg -L orvaneprog | grep '/orvaneprog-window\.so$' || true)
if [ -z "$module" ] || [ ! -f "$module" ]; then fail "the window module is not installed"; fi
midi=$(dpkg -L orvaneprog | grep '/orvaneprog-midi\.so$' || true)
if [ -z "$midi" ] || [ ! -f "$midi" ]; then fail "the MIDI module is not installed"; fi
# The commands run in a process of Qt Core alone, and the MIDI libraries
# from their module when they reach for MIDI.
loaded=$(ldd /usr/bin/orvaneprog)
grep -q 'libQt6Core' <<<"$loaded" || fail "/usr/bin/orvaneprog does not link Qt Core"
if grep -E 'libQt6(Gui|Widgets|Network)' <<<"$loaded"; then fail "/usr/bin/orvaneprog loads a window library"; fi
if grep -E 'lib(jack|asound|rtmidi)' <<<"$loaded"; then fail "/usr/bin/orvaneprog loads a MIDI library"; fi

ctest --test-dir "$build" --output-on-failure -j 4 \
  -R '^(ShellTest|ProcessTest|RegistrationTest|InstalledTest|OpenRequestTest|ConsoleCommandsTest)\.|^app_frame_tests$'

# The installed program, started as a user would start it, in a fresh home
# with the system's data folders: the package serves it, so nothing of the
# desktop registration is written, not even the default application.
orv=$home/setup.orv
# One signed 32-bit little-endian value.
le() { printf '%b' "$(printf '\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"; }
{ le 0; le 48; le 1; le 0; for _ in $(seq 130); do le -1; done; for _ in $(seq 16); do le 1; done; } > "$orv"
[ "$(stat -c %s "$orv")" = 600 ] || fail "the test file is not 600 bytes"
mkdir -p "$home/run" && chmod 700 "$home/run"
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_DIRS=/usr/local/share:/usr/share \
    QT_QPA_PLATFORM=offscreen ORVANEPROG_MIDI_API=jack JACK_NO_START_SERVER=1 timeout 60 orvaneprog "$@"
}
# The window, as the desktop entry starts it: up once it answers open
# requests, with the package's module loaded; a SIGTERM ends it cleanly.
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_DIRS=/usr/local/share:/usr/share \
  QT_QPA_PLATFORM=offscreen ORVANEPROG_MIDI_API=jack JACK_NO_START_SERVER=1 orvaneprog "$orv" &
window=$!
socket=$home/run/orvaneprog-$(id -un)
for _ in $(seq 300); do
  [ -S "$socket" ] && break
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
[ -S "$socket" ] || fail "the installed window did not come up"
grep -q " $module\$" "/proc/$window/maps" || fail "the window runs without $module"
grep -q 'libQt6Widgets' "/proc/$window/maps" || fail "the window runs without Qt Widgets"
kill -TERM "$window"
code=0; wait "$window" || code=$?
[ "$code" = 0 ] || fail "the installed window ended with $code after SIGTERM"
rm -f "$home/.config/OrvaneProg/OrvaneProg.conf"
run -p "$orv" || fail "orvaneprog -p did not end cleanly"
[ -f "$home/.config/OrvaneProg/OrvaneProg.conf" ] || fail "the program wrote no profile"
[ ! -e "$home/.config/mimeapps.list" ] || fail "a per-user mimeapps.list was written: $(cat "$home/.config/mimeapps.list")"
written=$(find "$home/.local" -type f 2>/dev/null || true)
[ -z "$written" ] || fail "per-user files were written: $written"
# The desktop opens the file with the package's entry all the same.
default=$(env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_DIRS=/usr/local/share:/usr/share \
  xdg-mime query default application/x-orvaneprog-document)
[ "$default" = org.orvaneprog.OrvaneProg.desktop ] || fail "the default application is '$default'"
run /Unregister /Embedding || fail "orvaneprog /Unregister /Embedding did not end cleanly"
left=$(find "$home" -mindepth 1 -not -path "$home/run*" -not -path "$home/setup.orv" -type f)
[ -z "$left" ] || fail "/Unregister left: $left"
echo "test-installed.sh: the tests pass with the package installed; it writes nothing per user"
