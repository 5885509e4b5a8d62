#!/usr/bin/env python3
"""Includes follow the layers of the design.

core includes no Qt and nothing of app or cli; core/model includes nothing of
core/project or core/page; core/page includes nothing of core/project; cli
includes nothing of app. Inside app the arrows point one way: shell ->
commands -> document -> core, and the views (designer, properties, reference,
tools, editors, site) -> document; platform is the toolkit layer
everyone may use and that uses nothing of the program above it. Nothing
below shell includes shell.

The commands see the window only through the shell's intents: they include no
widget header, neither Qt's (its widget modules, or a header of ours that
includes one) nor the shell's, designer's or properties'; and they declare no
widget class either (Qt's or ours).

Usage: check_layers.py SOURCE_DIR [QT_HEADERS]   (prints each include against
the layers; QT_HEADERS is Qt's include folder, asked of qmake6 when not given)
"""
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
DECLARED = re.compile(r'^\s*class\s+(\w+)\s*;', re.M)
DEFINED = re.compile(r'^\s*class\s+(\w+)\b[^;{]*\{', re.M)

# Qt's modules of widgets, by their include folders ("Qsci" is QScintilla's).
WIDGET_MODULES = ("QtWidgets", "QtWebEngineWidgets", "QtPrintSupport", "QtOpenGLWidgets", "Qsci")
# Menu and toolbar items, which Qt 6 keeps in Qt Gui but only a window shows.
WIDGET_ITEMS = {"QAction", "QActionGroup", "QShortcut"}

APP = {"platform", "document", "commands", "shell", "designer", "properties", "reference", "tools", "editors", "site"}
VIEWS = {"designer", "properties", "reference", "tools", "editors", "site"}
# What each part of app may include of app.
ALLOWED = {
    "platform": set(),
    "document": {"platform"},
    "commands": {"platform", "document"},
    "designer": {"platform", "document"},
    "properties": {"platform", "document"},
    "reference": {"platform", "document"},
    "tools": {"platform", "document"},
    "editors": {"platform", "document"},
    "site": {"platform", "document"},
    "shell": APP,
}


def part_of(path, src):
    rel = os.path.relpath(path, src).split(os.sep)
    return rel[0], (rel[1] if len(rel) > 2 else None)


def qt_headers(given):
    if given:
        return given
    try:
        return subprocess.run(["qmake6", "-query", "QT_INSTALL_HEADERS"], capture_output=True, text=True,
                              check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        sys.exit("check_layers.py: Qt's include folder is not known (give it, or install qmake6)")


class Widgets:
    """Which headers and class names are widgets."""

    def __init__(self, qt, src):
        self.classes = set(WIDGET_ITEMS)
        for module in WIDGET_MODULES:
            folder = os.path.join(qt, module)
            if os.path.isdir(folder):
                self.classes.update(name for name in os.listdir(folder) if name.startswith("Q"))
        if "QWidget" not in self.classes:
            sys.exit(f"check_layers.py: no Qt widget headers in {qt}")
        self.src = os.path.join(src, "app")
        self.ours = {}
        # The classes our widget headers define, and those of the parts the
        # commands may not include, which the commands may not name either.
        for root, _, files in os.walk(self.src):
            for name in files:
                target = os.path.relpath(os.path.join(root, name), self.src)
                top = target.split(os.sep)[0]
                unseen = top in APP and top != "commands" and top not in ALLOWED["commands"]
                ours = top == "commands"
                if name.endswith(".h") and not ours and (unseen or self.is_widget_header(target)):
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        self.classes.update(DEFINED.findall(f.read()))

    def is_qt_widget(self, target):
        top = target.split("/")[0]
        return top in WIDGET_MODULES or target in self.classes

    # A header of ours is a widget header when it includes one.
    def is_widget_header(self, target, seen=()):
        if self.is_qt_widget(target):
            return True
        path = os.path.join(self.src, target)
        if not os.path.isfile(path) or target in seen:
            return False
        if target not in self.ours:
            with open(path, encoding="utf-8") as f:
                includes = INCLUDE.findall(f.read())
            self.ours[target] = any(self.is_widget_header(t, seen + (target,)) for t in includes)
        return self.ours[target]


def widget_in_commands(part, target, widgets):
    if part != "commands":
        return None
    if widgets.is_widget_header(target):
        return "the commands include no widget: they ask the shell's intents"
    return None


def wrong(layer, part, target, src):
    top = target.split("/")[0]
    # "reference/..." names the core's reference library unless the window
    # has a file of that name (the compiler looks in the same order).
    if top == "reference" and not os.path.exists(os.path.join(src, "app", target)):
        top = "core reference"
    if layer == "core":
        if target.startswith("Q") or target.startswith("qt") or top in (APP - {"reference"}) | {"app", "cli"}:
            return "the core includes no Qt and nothing of the program"
        if part == "model" and top == "project":
            return "the model includes no file format"
        if part == "model" and top == "page":
            return "the model includes no page reader or writer"
        if part == "page" and top == "project":
            return "the page readers and writers include no file format"
    if layer == "cli" and top in APP:
        return "qingwu-cli includes nothing of the window"
    if layer == "app" and part in ALLOWED and top in APP and top != part and top not in ALLOWED[part]:
        return f"{part} may not include {top}"
    return None


def main():
    src = os.path.join(sys.argv[1], "src")
    widgets = Widgets(qt_headers(sys.argv[2] if len(sys.argv) > 2 else None), src)
    found = []
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            layer, part = part_of(path, src)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for target in INCLUDE.findall(text):
                why = wrong(layer, part, target, src) or (layer == "app" and widget_in_commands(part, target, widgets))
                if why:
                    found.append(f"{os.path.relpath(path, src)}: {target}: {why}")
            if layer == "app" and part == "commands":
                for name in DECLARED.findall(text):
                    if name in widgets.classes:
                        found.append(f"{os.path.relpath(path, src)}: class {name}: the commands name no widget class")
    for line in sorted(found):
        print(line)
    print(f"{len(found)} includes against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
