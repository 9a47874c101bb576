#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package twice with reprotest, the second time with what
# it can vary on this machine: environment, build path, ASLR, number of CPUs,
# time (faketime), home, locales, PATH, time zone and umask. Both packages
# must be the same byte for byte. Left out, and said so: user_group (needs
# extra users and sudo), fileordering (needs disorderfs, a FUSE mount),
# domain_host (needs namespaces a CI machine may refuse) and kernel.
# The package step runs under umask 0022, as scripts/package.sh runs it: the
# deb archive's own members take their modes from the umask of the process
# that writes them, the build and the packaged tree do not.
# Expects the packages of install-deps.sh to be there.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v reprotest >/dev/null || { echo "reprotest.sh: reprotest is not installed" >&2; exit 1; }

src=$(mktemp -d)
trap 'rm -rf "$src"' EXIT
# The committed sources and what is new beside them, without build trees.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files --cached --others --exclude-standard -z | xargs -0 cp --parents -t "$src"
else
  tar --exclude='./build*' -cf - . | tar -xf - -C "$src"
fi

skipped="user_group, fileordering, domain_host, kernel"
echo "reprotest.sh: varying everything but $skipped" >&2
cd "$src"
reprotest --variations="+all,-user_group,-fileordering,-domain_host,-kernel" --min-cpus 1 \
  -c 'cmake -S . -B rpb -G Ninja -DORVANEPROG_BUILD_TESTS=OFF -DORVANEPROG_BUILD_BENCH=OFF >/dev/null &&
      cmake --build rpb --target orvaneprog >/dev/null &&
      (cd rpb && umask 0022 && cpack -G DEB >/dev/null) && cp rpb/orvaneprog_*.deb .' \
  . 'orvaneprog_*.deb'
echo "reprotest.sh: the package is the same under every variation tried" >&2
