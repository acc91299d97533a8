#!/usr/bin/python3
# A whole exercise done by keys, heard as a screen reader hears it: the
# program runs under an X server with its accessibility bridge on, this test
# reads its tree and its events through AT-SPI (the same bus and library
# Orca uses), presses keys through the X server, and checks at each step what
# arrived. Run by atspi_exercise.sh, which starts the X server, the D-Bus
# session and the AT-SPI bus.
#   atspi_exercise.py PROGRAM [TRANSCRIPT]
# TRANSCRIPT: where the announcements heard are written, one a line.

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Events on a loaded two-core machine can take their time: every wait is for
# an event or a state, with this much patience.
PATIENCE = 30.0

EVENT_TYPES = [
    "object:property-change:accessible-name",
    "object:property-change:accessible-value",
    "object:state-changed:focused",
    "object:state-changed:showing",
    "object:state-changed:checked",
    "object:selection-changed",
    "object:text-changed",
    "object:children-changed",
    "window:activate",
    "window:create",
    "window:deactivate",
    "window:destroy",
]


class Failure(Exception):
    pass


def describe(acc):
    try:
        return "%s %r" % (acc.get_role_name(), acc.get_name())
    except GLib.Error:
        return "<gone>"


class Heard:
    """Every event from the program, in order, with its source's role and
    name as they were when it arrived."""

    def __init__(self, pid):
        self.pid = pid
        self.events = []
        self.listener = Atspi.EventListener.new(self._on_event)
        for t in EVENT_TYPES:
            self.listener.register(t)

    def _on_event(self, event):
        src = event.source
        try:
            if src.get_process_id() != self.pid:
                return
            role = src.get_role_name()
            name = src.get_name()
        except GLib.Error:
            return
        # Where a name change carries the new name, that is what the screen
        # reader got. Qt's bridge sends the object instead: the name is then
        # read when the event is handled, and a quick run of changes may all
        # read as the last one.
        if event.type.endswith("accessible-name") and isinstance(event.any_data, str):
            name = event.any_data
        self.events.append((event.type, role, name, event.detail1, src))

    def pump(self, seconds=0.05):
        end = time.monotonic() + seconds
        ctx = GLib.MainContext.default()
        while time.monotonic() < end:
            while ctx.pending():
                ctx.iteration(False)
            time.sleep(0.01)

    def wait(self, what, test, since=0):
        """Waits for an event from index since on that test accepts; returns
        its index."""
        end = time.monotonic() + PATIENCE
        while True:
            for i in range(since, len(self.events)):
                if test(self.events[i]):
                    return i
            if time.monotonic() > end:
                raise Failure("never heard %s; heard:\n  %s" % (what, "\n  ".join(
                    "%s on %s %r" % (e[0], e[1], e[2]) for e in self.events[since:])))
            self.pump()

    def mark(self):
        self.pump(0.01)
        return len(self.events)


def find(root, test, depth=0):
    if depth > 12:
        return None
    try:
        if test(root):
            return root
        count = root.get_child_count()
    except GLib.Error:
        return None
    for i in range(count):
        child = root.get_child_at_index(i)
        if child is not None:
            found = find(child, test, depth + 1)
            if found is not None:
                return found
    return None


def named(pattern, role=None):
    rx = re.compile(pattern)

    def test(acc):
        return rx.fullmatch(acc.get_name() or "") is not None and (
            role is None or acc.get_role_name() == role)
    return test


def key(*names):
    for n in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", n], check=True)


# ---- Notes as the staves name them ("G4 sharp") ----
LETTER_SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(note):
    m = re.fullmatch(r"([A-G])(\d)( sharp| flat)?", note)
    if not m:
        raise Failure("not a note: %r" % note)
    acc = {" sharp": 1, " flat": -1, None: 0}[m.group(3)]
    return 12 * (int(m.group(2)) + 1) + LETTER_SEMITONES[m.group(1)] + acc


