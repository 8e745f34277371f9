#!/usr/bin/env python3
"""Fails when a file defines its own number for a window id.

Window ids have one list of names, src/ui/manager/window_id.h; every other
file says window_ids::kChatWnd, never `constexpr int kChatWnd = 1`. The check
reads each constant declaration (several declarators on a line count one by
one) and refuses a name ending in Wnd, WndId or WindowId (digits may follow), or named kWindowId,
that is given a number. A class's own id may still be an alias of a name of
the list (`static constexpr int kWindowId = window_ids::kOptionWnd`).
Argument: the repository's root (default: the current folder); its src/ and
tests/ are read.
"""
import os
import re
import sys

THE_LIST = "src/ui/manager/window_id.h"

DECLARATION = re.compile(r"\b(?:constexpr|const)\s+[\w:]+\s+(k\w+\s*=[^;]*);", re.S)
DECLARATOR = re.compile(r"(k\w+)\s*=\s*(-?\d+)\b\s*(?=,|$)")
WINDOW_ID = re.compile(r"^k(?!Max)\w*(?:Wnd|WndId|WindowId)\d*$|^kWindowId$")


def refusals(top):
    for root, _, files in sorted(os.walk(top)):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".inc")):
                continue
            path = os.path.join(root, name)
            relative = os.path.relpath(path, os.path.dirname(top)).replace(os.sep, "/")
            if relative == THE_LIST:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for statement in DECLARATION.finditer(text):
                line = text.count("\n", 0, statement.start()) + 1
                for declarator in re.split(r",(?![^{(]*[})])", statement.group(1)):
                    m = DECLARATOR.match(declarator.strip())
                    if m and WINDOW_ID.match(m.group(1)):
                        yield relative, line, m.group(1), m.group(2)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    found = [r for top in ("src", "tests") for r in refusals(os.path.join(root, top))]
    for path, line, name, value in found:
        print(f"{path}:{line}: {name} = {value} names a window id; use window_ids:: from {THE_LIST}")
    if found:
        print(f"{len(found)} window id constant(s) outside {THE_LIST}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
