#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The running window as a screen reader on Linux reads it: through AT-SPI.

Starts the built program on a private Xvfb display with a private session
bus (the bus launcher and the registry come up on it by D-Bus activation)
and a private home, on a settings file of known values, and reads its
accessible tree with pyatspi: every control of the panel in the form's
order with its role and its name in the user's language (ORVANEPROG_EXPECTED_LANGUAGE,
the names taken from that language's .ts file), the value of each slider, up-down,
entry, list and box, the menu bar's names; a drum slot chosen through its
action, the drum's values; then Tab, sent through the registry, walks the
focus through the panel's tab stops in the form's order.

Usage: atspi_tree_test.py PROGRAM TRANSLATIONS_DIR
Exit 77 (with the reason) when AT-SPI cannot run here."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

SKIP = 77
BOUND = 20.0  # seconds any one wait may take before it counts as failed


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIP)


def wait_for(condition, what, bound=BOUND):
    """Polls condition until it gives a true value, or fails naming what."""
    end = time.monotonic() + bound
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("gave up waiting for " + what)
        time.sleep(0.05)


# The settings file the program opens: 150 little-endian int32 values, in the
# file's order. The port is none, so nothing waits on a MIDI system; the
# reverb is a delay, so its feedback shows too.
HEAD = {"port": -1, "test note": 60, "test channel": 5, "test patch": 12,
        "reverb type": 6, "reverb level": 100, "reverb time": 90, "reverb feedback": 20,
        "chorus type": 2, "chorus level": 70, "chorus depth": 30, "chorus rate": 40,
        "chorus delay": 50, "chorus feedback": 10}
CHANNELS_OFF = {3, 10}


def settings_file(path):
    drums = [36, 64, 64, 100, 40, 0] * 20
    channels = [0 if c in CHANNELS_OFF else 1 for c in range(1, 17)]
    values = list(HEAD.values()) + drums + channels
    assert len(values) == 150
    with open(path, "wb") as f:
        f.write(struct.pack("<150i", *values))


class Translations:
    """The program's texts in one language, read from its .ts file."""

    def __init__(self, ts_dir, language):
        self.table = {}
        self.language = language
        self.missing = set()
        if language == "en":
            return
        root = ET.parse(os.path.join(ts_dir, "orvaneprog_%s.ts" % language)).getroot()
        for context in root.iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                translation = message.find("translation")
                if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
                    continue
                if translation.text:
                    self.table[(name, message.findtext("source"))] = translation.text

    def tr(self, context, source):
        if self.language == "en":
            return source
        text = self.table.get(("orv::" + context, source))
        if text is None:
            self.missing.add(source)
            return source
        return text


def expected_panel(t):
    """The panel's controls in the form's order: (role, name, tab stop,
    value). A value is a number for a slider or an up-down, None for one
    whose display or entry is blank, a text for an entry or a display, the
    shown entry for a list, a bool for a button that stays in. An up-down
    has a fifth field: its arrows' names."""
    v = lambda s: t.tr("COrvaneProgView", s)
    value_of = lambda name: t.tr("COrvaneProgView", "%1 value").replace("%1", v(name))
    # A list is named by its value on Linux and labelled by its caption.
    items = [("combo box", v("MIDI port"), True, None, v("MIDI Port Orvane is connected to:")),
             ("combo box", v("Reverb type"), True, v("Delay"), v("Reverb Type"))]

    def columns(names):
        for key, name in names:
            value = HEAD[key]
            items.append(("text", value_of(name), False, str(value)))
            items.append(("slider", v(name), True, value))

    columns([("reverb level", "Reverb level"), ("reverb time", "Reverb time"),
             ("reverb feedback", "Reverb feedback")])
    items.append(("combo box", v("Chorus type"), True, "Chorus 3", v("Chorus Type")))
    columns([("chorus level", "Chorus level"), ("chorus depth", "Chorus depth"), ("chorus rate", "Chorus rate"),
             ("chorus delay", "Chorus delay"), ("chorus feedback", "Chorus feedback")])
    # Its caption, and so its name, ends in the note's name.
    items.append(("push button", v("Test Note") + " (", True, None))

    def entry(name, value):
        items.append(("text", v(name), True, value))
        # The up-down, a spin button of the entry's number with a pair of
        # arrows of its own, named after the entry.
        arrows = [t.tr("CUpDown", s).replace("%1", v(name)) for s in ("%1 up", "%1 down")]
        items.append(("spin button", t.tr("CUpDown", "%1 up-down").replace("%1", v(name)), False,
                      int(value) if value else None, arrows))

    entry("Test note number", str(HEAD["test note"]))
    entry("Test channel", str(HEAD["test channel"]))
    entry("Test patch", str(HEAD["test patch"]))
    items.append(("push button", v("All Channels Effects Max"), True, None))
    items.append(("push button", v("All Channels Effects Off"), True, None))
    for s in range(1, 21):
        items.append(("radio button", v("Drum slot %1").replace("%1", str(s)), True, False))
    entry("Drum note", "")  # no slot chosen yet: the drum's values are blank
    items.append(("push button", v("Test This Drum"), True, None))
    items.append(("text", v("Drum pan value"), False, ""))
    items.append(("slider", v("Drum pan"), True, None))
    for name in ("Drum pitch", "Drum level", "Drum reverb", "Drum chorus"):
        items.append(("text", value_of(name), False, ""))
        items.append(("slider", v(name), True, None))
    for c in range(1, 17):
        items.append(("check box", v("Channel %1 on").replace("%1", str(c)), True, c not in CHANNELS_OFF))
    return items