def staff_note(name):
    m = re.fullmatch(r"Note \d+: (?:not written yet \(guide (.+)\)|(.+))", name)
    if not m:
        raise Failure("a staff named %r" % name)
    return m.group(1) or m.group(2)


SIZES = ["minor second", "major second", "minor third", "major third", "perfect fourth",
         "tritone", "perfect fifth", "minor sixth", "major sixth", "minor seventh",
         "major seventh", "octave"]


def semitones(words):
    m = re.fullmatch(r"(up|down) an? (.+)", words)
    if not m:
        raise Failure("not an interval: %r" % words)
    size = SIZES.index(m.group(2)) + 1
    return size if m.group(1) == "up" else -size


def main():
    program = sys.argv[1]
    transcript_path = sys.argv[2] if len(sys.argv) > 2 else None
    # No sound server, wherever the test runs: what the program says then
    # is part of the exercise.
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               PULSE_SERVER="unix:" + os.path.join(os.environ.get("XDG_RUNTIME_DIR", "/tmp"), "no-sound-server"))
    log = open(os.environ.get("ZARN_ATSPI_LOG", os.devnull), "w")
    proc = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
    heard = Heard(proc.pid)
    transcript = []
    try:
        run(proc, heard, transcript)
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
        if transcript_path:
            with open(transcript_path, "w") as f:
                f.write("\n".join(transcript) + "\n")


LETTERS = "CDEFGAB"


def diatonic(note):
    """Staff position of a note name, counted in letters from C0."""
    m = re.fullmatch(r"([A-G])(\d)( sharp| flat)?", note)
    return int(m.group(2)) * 7 + LETTERS.index(m.group(1))


