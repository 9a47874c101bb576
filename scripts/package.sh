#!/usr/bin/env bash
# Builds the Debian package in build/ and checks it: lintian must report no
# error, and the package must hold exactly the program's files.
# Usage: scripts/package.sh [BUILD_DIR]   (default build; configured if new)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja
cmake --build "$build" --target orvaneprog
(cd "$build" && cpack -G DEB)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/orvaneprog_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package.sh: $deb was not built" >&2; exit 1; }

lintian --fail-on error --info "$deb"

expected=(
  ./usr/bin/orvaneprog
  ./usr/share/applications/org.orvaneprog.OrvaneProg.desktop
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

listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$listed" != "$wanted" ]; then
  echo "package.sh: the package's files differ from the expected ones:" >&2
  diff <(echo "$wanted") <(echo "$listed") >&2 || true
  exit 1
fi
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "package.sh: no computed dependencies" >&2; exit 1; }
echo "$deb"
