#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""orvaneprog --import on files that an independent writer made: Python's
mido (Debian's python3-mido) writes a format 1 and a format 0 file (with
running status, tempo and other meta events, a GS reset, notes and other
devices' system exclusives) and a .syx; mido also reads back the program's
own export of the imported settings.

Usage: import_mido_test.py ORVANEPROG. Exits 77 (skipped) without mido."""

import os
import struct
import subprocess
import sys
import tempfile

try:
    import mido
except ImportError:
    print("skipped: Python's mido is not installed (scripts/install-deps.sh installs python3-mido)")
    sys.exit(77)

PROGRAM = sys.argv[1]
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


def data_set(device, address, data):
    """A GS data set as mido's sysex data (without F0 and F7)."""
    body = list(address) + list(data)
    return [0x41, device, 0x42, 0x12] + body + [(128 - sum(body) % 128) % 128]


def sysex(data, time=0):
    return mido.Message("sysex", data=data, time=time)


def cc(channel, control, value, time=0):
    return mido.Message("control_change", channel=channel, control=control, value=value, time=time)


def run(*args, env):
    return subprocess.run([PROGRAM, *args], capture_output=True, text=True, env=env, timeout=60)


def settings(path):
    with open(path, "rb") as f:
        return struct.unpack("<150i", f.read())


def song_tracks():
    conductor = mido.MidiTrack([
        mido.MetaMessage("track_name", name="Setup", time=0),
        mido.MetaMessage("set_tempo", tempo=500000, time=0),
        mido.MetaMessage("time_signature", numerator=4, denominator=4, time=0),
        mido.MetaMessage("key_signature", key="C", time=0),
    ])
    setup = mido.MidiTrack([
        sysex([0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41]),   # GS reset
        sysex([0x7E, 0x7F, 0x09, 0x01]),                                 # GM system on
        sysex(data_set(0x10, [0x40, 0x01, 0x30], [3])),                  # reverb macro: Hall 1
        sysex(data_set(0x10, [0x40, 0x01, 0x38], [4])),                  # chorus macro: Feedback
        sysex(data_set(0x10, [0x40, 0x01, 0x33], [90])),                 # reverb level
        sysex(data_set(0x10, [0x40, 0x01, 0x34], [70])),                 # reverb time
        sysex(data_set(0x10, [0x40, 0x13, 0x02], [0x10])),               # part 3 off
        cc(0, 80, 5),                                                    # reverb type: Plate
        cc(9, 99, 0x18), cc(9, 98, 38), cc(9, 6, 70),                    # note 38 pitch
        cc(9, 99, 0x1C), cc(9, 98, 42), cc(9, 6, 100),                   # note 42 pan
        mido.Message("program_change", channel=2, program=24),
        sysex([0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00]),               # another maker's reset
        mido.Message("note_on", channel=0, note=60, velocity=100, time=10),
        mido.Message("note_off", channel=0, note=60, velocity=64, time=470),
        mido.Message("pitchwheel", channel=0, pitch=100),
        cc(0, 7, 100),
    ])
    later = mido.MidiTrack([
        cc(0, 81, 1, time=960),                                          # chorus type: Chorus 2
        sysex(data_set(0x11, [0x40, 0x01, 0x3A], [20])),                 # chorus level for device 18
    ])
    return [conductor, setup, later]


def main():
    with tempfile.TemporaryDirectory() as root:
        env = dict(os.environ)
        env.update(HOME=root, XDG_CONFIG_HOME=os.path.join(root, "config"))
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)

        format1 = mido.MidiFile(type=1, ticks_per_beat=480)
        format1.tracks.extend(song_tracks())
        format0 = mido.MidiFile(type=0, ticks_per_beat=480)
        format0.tracks.append(mido.merge_tracks(song_tracks()))
        # The resets and the macros are taken as a module takes them.
        report = ("read 22 messages, took 16, left aside 6 (2 note messages, 1 other "
                  "controller, 1 other channel message, 2 system-exclusive messages for other devices).")
        for name, song in (("format1.mid", format1), ("format0.mid", format0)):
            path = os.path.join(root, name)
            song.save(path)
            out = os.path.join(root, name + ".orv")
            result = run("--import", path, out, env=env)
            check(f"{name} exit", result.returncode, 0)
            check(f"{name} report", result.stdout, f"Imported {path} into {out}: {report}\n")
            if result.returncode != 0:
                failures.append(result.stderr)
                continue
            v = settings(out)
            check(f"{name} port, note, channel, program", v[0:4], (0, 48, 3, 24))
            # Hall 1's feedback stays; the chorus keeps Feedback Chorus's
            # parameters under the type select of Chorus 2.
            check(f"{name} reverb", v[4:8], (5, 90, 70, 0))
            check(f"{name} chorus", v[8:14], (1, 64, 24, 2, 127, 64))
            check(f"{name} slot 1", v[14:20], (38, -1, 70, -1, -1, -1))
            check(f"{name} slot 2", v[20:26], (42, 100, -1, -1, -1, -1))
            check(f"{name} slot 3", v[26:32], (-1,) * 6)
            check(f"{name} channels", v[134:150], tuple(0 if c == 3 else 1 for c in range(1, 17)))

            # The imported settings exported again, read by mido.
            mid = os.path.join(root, name + ".export.mid")
            # The types as the panel's controllers, as the count below has them.
            check(f"{name} export", run("--export", out, mid, "--types", "cc", env=env).returncode, 0)
            back = [m for m in mido.MidiFile(mid) if not m.is_meta]
            # types with their parameters, the program twice, the set effects, two drum values, 16 switches
            check(f"{name} export messages", len(back), 4 + 5 + 2 + 8 + 6 + 16)

        syx = os.path.join(root, "librarian.syx")
        mido.write_syx_file(syx, [
            sysex([0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41]),
            sysex(data_set(0x10, [0x40, 0x01, 0x30], [7])),
            sysex(data_set(0x7F, [0x40, 0x01, 0x3A], [64])),
            sysex(data_set(0x10, [0x40, 0x1F, 0x02], [0x10])),
        ])
        out = os.path.join(root, "librarian.orv")
        result = run("--import", syx, out, env=env)
        check("syx report", result.stdout,
              f"Imported {syx} into {out}: read 4 messages, took 4, left aside 0.\n")
        if result.returncode == 0:
            v = settings(out)
            check("syx program", v[3], -1)
            check("syx reverb type, chorus level", (v[4], v[9]), (7, 64))
            check("syx channel 16", v[149], 0)

        # A damaged file from the same writer: cut inside its second track.
        cut = os.path.join(root, "cut.mid")
        with open(os.path.join(root, "format1.mid"), "rb") as f:
            whole = f.read()
        with open(cut, "wb") as f:
            f.write(whole[:-20])
        kept = os.path.join(root, "kept.orv")
        with open(kept, "wb") as f:
            f.write(b"kept")
        result = run("--import", cut, kept, env=env)
        check("cut exit", result.returncode, 1)
        check("cut message", result.stderr.startswith(f"orvaneprog: {cut} cannot be imported: track 3 is cut short"),
              True)
        with open(kept, "rb") as f:
            check("cut leaves OUT", f.read(), b"kept")

    for failure in failures:
        print("FAIL:", failure)
    print("mido", mido.__version__, "-", "failed" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
