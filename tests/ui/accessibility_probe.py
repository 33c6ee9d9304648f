#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What a screen reader sees of the running dialog, through pyatspi (as Orca
# reads it): the tree, names and roles, labels, values and states; the focus
# following Tab (keys typed by xdotool); a decode read back from the Ch field;
# a message box announced; the About box; buttons pressed through their action.
#
#   accessibility_probe.py <the window's X id>
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

window = sys.argv[1]
events = []


def listen(event):
    events.append(event)


pyatspi.Registry.registerEventListener(
    listen, "object:state-changed:focused", "window:create", "object:text-changed", "object:value-changed",
    "object:property-change:accessible-value")


def pump(what, done, seconds=60):
    """Runs the bus until done() says true; fails after `seconds`."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        got = done()
        if got:
            return got
        time.sleep(0.02)
    sys.exit(f"accessibility test: {what} never came")


def check(ok, what):
    if not ok:
        sys.exit(f"accessibility test: {what}")
    print(f"ok: {what}")


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "zelto":
            return a
    return None


zelto = pump("the application zelto on the bus", app)


def windows():
    """The application's windows now; one that closes while they are listed comes back as None."""
    return [w for w in zelto if w is not None]


dialog = pump("its dialog", lambda: next((w for w in windows() if w.name == "ZELTO"), None))
check(dialog.getRole() == pyatspi.ROLE_DIALOG, "ZELTO is a dialog")


def control(role, name, within=None):
    for c in (within or dialog):
        if c.getRole() == role and c.name == name:
            return c
    sys.exit(f"accessibility test: no {pyatspi.Role(role)} named {name!r}; there are "
             f"{[(c.getRoleName(), c.name) for c in (within or dialog)]}")


def states(o):
    return o.getState()


buttons = {n: control(pyatspi.ROLE_PUSH_BUTTON, n) for n in ("Encode", "Decode", "Exit", "About...")}
check(states(buttons["Encode"]).contains(pyatspi.STATE_IS_DEFAULT), "Encode is the default button")
check(all(states(b).contains(pyatspi.STATE_ENABLED) for b in buttons.values()), "every button is enabled")
check(buttons["Encode"].queryAction().getKeyBinding(0) == "<Alt>e", "Encode's key is Alt+E")

fields = {}
for name in ("Rec. Code:", "Ch:", "Start:", "Duration:"):
    f = control(pyatspi.ROLE_ENTRY, name)
    label = [r.getTarget(0) for r in f.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    check(len(label) == 1 and label[0].getRole() == pyatspi.ROLE_LABEL and label[0].name == name
          and states(f).contains(pyatspi.STATE_EDITABLE), f"the entry {name!r} is labelled by its label, and editable")
    fields[name] = f

spinners = {}
for name, lo, hi in (("Month:", 1, 12), ("Day:", 1, 31), ("Year:", 93, 99)):
    s = control(pyatspi.ROLE_SPIN_BUTTON, name)
    v = s.queryValue()
    check((v.minimumValue, v.maximumValue) == (lo, hi) and lo <= v.currentValue <= hi,
          f"the spin button {name!r} runs from {lo} to {hi}, now {v.currentValue:g}")
    spinners[name] = s
control(pyatspi.ROLE_LABEL, "To DECODE, Enter the recording code and the date it applies to, then press Decode.")

# Where things are: the dialog where its X window is (the desktop draws the
# frame), each control inside it.
info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
geometry = {k: int(line.split(":")[1]) for line in info.splitlines() for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                                                            "Width", "Height") if line.strip().startswith(k + ":")}
box = dialog.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
check((box.x, box.y, box.width, box.height) == tuple(geometry[k] for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                                                          "Width", "Height")),
      f"the dialog's extents are its window's: {box.width}x{box.height} at {box.x},{box.y}")
