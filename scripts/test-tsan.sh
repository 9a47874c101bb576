#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the device library and the test of its lock-free queue with
# ThreadSanitizer in its own folder (build-tsan) and runs that test: the
# queue between the window thread and the JACK process callback must have
# no data race. Any report fails the run. Expects the packages of
# install-deps.sh to be there.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-tsan
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DORVANEPROG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target orv_spsc_ring_tests
TSAN_OPTIONS="halt_on_error=1:exitcode=66" "$build/tests/device/orv_spsc_ring_tests"
