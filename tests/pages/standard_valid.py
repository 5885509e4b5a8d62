#!/usr/bin/env python3
"""The standard page is valid HTML for any input.

Pages that are not clean (a table of damaged pieces, random pages of tag
keywords, the shipped examples with typing slips, the standard writer's
fuzz corpus, real pages nobody here
wrote, converted into keywords first) go through qingwu-cli translate-page --standard; html5lib, which
reports every parse error a browser's parser meets, must report none, and a
real page must show the text the page a compile writes shows.

Usage: standard_valid.py QINGWU_CLI CASES_FILE [--examples DIR] [--random N]
                         [--slips N] [--corpus DIR] [--pages N PATH...]
CASES_FILE holds the damaged pieces, each after a line "== name".
"""
import argparse
import os
import random
import subprocess
import sys

import html5lib


def legacy(cli, text):
    r = subprocess.run([cli, "translate-page", "-", "-"], input=text, capture_output=True)
    if r.returncode != 0:
        raise RuntimeError(r.stderr.decode("utf-8", "replace"))
    return r.stdout


def standard(cli, text):
    r = subprocess.run([cli, "translate-page", "-", "-", "--standard"], input=text, capture_output=True)
    if r.returncode != 0:
        raise RuntimeError(r.stderr.decode("utf-8", "replace"))
    return r.stdout


def known_elements(source_dir):
    """The elements the standard writer knows (its rules file), old ones included."""
    names = set()
    with open(os.path.join(source_dir, "data", "keywords", "standard_rules.txt"), encoding="utf-8") as f:
        for line in f:
            kind, _, rest = line.strip().partition("|")
            if kind == "known":
                names.update(rest.split())
            elif kind == "element":
                names.add(rest.split("|")[0])
    return names


def shown_text(page, known=None):
    """The text a browser shows (scripts, styles and the head aside), blanks
    squeezed. With `known`, an HTML element of another name shows its tags
    as text around its content, as the standard page writes it."""
    out = []

    def walk(node, shown):
        html = isinstance(node.tag, str) and node.tag.startswith("{http://www.w3.org/1999/xhtml}")
        name = node.tag.rsplit("}", 1)[-1] if isinstance(node.tag, str) else ""
        shown = shown and name not in ("script", "style", "head", "title")
        unknown = known is not None and html and name not in known and "-" not in name
        if shown and unknown:
            out.append(f"<{name}>")
        if shown and node.text:
            out.append(node.text)
        for child in node:
            walk(child, shown)
            if shown and child.tail:
                out.append(child.tail)
        if shown and unknown:
            out.append(f"</{name}>")

    walk(html5lib.parse(page, treebuilder="etree"), True)
    return "".join("".join(out).split())


def parse_errors(page):
    parser = html5lib.HTMLParser(strict=False)
    parser.parse(page)
    return [code for _, code, _ in parser.errors]


def cases_from(path):
    cases, name, lines = [], None, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("== "):
                if name:
                    cases.append((name, "".join(lines).rstrip("\n")))
                name, lines = line[3:].strip(), []
            else:
                lines.append(line)
    if name:
        cases.append((name, "".join(lines).rstrip("\n")))
    return [(n, t.replace("\n", "\r\n").encode("gb18030")) for n, t in cases]


def tag_keywords(cli_dir):
    path = os.path.join(cli_dir, "data", "keywords", "html_tags.txt")
    with open(path, encoding="utf-8") as f:
        return [l.split("|")[0] for l in f if l.strip() and not l.startswith("#")]


PIECES = ["文字", "a & b", "x<y", "<!-- 注", "-->", "<zz>", "</q>", "<1号>", "&amp;", "\"", ">", "&nbsp;", "&copy",
          "&#0;", "&#x80;", "<b\"=1 c<d=2 e=\"&\">", "<select>", "<option>", "<a href=x>", "<li>", "<tr>", "<td>",
          "<caption>", "<col>", "<form>", "<button>", "<ruby>", "<rt>", "<frame src=a>", "<html lang=zh>",
          "<body bgcolor=red>", "</html>", "</body>", "<!-->", "<!--a--b-->", "<image src=a>", "<svg>", "\x01",
          "&#13;", "&#xD800;", "&#150", "&notit;", "</br>", "</p>", "<input value=\"&#128;&copy=1\">"]


