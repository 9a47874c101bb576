#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in its own folder (build-asan) and runs it. Any sanitizer report fails the
# run. Expects the packages of install-deps.sh to be there.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-asan
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DORVANEPROG_BUILD_BENCH=OFF
cmake --build "$build"

# The suppressions name leaks inside system libraries, and nothing of ours.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The runs against asynchronous JACK servers are left to the plain build: a
# server that does not wait for its clients drops the events of a client
# that the sanitizers have made late, which says nothing about our memory.
# The cases that run a JACK server run one at a time after the rest: made
# slow by the sanitizers and beside a whole parallel suite, a client misses
# its cycle and the server reports an xrun, which a flush rightly counts as
# a possible loss, and that says nothing about our memory either.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -E '_async$|jack'
ctest --test-dir "$build" --output-on-failure -j 1 -R 'jack' -E '_async$'
