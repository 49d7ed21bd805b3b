#!/usr/bin/python3
"""Reads and uses the program through the accessibility bus, as a screen
reader does.

  atspi.py windows                 every window of the program: role|name
  atspi.py buttons WINDOW          the push buttons of the window titled
                                   WINDOW: role|name|actions
  atspi.py labels WINDOW           its static texts: role|name
  atspi.py texts WINDOW            the text of each of its text boxes:
                                   role|text
  atspi.py extents WINDOW          the push buttons of the window titled
                                   WINDOW, where they lie in it:
                                   name|x|y|width|height
  atspi.py press WINDOW BUTTON     runs the press action of the button
  atspi.py wait-window WINDOW      waits until such a window is showing
  atspi.py wait-name WINDOW NAME   waits until a static text reads NAME
  atspi.py hear-names SECONDS      for that long, prints each change of an
                                   accessible name the program announces:
                                   role|new name
"""
import sys
import time

import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The per-interface getters still work and read clearest here.
warnings.simplefilter("ignore", DeprecationWarning)

PROGRAM = "zorvela"


def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == PROGRAM:
            return app
    return None


def windows():
    app = program()
    if app is None:
        return []
    found = []
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        if w is not None and w.get_state_set().contains(Atspi.StateType.SHOWING):
            found.append(w)
    return found


def window(title):
    # The most recently opened window of that title: a page over the launcher
    # may share its title.
    matches = [w for w in windows() if w.get_name() == title]
    return matches[-1] if matches else None


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def with_role(node, role):
    return [c for c in descendants(node) if c.get_role() == role]


def actions(node):
    action = node.get_action_iface()
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def need_window(title, patience=10.0):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        w = window(title)
        if w is not None:
            return w
        time.sleep(0.1)
    sys.exit(f"atspi: no showing window titled {title!r}; windows: "
             + ", ".join(repr(w.get_name()) for w in windows()))


def hear_names(seconds):
    # What a screen reader hears: the program's own announcements, not a
    # reading of the tree.
    def heard(event):
        source = event.source
        if source is None or source.get_application() is None:
            return
        if source.get_application().get_name() != PROGRAM:
            return
        print(f"{source.get_role_name()}|{source.get_name()}", flush=True)

    listener = Atspi.EventListener.new(heard)
    listener.register("object:property-change:accessible-name")
    print("listening", flush=True)
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    listener.deregister("object:property-change:accessible-name")


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "windows":
        for w in windows():
            print(f"{w.get_role_name()}|{w.get_name()}")
    elif command == "buttons":
        for b in with_role(need_window(argv[2]), Atspi.Role.PUSH_BUTTON):
            print(f"{b.get_role_name()}|{b.get_name()}|{','.join(actions(b))}")
    elif command == "extents":
        for b in with_role(need_window(argv[2]), Atspi.Role.PUSH_BUTTON):
            r = Atspi.Component.get_extents(b, Atspi.CoordType.WINDOW)
            print(f"{b.get_name()}|{r.x}|{r.y}|{r.width}|{r.height}")
    elif command == "labels":
        for b in with_role(need_window(argv[2]), Atspi.Role.LABEL):
            print(f"{b.get_role_name()}|{b.get_name()}")
    elif command == "texts":
        for node in descendants(need_window(argv[2])):
            if node.get_role() not in (Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.PARAGRAPH,
                                       Atspi.Role.DOCUMENT_TEXT):
                continue
            count = Atspi.Text.get_character_count(node)
            text = Atspi.Text.get_text(node, 0, count).replace("\n", " ")
            print(f"{node.get_role_name()}|{text}")
    elif command == "press":
        # Windows may share a title (the exercise screen and the launcher), and
        # the bus learns that one has gone a moment after it has: wait for a
        # showing window of that title that holds the button.
        deadline = time.monotonic() + 10
        while True:
            need_window(argv[2])
            buttons = [b for w in reversed(windows()) if w.get_name() == argv[2]
                       for b in with_role(w, Atspi.Role.PUSH_BUTTON) if b.get_name() == argv[3]]
            if buttons:
                break
            if time.monotonic() >= deadline:
                sys.exit(f"atspi: no button {argv[3]!r} in {argv[2]!r}")
            time.sleep(0.1)
        names = actions(buttons[0])
        if "Press" not in names:
            sys.exit(f"atspi: button {argv[3]!r} has no press action: {names}")
        buttons[0].get_action_iface().do_action(names.index("Press"))
    elif command == "wait-window":
        need_window(argv[2], float(argv[3]) if len(argv) > 3 else 10.0)
    elif command == "wait-name":
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            w = window(argv[2])
            if w is not None and any(l.get_name() == argv[3] for l in with_role(w, Atspi.Role.LABEL)):
                return
            time.sleep(0.05)
        sys.exit(f"atspi: no text reading {argv[3]!r} in {argv[2]!r}")
    elif command == "hear-names":
        hear_names(float(argv[2]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
