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
  atspi.py hear-names SECONDS [N]  prints each change of an accessible name
                                   the program announces, as its name read
                                   right after it: role|name|announcements|
                                   object, the number of announcements the
                                   object had made when its name was read;
                                   for SECONDS at most, or until an object's
                                   name is read after its Nth announcement
"""
import os
import sys
import threading
import time

import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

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


ACCESSIBLE = "org.a11y.atspi.Accessible"
PROPERTIES = "org.freedesktop.DBus.Properties"
NAME_CHANGE = "object:property-change:accessible-name"


def hear_names(seconds, enough=None):
    # What a screen reader hears: the program's announcements, and the name
    # it then reads. The announcement names only the object that changed, so
    # on a busy machine its name may have moved on by the time it is read;
    # what was heard before the reading is known exactly, though, since one
    # connection receives a sender's messages in the order it sent them:
    # the number of the object's announcements that came before the reply.
    # Bus messages are read in that order as they arrive, apart from the
    # main loop, which is free to be late.
    bus = Gio.DBusConnection.new_for_address_sync(
        accessibility_bus_address(),
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    announced = {}      # (sender, path): announcements so far
    at_reply = {}       # reply serial: (sender, path): announcements before it
    lock = threading.Lock()

    def in_order(connection, message, incoming):
        if not incoming:
            return message
        kind = message.get_message_type()
        with lock:
            if (kind == Gio.DBusMessageType.SIGNAL and message.get_member() == "PropertyChange"
                    and message.get_body() is not None and message.get_body()[0] == "accessible-name"):
                key = (message.get_sender(), message.get_path())
                announced[key] = announced.get(key, 0) + 1
            elif kind in (Gio.DBusMessageType.METHOD_RETURN, Gio.DBusMessageType.ERROR):
                at_reply[message.get_reply_serial()] = dict(announced)
        return message

    bus.add_filter(in_order)
    senders = {}        # sender: whether it is the program
    roles = {}
    loop = GLib.MainLoop()

    def is_program(sender):
        if sender not in senders:
            try:
                name = bus.call_sync(sender, "/org/a11y/atspi/accessible/root", PROPERTIES, "Get",
                                     GLib.Variant("(ss)", (ACCESSIBLE, "Name")), None,
                                     Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
            except GLib.Error:
                name = None
            senders[sender] = name == PROGRAM
        return senders[sender]

    def role(sender, path):
        if (sender, path) not in roles:
            roles[(sender, path)] = bus.call_sync(sender, path, ACCESSIBLE, "GetRoleName", None, None,
                                                  Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
        return roles[(sender, path)]

    def read(connection, result, key):
        try:
            reply = connection.send_message_with_reply_finish(result)
            reply.to_gerror()
        except GLib.Error:
            return  # the object has gone
        with lock:
            heard = at_reply.pop(reply.get_reply_serial(), {}).get(key, 0)
        name = reply.get_body().unpack()[0]
        print(f"{role(*key)}|{name}|{heard}|{key[1].rsplit('/', 1)[-1]}", flush=True)
        if enough is not None and heard >= enough:
            loop.quit()

    def announcement(connection, sender, path, interface, signal, body):
        if body[0] != "accessible-name" or not is_program(sender):
            return
        ask = Gio.DBusMessage.new_method_call(sender, path, PROPERTIES, "Get")
        ask.set_body(GLib.Variant("(ss)", (ACCESSIBLE, "Name")))
        connection.send_message_with_reply(ask, Gio.DBusSendMessageFlags.NONE, 10000, None, read, (sender, path))

    bus.signal_subscribe(None, "org.a11y.atspi.Event.Object", "PropertyChange", None, None,
                         Gio.DBusSignalFlags.NONE, announcement)
    # Asked of the registry, so that the program sends the announcements.
    listener = Atspi.EventListener.new(lambda event: None)
    listener.register(NAME_CHANGE)
    # The bus answers in order: once it has answered this, it has taken the
    # subscription above.
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId", None, None,
                  Gio.DBusCallFlags.NONE, 10000, None)
    print("listening", flush=True)
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    listener.deregister(NAME_CHANGE)


def accessibility_bus_address():
    # Where libatspi looks, in its order.
    if os.environ.get("AT_SPI_BUS_ADDRESS"):
        return os.environ["AT_SPI_BUS_ADDRESS"]
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    return session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None,
                             Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]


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
        hear_names(float(argv[2]), int(argv[3]) if len(argv) > 3 else None)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
