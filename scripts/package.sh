#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in build/ and checks it: lintian, with info and
# pedantic tags, must report nothing; the program and its window module must
# be hardened and have no .comment section; the package must hold exactly the program's files;
# and a second build from scratch, from a copy of the tree with other file
# times in another folder and under another umask, must give the same
# package byte for byte.
# Usage: scripts/package.sh [BUILD_DIR]   (default build; configured if new)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja
fail() { echo "package.sh: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Builds the program and the package in $1; prints the package's path.
make_package() {
  cmake --build "$1" --target orvaneprog orvaneprog-window orvaneprog-midi >&2
  # CPack writes the archive's own members with the modes the umask gives.
  (cd "$1" && umask 0022 && cpack -G DEB >&2)
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt")
  local deb="$1/orvaneprog_${version}_$(dpkg --print-architecture).deb"
  [ -f "$deb" ] || fail "$deb was not built"
  echo "$deb"
}
deb=$(make_package "$build")

# Every tag fails, info and pedantic ones too; the package has no overrides.
lintian -I --pedantic --fail-on error,warning,info,pedantic "$deb"

expected=(
  ./usr/bin/orvaneprog
  "./usr/$(sed -n 's/^ORVANEPROG_MODULE_DIR:INTERNAL=//p' "$build/CMakeCache.txt")/orvaneprog-window.so"
  "./usr/$(sed -n 's/^ORVANEPROG_MODULE_DIR:INTERNAL=//p' "$build/CMakeCache.txt")/orvaneprog-midi.so"
  ./usr/share/applications/org.orvaneprog.OrvaneProg.desktop
  ./usr/share/doc/orvaneprog/README.md.gz
  ./usr/share/doc/orvaneprog/changelog.gz
  ./usr/share/doc/orvaneprog/copyright
  ./usr/share/man/man1/orvaneprog.1.gz
  ./usr/share/metainfo/org.orvaneprog.OrvaneProg.metainfo.xml
  ./usr/share/mime/packages/orvaneprog.xml
)
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  expected+=("./usr/share/icons/hicolor/$size/apps/org.orvaneprog.OrvaneProg.png"
             "./usr/share/icons/hicolor/$size/mimetypes/application-x-orvaneprog-document.png")
done
expected+=(./usr/share/icons/hicolor/scalable/apps/org.orvaneprog.OrvaneProg.svg
           ./usr/share/icons/hicolor/scalable/mimetypes/application-x-orvaneprog-document.svg)
for language in de es fr ja; do
  expected+=("./usr/share/orvaneprog/translations/orvaneprog_$language.qm")
done

listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$listed" != "$wanted" ]; then
  echo "package.sh: the package's files differ from the expected ones:" >&2
  diff <(echo "$wanted") <(echo "$listed") >&2 || true
  exit 1
fi
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no computed dependencies"

# The packaged program: stack protector, fortified functions, read-only
# relocations bound at start, position independent. Control-flow protection
# is left out: Debian 12's start files carry no CET marking, so no program
# linked with them has it.
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/orvaneprog
window=$(find "$work/root/usr/lib" -name orvaneprog-window.so)
midi=$(find "$work/root/usr/lib" -name orvaneprog-midi.so)
for binary in "$program" "$window" "$midi"; do
  hardening-check --nocfprotection --nofortify "$binary" >&2 || fail "$binary is not hardened"
done
# Fortification leaves no trace where the compiler proves every call safe;
# the flags show it is on for every source.
commands=$(grep -E '"command".* -c [^ ]*/src/[^ ]*\.cpp' "$build/compile_commands.json")
[ -n "$commands" ] || fail "no compile commands in $build/compile_commands.json"
unfortified=$( (grep -v -e ' -D_FORTIFY_SOURCE=2 ' <<<"$commands"; grep -v -E ' -O[1-3s] ' <<<"$commands") || true)
[ -z "$unfortified" ] || fail "sources built without -D_FORTIFY_SOURCE=2 or without optimisation: $unfortified"
for binary in "$program" "$window"; do
  if readelf -S -W "$binary" | grep -q ' \.comment '; then fail "$binary has a .comment section"; fi
done

# The same sources built again from scratch: a copy of the tree in another
# folder, every file with another time (as a clone made at another moment
# has), under umask 0002: the same bytes.
src="$work/src"
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files --cached --others --exclude-standard -z | xargs -0 cp --parents --no-preserve=all -t "$src"
else
  tar --exclude='./build*' -cf - . | tar -xf - -C "$src"
fi
find "$src" -exec touch -h -d '2001-02-03 04:05:06' {} +
again="$work/build"
umask 0002
cmake -S "$src" -B "$again" -G Ninja -DCMAKE_BUILD_TYPE="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")" \
  -DORVANEPROG_BUILD_TESTS=OFF -DORVANEPROG_BUILD_BENCH=OFF >&2
second=$(make_package "$again")
if ! cmp "$deb" "$second" >&2; then
  echo "package.sh: a second build gives another package:" >&2
  diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second") >&2 || true
  diff <(dpkg-deb -I "$deb" md5sums) <(dpkg-deb -I "$second" md5sums) >&2 || true
  exit 1
fi
echo "package.sh: two builds give the same package, sha256 $(sha256sum < "$deb" | cut -d' ' -f1)" >&2
echo "$deb"
