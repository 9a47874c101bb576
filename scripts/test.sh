#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is needed, configures, builds and runs the whole test suite;
# builds and checks the package, runs the registration tests again with it
# installed, then the suite under the sanitizers, and last the ALSA cases in
# a guest kernel, plain and with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
bash scripts/package.sh build
bash scripts/reprotest.sh
bash scripts/test-installed.sh build
bash scripts/test-sanitize.sh
bash scripts/test-tsan.sh
bash scripts/test-alsa.sh build
bash scripts/test-alsa.sh build-asan