def random_pages(keywords, count, seed=1):
    rnd = random.Random(seed)
    for i in range(count):
        parts = []
        for _ in range(rnd.randint(1, 30)):
            c = rnd.random()
            parts.append(rnd.choice(keywords) if c < 0.6 else rnd.choice(PIECES) if c < 0.85 else "\r\n")
        yield f"random page {i}", "".join(parts).encode("gb18030")


def with_slips(page, rnd, slips):
    """The page with a few typing slips: a character lost, doubled or swapped."""
    chars = list(page)
    for _ in range(slips):
        if len(chars) < 2:
            break
        at = rnd.randrange(len(chars) - 1)
        kind = rnd.randrange(3)
        if kind == 0:
            del chars[at]
        elif kind == 1:
            chars.insert(at, chars[at])
        else:
            chars[at], chars[at + 1] = chars[at + 1], chars[at]
    return "".join(chars)


def example_pages(cli, folder, per_example, seed=2):
    rnd = random.Random(seed)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".汀HTML"):
            continue
        r = subprocess.run([cli, "generate", os.path.join(folder, name), "-"], capture_output=True)
        if r.returncode != 0:
            raise RuntimeError(f"{name}: {r.stderr.decode('utf-8', 'replace')}")
        page = r.stdout.decode("gb18030")
        yield name, r.stdout
        for i in range(per_example):
            yield f"{name} with slips {i}", with_slips(page, rnd, 3).encode("gb18030", "replace")


def corpus_pages(folder):
    """The fuzz corpus of the standard writer, its bytes read as text."""
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            text = f.read().decode("utf-8", "replace")
        yield name, text.encode("gb18030", "replace")


def converted(cli, data):
    """A page from elsewhere as a user has it after 打开网页: in keywords, GB18030."""
    r = subprocess.run([cli, "convert-page", "-", "-"], input=data, capture_output=True)
    if r.returncode != 0:
        raise RuntimeError(r.stderr.decode("utf-8", "replace"))
    return r.stdout


def real_pages(cli, paths, limit):
    found = []
    for p in paths:
        for root, _, files in os.walk(p):
            found += [os.path.join(root, f) for f in files if f.endswith((".html", ".htm"))]
    found.sort()
    if len(found) > limit:
        step = len(found) / limit
        found = [found[int(i * step)] for i in range(limit)]
    for path in found:
        with open(path, "rb") as f:
            yield path, converted(cli, f.read())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("cli")
    ap.add_argument("cases")
    ap.add_argument("--examples")
    ap.add_argument("--random", type=int, default=0)
    ap.add_argument("--slips", type=int, default=0)
    ap.add_argument("--pages", type=int, default=0)
    ap.add_argument("--corpus")
    ap.add_argument("paths", nargs="*", help="folders of real pages (with --pages)")
    a = ap.parse_intermixed_args()
    source_dir = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

    groups = [("damaged pieces", cases_from(a.cases))]
    if a.random:
        groups.append(("random keyword pages", list(random_pages(tag_keywords(source_dir), a.random))))
    if a.examples:
        groups.append(("examples", list(example_pages(a.cli, a.examples, a.slips))))
    if a.corpus:
        groups.append(("fuzz corpus", list(corpus_pages(a.corpus))))
    if a.pages:
        groups.append(("real pages", list(real_pages(a.cli, a.paths, a.pages))))

    known = known_elements(source_dir)
    failed = 0
    for group, inputs in groups:
        bad = 0
        for name, data in inputs:
            page = standard(a.cli, data)
            errors = parse_errors(page)
            # A real page shows the text the page a compile writes shows,
            # except that a tag naming no element (<string> in a Node.js
            # page) is shown as typed instead of hidden.
            if group == "real pages" and shown_text(page) != shown_text(legacy(a.cli, data), known):
                errors.append("shows other text than the compiled page")
            if errors:
                bad += 1
                if bad <= 5:
                    print(f"  {name}: {sorted(set(errors))}")
        print(f"{group}: {len(inputs) - bad} of {len(inputs)} valid")
        failed += bad
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
