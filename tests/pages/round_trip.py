#!/usr/bin/env python3
"""Round trip of real web pages through 转换 and compile.

Each page is converted into Chinese keywords (qingwu-cli convert-page) and
compiled back (qingwu-cli translate-page); both the page and the result are
parsed as a browser parses them (html5lib, which also reads the encoding
each one declares) and compared as documents, letter case and spacing
aside, and by the mode they render in (standards or quirks). Passes when at least --min-share of the pages come back whole.

Usage: round_trip.py QINGWU_CLI [--min-share S] [--limit N] [--show N] PATH...
A PATH is a page or a folder searched for *.html; the pages are taken in
sorted order, spread evenly over the whole list when --limit cuts it.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

import html5lib


def normalised(node, out):
    """The document as a flat list of its nodes, case and spacing aside."""
    tag = node.tag
    if callable(tag):  # comments and processing instructions
        out.append(("#comment", squeeze(node.text)))
    else:
        name = tag.rsplit("}", 1)[-1].lower()
        attrs = sorted((k.rsplit("}", 1)[-1].lower(), squeeze(v)) for k, v in node.attrib.items())
        if name == "meta":  # the compile writes the encoding it declares
            attrs = [(k, CHARSET.sub("charset=*", v) if k == "content" else "*" if k == "charset" else v)
                     for k, v in attrs]
        out.append((name, tuple(attrs), squeeze(node.text)))
    for child in node:
        normalised(child, out)
        out.append(("#tail", squeeze(child.tail)))
    out.append(("#end",))
    return out


CHARSET = re.compile(r"charset=[^;]*")


def squeeze(text):
    return "".join((text or "").split()).casefold()


def parse(data):
    """The document's nodes, after the mode the browser renders it in: a
    compiled page must not fall into quirks mode where the page did not."""
    parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"))
    document = parser.parse(data)
    return [("#mode", parser.compatMode)] + normalised(document, [])


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f"node {i}: {str(x)[:160]} != {str(y)[:160]}"
    return f"lengths {len(a)} != {len(b)}"


def pages_under(paths):
    found = []
    for p in paths:
        if os.path.isfile(p):
            found.append(p)
        elif os.path.isdir(p):
            for root, _, files in os.walk(p):
                found += [os.path.join(root, f) for f in files if f.endswith((".html", ".htm"))]
    return sorted(set(found))


def spread(items, limit):
    if limit <= 0 or len(items) <= limit:
        return items
    step = len(items) / limit
    return [items[int(i * step)] for i in range(limit)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("cli")
    ap.add_argument("paths", nargs="+")
    ap.add_argument("--min-share", type=float, default=0.95)
    ap.add_argument("--limit", type=int, default=0)
    ap.add_argument("--show", type=int, default=10)
    args = ap.parse_args()
    pages = spread(pages_under(args.paths), args.limit)
    if not pages:
        print("no pages found under", args.paths)
        return 1
    whole, failed = 0, []
    with tempfile.TemporaryDirectory() as tmp:
        keywords, compiled = os.path.join(tmp, "zh.txt"), os.path.join(tmp, "out.html")
        for page in pages:
            with open(page, "rb") as f:
                original = f.read()
            run = subprocess.run([args.cli, "convert-page", page, keywords], capture_output=True)
            if run.returncode == 0:
                run = subprocess.run([args.cli, "translate-page", keywords, compiled], capture_output=True)
            if run.returncode != 0:
                failed.append((page, "qingwu-cli failed: " + run.stderr.decode(errors="replace").strip()))
                continue
            with open(compiled, "rb") as f:
                result = f.read()
            a, b = parse(original), parse(result)
            if a == b:
                whole += 1
            else:
                failed.append((page, first_difference(a, b)))
    share = whole / len(pages)
    for page, why in failed[: args.show]:
        print(f"changed: {page}: {why}")
    print(f"{whole} of {len(pages)} pages come back whole ({share:.1%}); at least {args.min_share:.0%} needed")
    return 0 if share >= args.min_share else 1


if __name__ == "__main__":
    sys.exit(main())
