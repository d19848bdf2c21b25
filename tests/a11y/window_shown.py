#!/usr/bin/python3
"""Waits until the program has a shown window whose title matches, or with --gone until it has
none, as its accessible tree (AT-SPI) tells: the way to find windows where the window system
itself does not tell, as on Wayland. Exits 0 when it happened within the limit, 1 otherwise.

Usage: window_shown.py [--gone | --active] [--like] [--containing NAME] [--limit SECONDS] TITLE
       With --like, TITLE is a shell pattern; with --active, the window must have the keyboard;
       with --containing, it must hold an object so named.
"""

import argparse
import fnmatch
import sys
import time

import pyatspi

APP_ID = "org.example.Tavolen"

parser = argparse.ArgumentParser()
parser.add_argument("--gone", action="store_true")
parser.add_argument("--like", action="store_true")
parser.add_argument("--active", action="store_true")
parser.add_argument("--containing")
parser.add_argument("--limit", type=float, default=20)
parser.add_argument("title")
args = parser.parse_args()


def holds(node, name):
    if node.name == name:
        return True
    return any(holds(node.getChildAtIndex(i), name) for i in range(node.childCount))


def matches(name):
    return fnmatch.fnmatchcase(name, args.title) if args.like else name == args.title


def shown():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != APP_ID:
            continue
        for j in range(app.childCount):
            w = app.getChildAtIndex(j)
            if w is None or not matches(w.name):
                continue
            state = w.getState()
            if not state.contains(pyatspi.STATE_SHOWING):
                continue
            if args.active and not state.contains(pyatspi.STATE_ACTIVE):
                continue
            if args.containing is None or holds(w, args.containing):
                return True
    return False


end = time.monotonic() + args.limit
while time.monotonic() < end:
    try:
        if shown() != args.gone:
            sys.exit(0)
    except Exception:  # the program may be starting or leaving
        pass
    time.sleep(0.05)
print("window_shown: %s %r" % ("still shown:" if args.gone else "never shown:", args.title), file=sys.stderr)
sys.exit(1)
