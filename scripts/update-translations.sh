#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings translations/*.ts up to date with the texts in src/: new texts are
# added unfinished, vanished ones marked obsolete. Run after changing a text.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$LUPDATE" -locations none -no-obsolete src -ts translations/orvaneprog_{de,es,fr,ja}.ts
