#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and checks each installed file with
# its ecosystem's own validator. Usage: check-install.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
id=org.orvaneprog.OrvaneProg
doc=application-x-orvaneprog-document

modules=$(sed -n 's/^ORVANEPROG_MODULE_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
module=$modules/orvaneprog-window.so
midi=$modules/orvaneprog-midi.so
expected=(bin/orvaneprog "$module" "$midi" share/applications/$id.desktop share/metainfo/$id.metainfo.xml
          share/mime/packages/orvaneprog.xml share/man/man1/orvaneprog.1
          share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/scalable/mimetypes/$doc.svg)
for language in de es fr ja; do
  expected+=(share/orvaneprog/translations/orvaneprog_$language.qm)
done
for size in 16 32 48 64 128 256; do
  expected+=(share/icons/hicolor/${size}x${size}/apps/$id.png share/icons/hicolor/${size}x${size}/mimetypes/$doc.png)
done
listed=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$listed" = "$wanted" ] || { diff <(echo "$wanted") <(echo "$listed") >&2; fail "installed files differ"; }
[ -x "$prefix/bin/orvaneprog" ] || fail "bin/orvaneprog is not executable"
# The program links no window library and no MIDI system's, not even
# through another library; the window and the MIDI systems are the modules,
# which it finds beside it under the prefix. The window maps before the MIDI
# libraries are loaded: its module links none of them either.
loaded=$(ldd "$prefix/bin/orvaneprog")
grep -q 'libQt6Core' <<<"$loaded" || fail "bin/orvaneprog does not link Qt Core: $loaded"
if grep -E 'libQt6(Gui|Widgets|Network)' <<<"$loaded"; then fail "bin/orvaneprog loads a window library"; fi
if grep -E 'lib(jack|asound|rtmidi)' <<<"$loaded"; then fail "bin/orvaneprog loads a MIDI library"; fi
ldd "$prefix/$module" | grep -q 'libQt6Widgets' ||
  fail "the window module does not link Qt Widgets"
if ldd "$prefix/$module" | grep -E 'lib(jack|asound|rtmidi)'; then fail "the window module links a MIDI library"; fi
ldd "$prefix/$midi" | grep -q 'libjack' || fail "the MIDI module does not link libjack"
if ldd "$prefix/$midi" | grep -E 'libQt6(Gui|Widgets)'; then fail "the MIDI module loads a window library"; fi
home=$prefix/home
mkdir -m 700 "$home"
window() {
  env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen ORVANEPROG_MIDI_API=none \
    timeout 60 "$@"
}
window "$prefix/bin/orvaneprog" /Unregister /Embedding || fail "the installed window did not start and end"
# Without its module the program says so and ends with 2, whatever is asked.
alone=$prefix/alone/bin
mkdir -p "$alone"
cp "$prefix/bin/orvaneprog" "$alone/"
for args in "" "setup.orv" "-p setup.orv"; do
  # shellcheck disable=SC2086
  code=0; said=$(window "$alone/orvaneprog" $args 2>&1 >/dev/null) || code=$?
  [ "$code" = 2 ] || fail "without its module '$args' ended with $code"
  grep -qxF "orvaneprog: the window cannot be opened: neither $prefix/alone/$module nor $alone/orvaneprog-window.so is there" <<<"$said" ||
    fail "without its module '$args' said: $said"
done
"$alone/orvaneprog" --version | grep -qx 'orvaneprog [0-9.]*' || fail "the program alone has no --version"
# Nor can it reach MIDI; it says why, and the commands go on without ports.
said=$(env -i PATH=/usr/bin:/bin HOME="$home" "$alone/orvaneprog" --list-ports 2>&1 >/dev/null) || true
grep -qxF "orvaneprog: no MIDI system can be used: neither $prefix/alone/$midi nor $alone/orvaneprog-midi.so is there" <<<"$said" ||
  fail "without its MIDI module --list-ports said: $said"
# The installed program finds its translations under its prefix.
help=$(LANGUAGE=de "$prefix/bin/orvaneprog" --help)
usage=${help%%$'\n'*}
[ "$usage" = "Aufruf: orvaneprog [Optionen] [DATEI]" ] || fail "installed program not in German: $usage"

desktop=$share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=orvaneprog %f' "$desktop" || fail "Exec line"
grep -qx 'MimeType=application/x-orvaneprog-document;' "$desktop" || fail "MimeType line"
grep -qx "Icon=$id" "$desktop" || fail "Icon line"
grep -qx "StartupWMClass=OrvaneProg" "$desktop" || fail "StartupWMClass line"

metainfo=$share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo release is not $version"
grep -q '<screenshot' "$metainfo" || fail "metainfo has no screenshot"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "metainfo project_license"

mime=$share/mime/packages/orvaneprog.xml
xmllint --noout "$mime" || fail "xmllint $mime"
# The package compiles into a MIME database that maps *.orv to our type.
cp -r "$share/mime" "$prefix/mimedb"
update-mime-database "$prefix/mimedb" >/dev/null 2>&1
grep -qx 'application/x-orvaneprog-document:\*.orv' <(cut -d: -f2,3 "$prefix/mimedb/globs2") || fail "*.orv glob"

man=$share/man/man1/orvaneprog.1
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warnings: $warnings"
warnings=$(groff -man -ww -z "$man" 2>&1)
[ -z "$warnings" ] || fail "groff warnings: $warnings"
grep -q "OrvaneProg $version" "$man" || fail "man page version"
for text in '--help' '--version' '--list-ports' '--send' '--port' '--export' ORVANEPROG_MIDI_API ORVANEPROG_JACK_CLIENT_NAME Unregister \
            'recovery-PID.orv' SIGTERM SIGHUP SIGINT mimeapps.list 'orvaneprog-USER' 'Export Setup...' 'single -' \
            'GNU General Public License'; do
  LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man" 2>/dev/null | grep -q -e "$text" || fail "man page lacks $text"
done

for svg in "$share"/icons/hicolor/scalable/*/*.svg; do
  xmllint --noout "$svg" || fail "xmllint $svg"
done
for size in 16 32 48 64 128 256; do
  for png in "$share"/icons/hicolor/${size}x${size}/*/*.png; do
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
  done
done
echo "installed files valid"
