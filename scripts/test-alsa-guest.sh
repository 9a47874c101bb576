#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Inside the guest of scripts/test-alsa.sh (the host's files, read-only,
# as root; BUILD writable): loads the sequencer and its test ports, runs
# the ALSA test cases (or BUILD/alsa-guest/command, when the host put one
# there) and leaves their output, gtest's XML and the exit status in
# BUILD/alsa-guest/.
BUILD="$1"
OUT="$BUILD/alsa-guest"
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
export ORVTEST_ALSA_REQUIRED=1 HOME=/tmp/home LANG=C.UTF-8 LANGUAGE=en XDG_RUNTIME_DIR=/tmp/run QT_QPA_PLATFORM=offscreen
# For a build with the sanitizers (build-asan), as scripts/test-sanitize.sh runs it.
SOURCE="$(cd "$(dirname "$0")/.." && pwd)"
export LSAN_OPTIONS="suppressions=$SOURCE/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

status=1
if modprobe snd-seq && modprobe snd-rawmidi && modprobe snd-seq-dummy && modprobe snd-virmidi midi_devs=1; then
  echo "test-alsa: sequencer loaded in $(uname -r)"
  aconnect -l
  if [ -f "$OUT/command" ]; then
    (cd "$BUILD" && bash "$OUT/command") >"$OUT/ctest.log" 2>&1
  else
    GTEST_OUTPUT="xml:$OUT/" ctest --test-dir "$BUILD" -L '^alsa$' --no-tests=error -V --timeout 300 \
      >"$OUT/ctest.log" 2>&1
  fi
  status=$?
  # Inside, every case must run: a skip here is a failure of the guest.
  if [ ! -f "$OUT/command" ] && grep -q '\*\*\*Skipped' "$OUT/ctest.log"; then
    echo "test-alsa: a case was skipped inside the guest"
    status=1
  fi
  cat "$OUT/ctest.log"
else
  echo "test-alsa: the sequencer's modules do not load"
fi
echo "$status" >"$OUT/status"
sync
