#!/usr/bin/env python3
"""Includes follow the layers of the design.

core includes no Qt and nothing of app or cli; core/model includes nothing of
core/project or core/page; core/page includes nothing of core/project; cli
includes nothing of app. Inside app the arrows point one way: shell ->
commands -> document -> core, and the views (designer, properties, reference,
tools, editors) -> document; platform is the toolkit layer
everyone may use and that uses nothing of the program above it. Nothing
below shell includes shell.

Usage: check_layers.py SOURCE_DIR   (prints each include against the layers)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)

APP = {"platform", "document", "commands", "shell", "designer", "properties", "reference", "tools", "editors"}
VIEWS = {"designer", "properties", "reference", "tools", "editors"}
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
    "shell": APP,
}


def part_of(path, src):
    rel = os.path.relpath(path, src).split(os.sep)
    return rel[0], (rel[1] if len(rel) > 2 else None)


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
    found = []
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            layer, part = part_of(path, src)
            with open(path, encoding="utf-8") as f:
                for target in INCLUDE.findall(f.read()):
                    why = wrong(layer, part, target, src)
                    if why:
                        found.append(f"{os.path.relpath(path, src)}: {target}: {why}")
    for line in sorted(found):
        print(line)
    print(f"{len(found)} includes against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
