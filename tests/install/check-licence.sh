#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, build and script file of the checkout names its licence in
# its first lines. Exits 77 (skipped) outside a git checkout.
set -euo pipefail
cd "$1"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git checkout"; exit 77; }
tag="SPDX-License-Identifier: GPL-3.0-or-later"
missing=0
while IFS= read -r f; do
  case "$f" in
    *.cpp|*.h|*.h.in|*.sh|*.py|*.cmake|*.cmake.in|CMakeLists.txt|*/CMakeLists.txt|.ci/run|*.desktop|*.1.in) ;;
    *) continue ;;
  esac
  head -n 3 "$f" | grep -qF "$tag" || { echo "no licence line: $f"; missing=1; }
done < <(git ls-files)
grep -q "GNU GENERAL PUBLIC LICENSE" LICENSE || { echo "LICENSE is not the GPL"; missing=1; }
[ "$missing" = 0 ] && echo "every file names its licence"
exit "$missing"