# The recent list's first entry: the file opened, its folder cut short.
RECENT = "1 \u2026known.orv"


def menu_name_matches(name, expected):
    if expected == RECENT:
        return name.startswith("1 ") and name.endswith("known.orv")
    return name == expected


def expected_menus(t):
    """The menu bar's menus and the items of each, separators left out, as
    AT-SPI names them: the texts without their '&'."""
    m = lambda s: t.tr("CMainFrame", s).replace("&", "")
    # A shortcut shows beside its item, not in the item's name.
    shortcutless = lambda s: m(s).split("\t")[0]
    return [(m("&File"), [shortcutless("&Open...\tCtrl+O"), shortcutless("&Save\tCtrl+S"), m("Save &As..."), m("&Import Setup..."),
                          m("&Export Setup..."), RECENT, m("E&xit")]),
            (m("&View"), [m("&Status Bar")]),
            (m("&Device"), [t.tr("CInputPortMenu", "&Input Port").replace("&", ""),
                            t.tr("CDeviceIdMenu", "&Device ID").replace("&", ""),
                            t.tr("CTypeSelectMenu", "&Type Select").replace("&", ""), m("&Find Device..."),
                            m("&Get Setup from Device"), m("&Verify Setup"), m("F&ollow Input")]),
            (m("&Help"), [m("&About Orvane Programmer...")])]