encode = buttons["Encode"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
check(box.x <= encode.x and encode.x + encode.width <= box.x + box.width and box.y <= encode.y
      and encode.y + encode.height <= box.y + box.height and encode.width > 0, "Encode lies inside the dialog")


# The focus may leave for a moment between two reads (the desktop moves the
# keyboard between the program's windows): each answer is read once.
def focused():
    return next((c for c in dialog if states(c).contains(pyatspi.STATE_FOCUSED)), None)


def focused_name():
    control = focused()
    return control.name if control is not None else None


def focus_event_on(name):
    return any(e.type == "object:state-changed:focused" and e.detail1 == 1 and e.source.name == name for e in events)


check(focused_name() == "Encode", "the focus starts on Encode")
for name in ("Decode", "Exit", "Rec. Code:", "Ch:"):
    subprocess.run(["xdotool", "key", "--window", window, "Tab"], check=True)
    pump(f"the focus on {name!r} after Tab", lambda: focus_event_on(name) and focused_name() == name)
    print(f"ok: Tab: the focus is on {name!r}")

# A decode done as a reader's user could: the code typed in, the date set, Decode's action.
code = fields["Rec. Code:"]
code.queryEditableText().setTextContents("134")
pump("the code in its field", lambda: code.queryText().getText(0, -1) == "134")
check(any(e.type.startswith("object:text-changed:insert") and e.source.name == "Rec. Code:" for e in events)
      or pump("the code's text-changed event", lambda: any(e.type.startswith("object:text-changed:insert")
                                                          and e.source.name == "Rec. Code:" for e in events)),
      "the code typed through EditableText, announced as inserted text")
for name, value in (("Month:", 6), ("Day:", 15), ("Year:", 95)):
    spinners[name].queryValue().currentValue = value
    pump(f"{name} set to {value}", lambda: spinners[name].queryValue().currentValue == value)
check(any(e.type in ("object:value-changed", "object:property-change:accessible-value") for e in events),
      "the date set through Value, its changes announced")
check(buttons["Decode"].queryAction().doAction(0), "Decode pressed by its action")
ch = fields["Ch:"]
pump("the channel decoded", lambda: ch.queryText().getText(0, -1) == "4")
check((fields["Start:"].queryText().getText(0, -1), fields["Duration:"].queryText().getText(0, -1)) == ("1930", "30"),
      "134 for 15 June 1995 reads back as Ch 4, Start 1930, Duration 30")

# A code too long: the Error box, an alert with its text, announced as it opens.
code.queryEditableText().setTextContents("1234567")
pump("the long code in its field", lambda: code.queryText().getText(0, -1) == "1234567")
before = len(events)
buttons["Decode"].queryAction().doAction(0)
alert = pump("the Error box", lambda: next((w for w in windows() if w.getRole() == pyatspi.ROLE_ALERT), None))
text = "Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer."
check(alert.name == "Error" and alert.description == text, f"an alert named {alert.name!r} says {alert.description!r}")
control(pyatspi.ROLE_LABEL, text, alert)
pump("the alert's window:create", lambda: any(e.type == "window:create" and e.source.getRole() == pyatspi.ROLE_ALERT
                                              for e in events[before:]))
ok = control(pyatspi.ROLE_PUSH_BUTTON, "OK", alert)
pump("the focus on OK", lambda: focus_event_on("OK") and states(ok).contains(pyatspi.STATE_FOCUSED))
check(not states(dialog).contains(pyatspi.STATE_ENABLED), "the alert announced (window:create, focus on OK), the dialog disabled under it")
check(ok.queryAction().doAction(0), "OK pressed by its action")
pump("the box closed", lambda: all(w.getRole() != pyatspi.ROLE_ALERT for w in windows()))
back = pump("the focus back in the dialog", lambda: states(dialog).contains(pyatspi.STATE_ENABLED) and focused())
print(f"ok: the box closed, the focus back on {back.name!r}")

# The About box: a dialog of its own with its texts, closed by its button's action.
check(buttons["About..."].queryAction().doAction(0), "About... pressed by its action")
about = pump("the About box", lambda: next((w for w in windows() if w.name == "About"), None))
check(about.getRole() == pyatspi.ROLE_DIALOG, "About is a dialog")
control(pyatspi.ROLE_LABEL, "Version 1.0", about)
print("ok: it says 'Version 1.0'")
check(control(pyatspi.ROLE_PUSH_BUTTON, "Button", about).queryAction().doAction(0), "its Button pressed by its action")
pump("the About box closed", lambda: all(w.name != "About" for w in windows()))
print("ok: the About box closed")

check(buttons["Exit"].queryAction().doAction(0), "Exit pressed by its action")
