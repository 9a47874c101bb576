#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG icons from the two SVG drawings (librsvg2-bin's
# rsvg-convert). Run after changing an SVG; the PNGs are committed, so a
# build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../src/resources"
for svg in icons/org.orvaneprog.OrvaneProg.svg icons/application-x-orvaneprog-document.svg; do
  name=$(basename "$svg" .svg)
  for size in 16 32 48 64 128 256; do
    mkdir -p "icons/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" -o "icons/${size}x${size}/$name.png" "$svg"
  done
done
# The window icon and the per-user registration's copies.
cp icons/128x128/org.orvaneprog.OrvaneProg.png orvaneprog.png
cp icons/128x128/application-x-orvaneprog-document.png orvaneprog-document.png
