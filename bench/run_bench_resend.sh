#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs the resend benchmark; it starts its own private JACK
# server. Usage: bench/run_bench_resend.sh [BUILD_DIR] [benchmark options]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
shift || true
cmake --build "$BUILD" --target bench_resend
"$BUILD/bench/bench_resend" "$@"
