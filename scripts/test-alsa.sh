#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the ALSA test cases (CTest label "alsa") in a real kernel: Debian's
# linux-image-amd64 booted under qemu-system-x86_64 with TCG (no /dev/kvm
# needed), this machine's root shared read-only over 9p as the guest's
# root, the build folder shared writable at its own path, the sequencer's
# modules loaded inside (snd-seq-dummy, snd-virmidi). The binaries are the
# ones just built here; CTest's output and its exit status come back in
# BUILD/alsa-guest/. A failure inside, a guest that does not end in time or
# one that never ran the tests fails this script.
#
#   scripts/test-alsa.sh [BUILD [COMMAND...]]     (default: build)
#
# With a COMMAND, that runs inside (in BUILD) instead of the tests: a look
# at the sequencer from inside, e.g. scripts/test-alsa.sh build aconnect -l.
#
# ORVTEST_ALSA_TIMEOUT bounds the guest in seconds (default 900).
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE=$(pwd)
BUILD=$(cd "${1:-build}" && pwd)
OUT="$BUILD/alsa-guest"
LIMIT="${ORVTEST_ALSA_TIMEOUT:-900}"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(qemu-system-x86 linux-image-amd64 busybox-static kmod cpio alsa-utils)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The newest kernel whose modules are installed.
KERNEL=""
for image in $(ls -v /boot/vmlinuz-* 2>/dev/null); do
  version=${image#/boot/vmlinuz-}
  [ -f "/lib/modules/$version/modules.dep" ] && KERNEL=$version
done
if [ -z "$KERNEL" ]; then
  echo "test-alsa: no kernel with its modules in /boot and /lib/modules" >&2
  exit 1
fi
MODULES="/lib/modules/$KERNEL"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
rm -rf "$OUT"
mkdir -p "$OUT"
if [ "$#" -gt 1 ]; then
  shift
  printf '%q ' "$@" >"$OUT/command"
fi

# The initramfs: busybox, the modules that reach the 9p share (each after
# what it depends on, as modules.dep lists them), and the init below.
ROOT="$WORK/initramfs"
mkdir -p "$ROOT"/{bin,dev,proc,sys,newroot,modules}
cp "$(command -v busybox)" "$ROOT/bin/busybox"
ln -s busybox "$ROOT/bin/sh"
order=()
add_module() {
  local path="$1" dep
  for dep in $(grep "^$path:" "$MODULES/modules.dep" | cut -d: -f2-); do add_module "$dep"; done
  for dep in "${order[@]}"; do [ "$dep" = "$path" ] && return 0; done
  order+=("$path")
}
for m in kernel/drivers/virtio/virtio_pci.ko kernel/net/9p/9pnet_virtio.ko kernel/fs/9p/9p.ko; do
  grep -q "^$m:" "$MODULES/modules.dep" && add_module "$m"
done
: >"$ROOT/modules/order"
for m in "${order[@]}"; do
  cp "$MODULES/$m" "$ROOT/modules/"
  basename "$m" >>"$ROOT/modules/order"
done

cat >"$ROOT/init" <<EOF
#!/bin/sh
/bin/busybox mkdir -p /usr/bin /sbin /usr/sbin
/bin/busybox --install -s
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
for m in \$(cat /modules/order); do insmod /modules/\$m; done
opts=trans=virtio,version=9p2000.L,msize=262144
# The sources and the build folder are mounted last, over the guest's own
# /tmp and /run, so that a checkout in the host's /tmp is seen too.
if mount -t 9p -o ro,\$opts hostroot /newroot &&
   mount -t tmpfs tmpfs /newroot/tmp && mount -t tmpfs tmpfs /newroot/run &&
   mkdir -p '/newroot$SOURCE' && mount -t 9p -o ro,\$opts source '/newroot$SOURCE' &&
   mkdir -p '/newroot$BUILD' && mount -t 9p -o \$opts results '/newroot$BUILD'; then
  mount -t devtmpfs devtmpfs /newroot/dev
  mount -t proc proc /newroot/proc
  mount -t sysfs sysfs /newroot/sys
  chroot /newroot /bin/bash '$SOURCE/scripts/test-alsa-guest.sh' '$BUILD'
else
  echo "test-alsa: the host's files cannot be mounted"
fi
sync
poweroff -f
EOF
chmod +x "$ROOT/init"
(cd "$ROOT" && find . | cpio -o -H newc --quiet) | gzip -1 >"$WORK/initramfs.gz"

echo "test-alsa: booting $KERNEL under TCG (at most ${LIMIT}s)"
start=$(date +%s)
set +e
timeout --kill-after=10 "$LIMIT" qemu-system-x86_64 \
  -accel tcg,thread=multi -smp "$(( $(nproc) < 4 ? $(nproc) : 4 ))" -m 1536 \
  -nographic -no-reboot -monitor none -serial stdio -net none -vga none \
  -kernel "/boot/vmlinuz-$KERNEL" -initrd "$WORK/initramfs.gz" \
  -append "console=ttyS0 quiet panic=-1 rdinit=/init" \
  -fsdev local,id=hostroot,path=/,security_model=none,readonly=on,multidevs=remap \
  -device virtio-9p-pci,fsdev=hostroot,mount_tag=hostroot \
  -fsdev "local,id=source,path=$SOURCE,security_model=none,readonly=on,multidevs=remap" \
  -device virtio-9p-pci,fsdev=source,mount_tag=source \
  -fsdev "local,id=results,path=$BUILD,security_model=none,multidevs=remap" \
  -device virtio-9p-pci,fsdev=results,mount_tag=results \
  </dev/null >"$OUT/console.log" 2>&1
qemu=$?
set -e
took=$(( $(date +%s) - start ))
cat "$OUT/console.log"
echo "test-alsa: the guest ran ${took}s"
if [ "$qemu" -eq 124 ] || [ "$qemu" -eq 137 ]; then
  echo "test-alsa: the guest did not end within ${LIMIT}s" >&2
  exit 1
fi
if [ ! -f "$OUT/status" ]; then
  echo "test-alsa: the guest never ran the tests (qemu exit $qemu)" >&2
  exit 1
fi
status=$(cat "$OUT/status")
if [ "$status" != 0 ]; then
  echo "test-alsa: the ALSA tests failed in the guest (exit $status); see $OUT/ctest.log" >&2
  exit 1
fi
echo "test-alsa: the ALSA tests passed in the guest"
