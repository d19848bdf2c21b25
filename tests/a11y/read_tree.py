#!/usr/bin/python3
"""Reads the program's windows as a screen reader does, over AT-SPI, and drives them by the
accessible actions alone: the volume dialog, the main window with its menu bar, a check started
and answered, the answer dialog, the results and history windows, and the exit.

Usage: read_tree.py <tavolen binary> <source dir>
Runs inside a D-Bus session with GTK's accessibility bridge on (run_read_tree.sh sets it up).
"""

import os
import re
import subprocess
import sys
import time
import unicodedata

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

program, source_dir = sys.argv[1], sys.argv[2]
APP_ID = "org.example.Tavolen"
LIMIT = 20  # seconds any one effect may take


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


# ---- the texts in the interface language ---------------------------------------------------

def read_catalog(path):
    """msgid -> msgstr of the single-line entries of a PO file."""
    catalog, msgid = {}, None
    for line in open(path, encoding="utf-8"):
        m = re.match(r'^(msgid|msgstr) "(.*)"$', line.rstrip("\n"))
        if not m:
            continue
        text = m.group(2).encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
        if m.group(1) == "msgid":
            msgid = text
        elif msgid:
            catalog[msgid] = text
    return catalog


language = os.environ.get("LC_ALL") or os.environ.get("LANG") or "C"
english = language.startswith("en")
catalog = read_catalog(os.path.join(source_dir, "po", "en.po")) if english else {}


def T(text):
    """A text of the program as GTK shows it in this language: translated, without its & mark."""
    return catalog.get(text, text).replace("&", "")


# ---- waiting and reading -------------------------------------------------------------------

def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, limit=LIMIT):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        pump()
        try:
            found = probe()
        except Exception:  # a node may go while it is read
            found = None
        if found:
            return found
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APP_ID:
            return app
    return None


def windows():
    app = application()
    return [app.getChildAtIndex(i) for i in range(app.childCount)] if app else []


def window(name):
    """The shown window of the program titled `name`."""
    def probe():
        for w in windows():
            if w is not None and w.name == name and showing(w):
                return w
        return None
    return wait_for("the window " + repr(name), probe)


def window_gone(name):
    wait_for("the window %r to close" % name,
             lambda: not any(w is not None and w.name == name and showing(w) for w in windows()))


def find(root, role, name=None, prefix=None):
    for node in walk(root):
        if node.getRoleName() != role:
            continue
        if name is not None and node.name != name:
            continue
        if prefix is not None and not node.name.startswith(prefix):
            continue
        return node
    return None


def node(root, role, name=None, prefix=None):
    return wait_for("%s %r in %r" % (role, name or prefix, root.name), lambda: find(root, role, name, prefix))


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def act(node):
    """Its first action, as a screen reader's "activate" does. An action that runs a modal dialog
    answers only once the dialog has closed; what it opened is looked for meanwhile."""
    action = node.queryAction()
    if action.nActions < 1:
        fail("%s %r has no action" % (node.getRoleName(), node.name))
    try:
        action.doAction(0)
    except GLib.Error:
        pass


def meaningful(name):
    """A name a listener can tell the control by: it has a letter or an ideograph, not only
    digits or marks."""
    return any(unicodedata.category(c).startswith("L") for c in name)


def check_names(root):
    """Every shown control that can be acted on has a role and a name that says what it is."""
    seen = 0
    for n in walk(root):
        if n is root or not showing(n):
            continue
        try:
            actions = n.queryAction().nActions
        except NotImplementedError:
            actions = 0
        role = n.getRoleName()
        if actions == 0 and role not in ("slider", "text", "menu", "menu item", "check menu item",
                                         "radio menu item", "push button", "check box", "table"):
            continue
        seen += 1
        if role in ("unknown", "invalid", "filler", "panel"):
            fail("an actionable %s %r in %r has no proper role" % (role, n.name, root.name))
        if not meaningful(n.name or ""):
            fail("the %s in %r is named %r" % (role, root.name, n.name))
    if seen == 0:
        fail("no actionable control in %r" % root.name)


# ---- the program ---------------------------------------------------------------------------