def start_xvfb():
    """A display of its own; Xvfb writes the number it took once it listens."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        xvfb.kill()
        raise AssertionError("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def children(node):
    return [c for c in node if c is not None]


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, ok, what):
        if not ok:
            self.failures.append(what)
            print("FAIL: " + what)


def check_number(checks, where, control, value, pyatspi):
    """A slider's or an up-down's value: the number shown, or, where none
    shows, none: the value is indeterminate and no number is claimed."""
    if "Value" not in pyatspi.listInterfaces(control):
        checks.expect(False, where + ": no value")
        return
    v = control.queryValue()
    blank = control.getState().contains(pyatspi.STATE_INDETERMINATE)
    checks.expect(blank == (value is None), "%s: indeterminate %s, %s expected" % (where, blank, value is None))
    # AT-SPI carries a value as a number only: for none it carries 0, which
    # the indeterminate state tells a reader to disregard.
    if value is not None:
        checks.expect(v.minimumValue <= v.currentValue <= v.maximumValue,
                      "%s: value %s outside %s..%s" % (where, v.currentValue, v.minimumValue, v.maximumValue))
        checks.expect(v.currentValue == value, "%s: value %s, %s expected" % (where, v.currentValue, value))


def check_panel(checks, panel, expected, pyatspi):
    # Labels and dividers are no controls; everything else is, in the form's order.
    controls = [c for c in children(panel) if c.getRoleName() not in ("label", "frame")]
    checks.expect(len(controls) == len(expected),
                  "%d controls in the panel, %d expected" % (len(controls), len(expected)))
    # Whatever the form holds: a control's role says what it is, and it has a name.
    for control in controls:
        checks.expect(control.getRoleName() not in ("filler", "unknown", "invalid", "panel"),
                      "%r: a control with the role %r" % (control.name, control.getRoleName()))
        checks.expect(bool(control.name), "a %s without a name" % control.getRoleName())
    for control, row in zip(controls, expected):
        role, name, _, value = row[:4]
        where = "%s %r" % (role, name)
        checks.expect(control.getRoleName() == role, "%s: role %r" % (where, control.getRoleName()))
        interfaces = pyatspi.listInterfaces(control)
        if role == "combo box":
            labels = [r.getTarget(i).name for r in control.getRelationSet()
                      if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
            checks.expect(labels == [row[4]], "%s: labelled by %r" % (where, labels))
            checks.expect(control.name == (value or name), "%s: named %r" % (where, control.name))
        elif name.endswith(" ("):
            checks.expect(control.name.startswith(name), "%s: named %r" % (where, control.name))
        else:
            checks.expect(control.name == name, "%s: named %r" % (where, control.name))
        if role in ("slider", "spin button"):
            check_number(checks, where, control, value, pyatspi)
        if role == "spin button":
            arrows = [(a.getRoleName(), a.name) for a in children(control)]
            checks.expect(arrows == [("push button", a) for a in row[4]], "%s: arrows %r" % (where, arrows))
        elif role == "text":
            if "Text" not in interfaces:
                checks.expect(False, where + ": no text")
                continue
            text = control.queryText().getText(0, -1)
            checks.expect(text == value, "%s: text %r, %r expected" % (where, text, value))
        elif isinstance(value, bool):
            checked = control.getState().contains(pyatspi.STATE_CHECKED)
            checks.expect(checked == value, "%s: checked %s, %s expected" % (where, checked, value))
    return controls


def check_chosen_slot(checks, controls, expected, pyatspi):
    """Slot 1 chosen through its action: it is the one checked, and every
    slider and up-down, the drum's now too, gives the number its display or
    entry shows."""
    roles = [row[0] for row in expected]
    slot = controls[roles.index("radio button")]
    action = slot.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        checks.expect(False, "%r: no Press action among %r" % (slot.name, names))
        return
    action.doAction(names.index("Press"))
    drum_note = controls[roles.index("radio button") + 20]
    wait_for(lambda: drum_note.queryText().getText(0, -1) == "36", "slot 1's note in %r" % drum_note.name)
    checked = [c.name for c, role in zip(controls, roles)
               if role == "radio button" and c.getState().contains(pyatspi.STATE_CHECKED)]
    checks.expect(checked == [slot.name], "checked slots %r" % checked)
    for i, role in enumerate(roles):
        if role not in ("slider", "spin button"):
            continue
        # Each display stands just before its slider, each entry before its up-down.
        control, display = controls[i], controls[i - 1]
        shown = display.queryText().getText(0, -1)
        check_number(checks, "%s %r" % (role, control.name), control,
                     int(shown) if shown.lstrip("-").isdigit() else None, pyatspi)
        checks.expect(bool(shown), "%r: its display shows no number" % control.name)


def check_menus(checks, menu_bar, expected):
    menus = [(m.name, [i.name for i in children(children(m)[0]) if i.getRoleName() != "separator"])
             for m in children(menu_bar)]
    same = len(menus) == len(expected) and all(
        m == e and len(items) == len(e_items) and all(map(menu_name_matches, items, e_items))
        for (m, items), (e, e_items) in zip(menus, expected))
    checks.expect(same, "menus %r, %r expected" % (menus, expected))

    def every_item(node):
        for item in children(node):
            if item.getRoleName() == "menu item":
                checks.expect(bool(item.name), "a menu item without a name under %r" % node.name)
            every_item(item)

    every_item(menu_bar)


def check_focus_order(checks, panel, stops, pyatspi):
    focused = lambda c: c.getState().contains(pyatspi.STATE_FOCUSED)
    holder = lambda: next((c for c in stops if focused(c)), None)
    # With no window manager a click makes the window active; on a heading,
    # which takes no focus, so the window's own first focus stands.
    heading = next(c for c in children(panel) if c.getRoleName() == "label")
    box = heading.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(box.x + box.width // 2, box.y + box.height // 2, "b1c")
    first = wait_for(holder, "a control of the panel with the focus")
    start = stops.index(first)
    expected = [c.name for c in stops[start:] + stops[:start]]
    visited = [first.name]
    for _ in range(len(stops)):
        before = visited[-1]
        pyatspi.Registry.generateKeyboardEvent(0xFF09, None, pyatspi.KEY_SYM)  # XK_Tab
        try:
            now = wait_for(lambda: (lambda c: c if c is not None and c.name != before else None)(holder()),
                           "the focus to leave %r" % before)
        except AssertionError as e:
            checks.expect(False, str(e))
            break
        visited.append(now.name)
    checks.expect(visited == expected + [first.name],
                  "Tab visits %r, the form's order is %r" % (visited, expected + [first.name]))


def run(program, ts_dir, pyatspi):
    language = os.environ.get("ORVANEPROG_EXPECTED_LANGUAGE", "en")
    t = Translations(ts_dir, language)
    expected = expected_panel(t)
    menus = expected_menus(t)
    checks = Checks()
    app = None
    home = tempfile.mkdtemp(prefix="orvtest-atspi-")
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        try:
            desktop.childCount
        except Exception as e:  # the registry is a service of the bus, not ours
            skip("the AT-SPI registry does not answer: %s" % e)
        runtime = os.path.join(home, "run")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
                   XDG_STATE_HOME=home + "/.local/state", XDG_CACHE_HOME=home + "/.cache", XDG_RUNTIME_DIR=runtime,
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        settings = os.path.join(home, "known.orv")
        settings_file(settings)
        log = open(os.path.join(home, "program.log"), "wb")
        app = subprocess.Popen([program, settings], env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)

        def window():
            if app.poll() is not None:
                raise AssertionError("the program ended with %d" % app.returncode)
            for a in children(desktop):
                if a.name != "OrvaneProg":
                    continue
                for frame in children(a):
                    if frame.getRoleName() == "frame" and frame.name.endswith("known.orv"):
                        return frame
            return None

        frame = wait_for(window, "the window on the settings file in the accessible tree")
        menu_bar = next(c for c in children(frame) if c.getRoleName() == "menu bar")
        panel = wait_for(lambda: next((c for c in children(frame) if c.getRoleName() == "filler" and c.childCount >= len(expected)),
                                      None), "the panel")
        print("the window in %s: %r, %d controls expected" % (language, frame.name, len(expected)))
        controls = check_panel(checks, panel, expected, pyatspi)
        check_menus(checks, menu_bar, menus)
        if len(controls) == len(expected):
            check_chosen_slot(checks, controls, expected, pyatspi)
        if language != "en":
            checks.expect(not t.missing, "no %s translation of %r" % (language, sorted(t.missing)))
        if len(controls) == len(expected):
            check_focus_order(checks, panel, [c for c, row in zip(controls, expected) if row[2]], pyatspi)
        # An end signal closes the window as Exit does: nothing was changed,
        # so nothing is asked, and the program ends well (under the
        # sanitizers: with no report).
        app.terminate()
        try:
            checks.expect(app.wait(BOUND) == 0, "the program ended with %d on an end signal" % app.returncode)
        except subprocess.TimeoutExpired:
            checks.expect(False, "the program did not end on an end signal")
    finally:
        if app is not None:
            if app.poll() is None:
                app.kill()
                app.wait()
            if checks.failures:
                with open(os.path.join(home, "program.log"), "rb") as f:
                    sys.stdout.write(f.read().decode(errors="replace"))
        shutil.rmtree(home, ignore_errors=True)
    if checks.failures:
        print("%d failed" % len(checks.failures))
        return 1
    print("every control named, valued and reached by Tab in the form's order")
    return 0


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, ts_dir = sys.argv[1], sys.argv[2]
    if not os.environ.get("ORVTEST_PRIVATE_BUS"):
        # The display first, so that the services the bus starts (the bus
        # launcher, the registry, which synthesizes keys) know it.
        runner = shutil.which("dbus-run-session")
        if not runner:
            skip("dbus-run-session is not installed (package dbus-daemon)")
        if not shutil.which("Xvfb"):
            skip("Xvfb is not installed (package xvfb)")
        xvfb, display = start_xvfb()
        try:
            env = dict(os.environ, DISPLAY=display, ORVTEST_PRIVATE_BUS="1")
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            env.pop("AT_SPI_BUS_ADDRESS", None)
            return subprocess.run([runner, "--", sys.executable] + sys.argv, env=env).returncode
        finally:
            xvfb.terminate()
            xvfb.wait()
    if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
        skip("the AT-SPI bus launcher is not installed (package at-spi2-core)")
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        import pyatspi
    except (ImportError, ValueError) as e:
        skip("pyatspi cannot be loaded (package python3-pyatspi): %s" % e)
    return run(program, ts_dir, pyatspi)


if __name__ == "__main__":
    sys.exit(main())
