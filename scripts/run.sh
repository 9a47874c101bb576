#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is needed, builds the program and starts it on this display.
# Headless: QT_QPA_PLATFORM=offscreen bash scripts/run.sh, or under Xvfb with
# xvfb-run -a bash scripts/run.sh. Arguments go to the program (a .orv file).
set -euo pipefail
# A file named here is the caller's, not one in the repository's folder.
args=()
for a in "$@"; do
  if [[ "$a" != -* && "$a" != /* && -e "$a" ]]; then a="$PWD/$a"; fi
  args+=("$a")
done
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build --target orvaneprog
exec build/src/app/orvaneprog "${args[@]}"
