#!/usr/bin/python3
"""What a screen reader hears from the real window, read through AT-SPI as Orca reads it.

Run by check-screen-reader.sh (which starts Xvfb, a session bus with the accessibility bus and
the program); this part finds the window on the accessibility bus, plays with the keyboard
(xdotool) and with the menus (AT-SPI actions), and checks the events that arrive:

  - every step of the board cursor is a focus change to a point named by what stands there;
  - a stone placed under the cursor says the point again with its stone;
  - the built-in opponent's reply and the count come as notifications that are shown;
  - the toolbar's buttons are named without their keys.

Prints one line per check and ends with status 1 when one failed.
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

APP_NAME = "Quelda"
heard = []   # (event type, source name, source role name)
failures = []


def on_event(event):
    try:
        name = event.source.get_name()
        role = event.source.get_role_name()
    except GLib.Error:
        name, role = "<gone>", ""
    heard.append((event.type, event.detail1, name, role))


def pump(seconds):
    """Lets the events of the last `seconds` arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def check(what, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + what + (": " + detail if detail and not ok else ""))
    if not ok:
        failures.append(what)


def find(node, predicate, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if predicate(node):
            return node
        for i in range(node.get_child_count()):
            found = find(node.get_child_at_index(i), predicate, depth + 1)
            if found:
                return found
    except GLib.Error:
        pass
    return None


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def find_all(node, predicate, depth=0):
    if node is None or depth > 12:
        return []
    try:
        found = [node] if predicate(node) else []
        for child in children(node):
            found += find_all(child, predicate, depth + 1)
        return found
    except GLib.Error:
        return []


def app_window():
    desktop = Atspi.get_desktop(0)
    for _ in range(100):
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == APP_NAME:
                return app
        pump(0.1)
    return None


def press(keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)
    pump(0.6)


def trigger(node):
    node.do_action(0)
    pump(0.3)


def since(start, kind):
    return [event for event in heard[start:] if event[0].startswith(kind)]


def focused_points(start):
    return [name for kind, detail, name, role in since(start, "object:state-changed:focused")
            if detail == 1 and role == "list item"]


def main():
    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:state-changed:focused", "object:state-changed:showing", "focus:"):
        listener.register(kind)

    app = app_window()
    check("the window is on the accessibility bus", app is not None)
    if app is None:
        return 1
    board = find(app, lambda n: n.get_role_name() == "list" and n.get_name().endswith("路棋盘"))
    check("the board is found by its name", board is not None)
    if board is None:
        return 1
    check("the board has a child for every point", board.get_child_count() == 81,
          str(board.get_child_count()))

    start = len(heard)
    press(["shift+Right"])                       # the cursor shows on the centre
    press(["shift+Down"])
    press(["shift+Left"])
    names = focused_points(start)
    check("each cursor step focuses the point it reached",
          names == ["第5列第5行：空点", "第5列第6行：空点", "第4列第6行：空点"], repr(names))

    start = len(heard)
    press(["space"])
    names = focused_points(start)
    check("a stone placed under the cursor says the point with its stone",
          names == ["第4列第6行：黑子，第1手"], repr(names))

    menu_item = lambda text: find(app, lambda n: n.get_role_name() in ("menu item", "radio menu item",
                                                                       "check menu item")
                                  and n.get_name() == text)
    builtin = menu_item("内置引擎")
    mode = menu_item("切换人人和人机对弈模式")
    check("the opponent and mode menu items are found", builtin is not None and mode is not None)
    if builtin is not None and mode is not None:
        trigger(builtin)
        trigger(mode)
        pump(1.0)
        start = len(heard)
        press(["shift+Up"])
        press(["space"])                         # white to play: the engine answers as black
        pump(4.0)
        shown = [name for kind, detail, name, role in since(start, "object:state-changed:showing")
                 if detail == 1 and role == "notification"]
        check("the opponent's reply is announced",
              any(name.startswith("对手：") for name in shown), repr(shown))

    count = menu_item("数子")
    check("the count's menu item is found", count is not None)
    if count is not None:
        start = len(heard)
        trigger(count)
        pump(0.5)
        shown = [name for kind, detail, name, role in since(start, "object:state-changed:showing")
                 if detail == 1 and role == "notification"]
        check("the count is announced", any(name.startswith("黑 ") for name in shown), repr(shown))

    toolbar_names = [button.get_name()
                     for bar in find_all(app, lambda n: n.get_role_name() == "tool bar")
                     for button in children(bar) if button.get_role_name() == "push button"]
    check("the toolbar's buttons are named without their keys",
          "新建(N)" in toolbar_names and not any("\t" in name for name in toolbar_names),
          repr(toolbar_names[:6]))

    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