log = open(os.environ.get("TAVOLEN_PROGRAM_LOG", "/dev/null"), "w")
proc = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT)
try:
    # The volume dialog: the slider and the text field carry their label's name.
    volume = window(T("スピーカの音量設定 [Tavolen]"))
    check_names(volume)
    for role in ("slider", "text"):
        node(volume, role, T("現在の音量設定"))
    act(node(volume, "push button", T("音量調整の完了(&E)")))

    main = window("Tavolen ver " + os.environ["TAVOLEN_VERSION"])
    check_names(main)

    # The values of the panel, named for what they are, with the value as shown.
    frequency = node(main, "label", prefix=T("現在の周波数") + ": ")
    rate = node(main, "label", prefix=T("正答率") + ": ")
    node(main, "label", prefix=T("最高可聴周波数") + ": ")
    if frequency.name != T("現在の周波数") + ": 8000 Hz" or text_of(frequency) != "8000 Hz":
        fail("the frequency reads %r / %r" % (frequency.name, text_of(frequency)))
    for count in range(1, 6):
        node(main, "push button", T("%d回" % count))

    # The menu bar: its menus and their items, activatable.
    bar = node(main, "menu bar")
    menus = [bar.getChildAtIndex(i) for i in range(bar.childCount)]
    if [m.name for m in menus] != [T(t) for t in ("ファイル(&F)", "サウンド(&S)", "ヘルプ(&H)")]:
        fail("the menus are %r" % [m.name for m in menus])
    for m in menus:
        if m.getRoleName() != "menu" or m.childCount < 2:
            fail("menu %r: %s with %d items" % (m.name, m.getRoleName(), m.childCount))
    file_menu, sound_menu = menus[0], menus[1]

    # A menu opened through its action shows its popup; an item of the popup chosen there runs.
    act(sound_menu)
    results_item = T("チェックの経過をグラフで表示する(&G)")

    def popup_item():
        for w in windows():
            if w is None or w.name == main.name:
                continue
            item = find(w, "menu item", results_item)
            if item is not None and showing(item):
                return item
        return None
    act(wait_for("the Sound popup", popup_item))
    results_title = T("チェックの経過 [Tavolen]")
    results = window(results_title)
    check_names(results)
    act(node(results, "push button", T("閉じる")))
    window_gone(results_title)

    # An item of the menu bar activated directly: the automatic change toggles.
    auto = node(sound_menu, "check menu item", T("周波数を自動的に変える(&A)"))
    before = auto.getState().contains(pyatspi.STATE_CHECKED)
    act(auto)
    wait_for("the automatic change to toggle", lambda: auto.getState().contains(pyatspi.STATE_CHECKED) != before)
    act(auto)
    wait_for("the automatic change to toggle back",
             lambda: auto.getState().contains(pyatspi.STATE_CHECKED) == before)

    # A check by the accessible actions alone: start, then "don't know", which is always wrong
    # and shows the answer dialog. The values change, and the change is announced.
    announced = []
    pyatspi.Registry.registerEventListener(lambda e: announced.append(e.source_name if hasattr(e, "source_name") else e.source.name),
                                           "object:property-change:accessible-name")
    before_rate = rate.name
    act(node(main, "push button", T("チェック開始")))
    dont_know = node(main, "push button", T("分からない！"))
    wait_for("the answer buttons", lambda: dont_know.getState().contains(pyatspi.STATE_ENABLED))
    act(dont_know)
    answer_title = T("%d Hzのチェック").replace("%d", "8000")
    answer = window(answer_title)
    check_names(answer)
    node(answer, "text", T("いまの問題の正解は…"))
    pattern = node(answer, "text", prefix=T("いま鳴った音のパターン") + ": ")
    words = pattern.name.split(": ", 1)[1]
    tone, silence = T("音"), T("無音")
    parts = words.split(T("、"))
    if parts.count(tone) < 1 or parts.count(silence) < 5 or set(parts) != {tone, silence}:
        fail("the pattern reads %r" % pattern.name)
    # The cross over the frequency, while the right answer shows.
    verdict = node(main, "label", prefix=T("判定"))
    if verdict.name != T("判定") + ": " + T("不正解"):
        fail("the verdict reads %r" % verdict.name)
    act(node(answer, "push button", T("OK")))
    window_gone(answer_title)
    wait_for("the rate to change", lambda: rate.name != before_rate)
    if rate.name != T("正答率") + ": 0.0 %":
        fail("the rate reads %r" % rate.name)
    wait_for("the new frequency", lambda: frequency.name != T("現在の周波数") + ": 8000 Hz")
    wait_for("the new values to be announced",
             lambda: any(n.startswith(T("正答率")) for n in announced if n))

    # The history window, from the File menu's item.
    act(node(file_menu, "menu item", T("これまでの記録を見る(&R)")))
    history_title = T("これまでの記録 [Tavolen]")
    history = window(history_title)
    check_names(history)
    act(node(history, "push button", T("閉じる(&X)")))
    window_gone(history_title)

    # The exit, from the File menu.
    act(node(file_menu, "menu item", T("終了(&X)")))
    try:
        status = proc.wait(LIMIT)
    except subprocess.TimeoutExpired:
        fail("the exit item did not end the program")
    if status != 0:
        fail("the program ended with status %d" % status)
finally:
    if proc.poll() is None:
        proc.kill()
        proc.wait()
print("PASS")
