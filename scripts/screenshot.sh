#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program on a private Xvfb display and saves a PNG of its
# main window. Usage: scripts/screenshot.sh PROGRAM OUTPUT.png [ARGS...]
set -euo pipefail
program=$1
output=$2
shift 2

display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

for _ in $(seq 1 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

home=$(mktemp -d)
mkdir -p "$home/run" && chmod 700 "$home/run"
DISPLAY=$display HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
  XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb "$program" "$@" >/dev/null 2>&1 &
app=$!

window=""
for _ in $(seq 1 100); do
  window=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | awk '/"Orvane Programmer - / {print $1; exit}')
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the main window did not appear" >&2; exit 1; }
# The class a dock matches with the desktop entry's StartupWMClass.
DISPLAY=$display xprop -id "$window" WM_CLASS | grep -q ', "OrvaneProg"$' ||
  { echo "the main window's class is not OrvaneProg" >&2; exit 1; }
sleep 0.5
DISPLAY=$display import -window "$window" "$output"
rm -rf "$home"
echo "$output"