def letter_name(position):
    """The note name of a staff position counted as diatonic() counts."""
    return "%s%d" % (LETTERS[position % 7], position // 7)


def spelled(midi):
    """The natural, or the natural below with a sharp."""
    octave, pc = divmod(midi, 12)
    octave -= 1
    for letter, semis in sorted(LETTER_SEMITONES.items(), key=lambda x: -x[1]):
        if semis <= pc:
            return "%s%d%s" % (letter, octave, "" if semis == pc else " sharp")


class Exercise:
    def __init__(self, proc, heard, transcript):
        self.proc = proc
        self.heard = heard
        self.transcript = transcript
        self.app = None
        self.frame = None
        self.seen = 0  # events already written to the transcript
        self.focus = None

    # What a screen reader was told since the last look: focus moves,
    # name changes of the focused control, and announcements.
    def note_heard(self):
        self.heard.pump(0.01)
        for etype, role, name, detail, src in self.heard.events[self.seen:]:
            if etype == "object:state-changed:focused" and detail == 1:
                self.focus = src
                self.transcript.append("focus: %s %r" % (role, name))
            elif etype == "object:property-change:accessible-name" and role == "notification":
                self.transcript.append("announced: %s" % name)
            elif etype == "object:property-change:accessible-name" and src == self.focus:
                self.transcript.append("name: %s %r" % (role, name))
            elif etype == "object:selection-changed" and role == "combo box":
                self.transcript.append("choice: %s %r = %s" % (role, name, popup_value(src)))
        self.seen = len(self.heard.events)

    def step(self, keyname, what, test):
        """Presses a key and waits for the event test accepts."""
        since = self.heard.mark()
        self.transcript.append("key: %s" % keyname)
        key(keyname)
        i = self.heard.wait(what, test, since)
        self.note_heard()
        return self.heard.events[i]

    def announced(self, keyname, pattern):
        """Presses a key; returns the announcement matching pattern that it
        brought."""
        rx = re.compile(pattern)
        e = self.step(keyname, "an announcement like %r" % pattern,
                      lambda e: e[1] == "notification" and e[0].endswith("accessible-name")
                      and rx.fullmatch(e[2]) is not None)
        # The notification shows again for each sentence: screen readers
        # speak a notification that shows.
        self.heard.wait("the notification shown", lambda f: f[1] == "notification"
                        and f[0] == "object:state-changed:showing" and f[3] == 1,
                        self.heard.events.index(e))
        return e[2]

    def staff_key(self, staff, keyname, expected):
        """Presses a key on a staff: its name changes, and then reads
        expected."""
        self.step(keyname, "the staff's name changed",
                  lambda e: e[4] == staff and e[0].endswith("accessible-name"))
        end = time.monotonic() + PATIENCE
        while True:
            staff.clear_cache()
            if staff.get_name() == expected:
                return
            if time.monotonic() > end:
                raise Failure("the staff says %r, not %r" % (staff.get_name(), expected))
            self.heard.pump(0.05)

    def focused(self):
        for etype, role, name, detail, src in reversed(self.heard.events):
            if etype == "object:state-changed:focused" and detail == 1:
                return src
        return None

    def tab_to(self, test, what):
        for _ in range(80):
            f = self.focused()
            if f is not None and test(f):
                return f
            self.step("Tab", "a focus move", lambda e: e[0] == "object:state-changed:focused" and e[3] == 1)
        raise Failure("Tab never reached %s" % what)

    def control(self, pattern, role):
        c = find(self.frame, named(pattern, role))
        if c is None:
            raise Failure("no %s named like %r in the tree" % (role, pattern))
        return c


def popup_value(combo):
    """The chosen item of a popup as a screen reader finds it: the selected
    item of the popup's list."""
    try:
        lst = combo.get_child_at_index(0)
        for i in range(lst.get_child_count()):
            item = lst.get_child_at_index(i)
            if item.get_state_set().contains(Atspi.StateType.SELECTED):
                return item.get_name()
    except (GLib.Error, AttributeError):
        pass
    return None


def inside(box, outer):
    return (box.x >= outer.x and box.y >= outer.y and box.x + box.width <= outer.x + outer.width
            and box.y + box.height <= outer.y + outer.height)


def showing_outside(root, outer, depth=0):
    """Showing controls of the tree that lie outside outer."""
    found = []
    try:
        count = root.get_child_count()
    except GLib.Error:
        return found
    for i in range(count):
        c = root.get_child_at_index(i)
        if c is None or not c.get_state_set().contains(Atspi.StateType.SHOWING):
            continue
        if c.get_role_name() in ("menu bar", "menu", "menu item"):
            continue
        box = c.get_extents(Atspi.CoordType.SCREEN)
        if box.width > 0 and box.height > 0 and not inside(box, outer):
            found.append("%s at %d,%d %dx%d" % (describe(c), box.x, box.y, box.width, box.height))
        if depth < 3:
            found += showing_outside(c, outer, depth + 1)
    return found


def alert_open(app):
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        try:
            if w is not None and w.get_role_name() == "alert" and w.get_state_set().contains(Atspi.StateType.SHOWING):
                return True
        except GLib.Error:
            pass
    return False


def focus_window(title):
    """Gives the window of that title the keyboard, as a window manager
    would (the X server runs none)."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % re.escape(title), "windowfocus", "--sync"],
                   check=True, stdout=subprocess.DEVNULL, timeout=PATIENCE)


def run(proc, heard, transcript):
    x = Exercise(proc, heard, transcript)
    end = time.monotonic() + PATIENCE
    while x.frame is None:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            a = desktop.get_child_at_index(i)
            try:
                if a is not None and a.get_process_id() == proc.pid:
                    x.app = a
            except GLib.Error:
                pass
        if x.app is not None:
            x.frame = find(x.app, named("ZARN", "frame"), 10)
        if x.frame is None:
            if time.monotonic() > end or proc.poll() is not None:
                raise Failure("the main window never showed on the AT-SPI bus")
            heard.pump(0.2)
    focus_window("ZARN")
    heard.wait("the focus in the window", lambda e: e[0] == "object:state-changed:focused" and e[3] == 1)
    x.seen = len(heard.events)

    # Practice mode. A row of two intervals: the slider says its setting.
    slider = x.tab_to(lambda f: f.get_name().startswith("Number of intervals"), "the intervals slider")
    for n in (3, 2):
        x.step("Left", "the slider saying %d" % n,
               lambda e: e[0].endswith("accessible-name") and e[2] == "Number of intervals: %d" % n)
    if slider.get_current_value() != 2:
        raise Failure("the slider's value is %r" % slider.get_current_value())
    x.announced("n", r"New row of 2 intervals")

    # The cheat read-out is out of the tree until Cheat is on.
    if find(x.frame, named(r"Intervals played: .*")) is not None:
        raise Failure("the hidden cheat read-out is in the tree")
    x.tab_to(lambda f: f.get_name() == "Cheat", "Cheat")
    # Return presses the focused control (the space bar plays the row).
    x.step("Return", "Cheat on", lambda e: e[0] == "object:state-changed:checked" and e[2] == "Cheat" and e[3] == 1)
    end = time.monotonic() + PATIENCE
    while find(x.frame, named(r"Intervals played: .+", "label")) is None:
        if time.monotonic() > end:
            raise Failure("the cheat read-out never came into the tree")
        heard.pump(0.1)
    cheat = find(x.frame, named(r"Intervals played: .+", "label")).get_name()
    played = cheat[len("Intervals played: "):].split(", ")
    if len(played) != 2:
        raise Failure("the read-out says %r" % cheat)
    first = staff_note(x.control(r"Note 1: .*", "spin button").get_name())
    transcript.append("read: %s; first note %s" % (cheat, first))

    # Each interval from its popup's keys, each note from its staff's keys.
    midi = pitch(first)
    for i, words in enumerate(played, start=1):
        popup = x.tab_to(lambda f: f.get_name() == "Interval %d" % i, "Interval %d" % i)
        x.step("Home", "the choice", lambda e: e[0] == "object:selection-changed" or e[1] == "notification")
        target = 12 - semitones(words)  # items run from "+P8" down to "-P8"
        for _ in range(target):
            x.step("Down", "the choice", lambda e: e[0] == "object:selection-changed" and e[4] == popup)
        heard.wait("the mark", lambda e: e[1] == "notification" and e[0].endswith("accessible-name")
                   and e[2].startswith("Interval %d right" % i))
        x.note_heard()
        if popup.get_name() != "Interval %d" % i or popup_value(popup) != words:
            raise Failure("popup %d reads %r = %r, not %r" % (i, popup.get_name(), popup_value(popup), words))
        midi += semitones(words)
        note = spelled(midi)
        staff = x.tab_to(lambda f: f.get_name().startswith("Note %d:" % (i + 1)), "Note %d" % (i + 1))
        natural = note.replace(" sharp", "")
        label = "Note %d: " % (i + 1)
        # '=' writes the guide's natural, Up and Down move it a letter, '#'
        # sharpens it; after each key the staff's name must say just that.
        staff.clear_cache()
        written = staff_note(staff.get_name()).replace(" sharp", "").replace(" flat", "")
        x.staff_key(staff, "equal", label + written)
        steps = diatonic(natural) - diatonic(written)
        for n in range(1, abs(steps) + 1):
            x.staff_key(staff, "Up" if steps > 0 else "Down",
                        label + letter_name(diatonic(written) + (n if steps > 0 else -n)))
        if note != natural:
            x.staff_key(staff, "numbersign", label + note)
        heard.wait("the note's mark", lambda e: e[1] == "notification" and e[0].endswith("accessible-name")
                   and e[2].startswith("Note %d right" % (i + 1)))
        x.note_heard()
        if staff.get_name() != "Note %d: %s" % (i + 1, note):
            raise Failure("the staff says %r, not %r" % (staff.get_name(), note))

    # Playback: its start and end are announced. There is no sound server
    # here, so the first note also brings the no-sound message, once in the
    # run: a screen reader meets it as an alert, and Return closes it.
    since = heard.mark()
    x.announced("space", r"Playing the row")
    e = heard.events[heard.wait("the no-sound alert", lambda e: e[1] == "alert" and e[0] in (
        "window:activate", "window:create", "object:state-changed:showing"), since)]
    nosound = e[4]
    message = nosound.get_description()
    transcript.append("alert: %r, described %r" % (nosound.get_name(), message))
    if "sound server" not in message:
        raise Failure("the no-sound alert is described %r" % message)
    focus_window(nosound.get_name())
    transcript.append("key: Return")
    key("Return")
    end = time.monotonic() + PATIENCE
    while alert_open(x.app):
        if time.monotonic() > end:
            raise Failure("Return did not close the no-sound alert")
        heard.pump(0.1)
    heard.wait("the end of the row", lambda e: e[1] == "notification" and e[2] == "The row has ended", since)
    focus_window("ZARN")
    x.note_heard()

    # The alert: with no interval chosen, "n" opens it, and a screen reader
    # meets an alert described by its message.
    x.tab_to(lambda f: f.get_name() == "All intervals", "the interval choice")
    x.step("Down", "No intervals", lambda e: e[0] == "object:state-changed:checked" and e[2] == "No intervals"
           and e[3] == 1)
    e = x.step("n", "the alert", lambda e: e[1] == "alert" and e[0] in (
        "window:activate", "window:create", "object:state-changed:showing"))
    alert = e[4]
    message = alert.get_description()
    transcript.append("alert: %r, described %r" % (alert.get_name(), message))
    if message != "At least one interval must be selected!":
        raise Failure("the alert is described %r" % message)
    # A window manager would give the new window the keyboard; there is none.
    focus_window(alert.get_name())
    transcript.append("key: Return")
    key("Return")
    end = time.monotonic() + PATIENCE
    while alert_open(x.app):
        if time.monotonic() > end:
            raise Failure("Return did not close the alert")
        heard.pump(0.1)
    since = heard.mark()
    focus_window("ZARN")
    heard.wait("the focus back on the interval choice", lambda e: e[0] == "object:state-changed:focused"
               and e[3] == 1 and e[2] == "No intervals", since)
    x.note_heard()
    x.step("Up", "All intervals", lambda e: e[0] == "object:state-changed:checked" and e[2] == "All intervals"
           and e[3] == 1)

    # Test mode: the window ends above the keyboard and the tree with it;
    # answers are not marked; Check says the score the read-out shows.
    x.tab_to(lambda f: f.get_name() == "Practice mode", "the mode")
    x.step("Down", "Test mode", lambda e: e[0] == "object:state-changed:checked" and e[2] == "Test mode"
           and e[3] == 1)
    end = time.monotonic() + PATIENCE
    while True:
        outside = showing_outside(x.frame, x.frame.get_extents(Atspi.CoordType.SCREEN))
        if not outside and find(x.frame, named(r"Intervals played: .*")) is None:
            break
        if time.monotonic() > end:
            raise Failure("in Test mode the tree holds what the window does not show: %s" % outside)
        heard.pump(0.2)
    x.announced("n", r"New row of 2 intervals")
    since = heard.mark()
    x.tab_to(lambda f: f.get_name() == "Interval 1", "Interval 1")
    x.step("Down", "the choice", lambda e: e[0] == "object:selection-changed")
    x.tab_to(lambda f: f.get_name() == "Check", "Check")
    said = x.announced("Return", r"Score \d+%.*")
    marks = [e[2] for e in heard.events[since:] if e[1] == "notification" and re.match(r"(Interval|Note) ", e[2])]
    if marks:
        raise Failure("Test mode announced marks: %s" % marks)
    score = x.control(r"Score: .*", "label").get_name()
    if not said.startswith(score[len("Score: "):].join(["Score ", ""])):
        raise Failure("announced %r while the read-out says %r" % (said, score))
    print("\n".join(transcript))

if __name__ == "__main__":
    try:
        main()
    except Failure as f:
        print("FAIL:", f)
        sys.exit(1)
