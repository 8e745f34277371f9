#!/usr/bin/env python3
"""Fails when a primitive kind's row and its number disagree.

The kinds are named in one list, src/effects/prim/prim_kinds.h; each family
file of src/effects/prim/ lists its kinds' rows as `{prim_kind::kName, ...},`
and ends the row in `// kind <n>`, the number of that name, so that one
search for "kind <n>" finds the kind's step and drawing. The check refuses a
row without that note, a note whose number is not the name's, a name the list
does not have, and a kind listed by two rows (the table would keep only one).
Argument: the repository's root (default: the current folder).
"""
import os
import re
import sys

THE_LIST = "src/effects/prim/prim_kinds.h"
FAMILIES = "src/effects/prim"

NAME = re.compile(r"^\s*(k\w+) = (\d+),", re.M)
ROW = re.compile(r"^\s*\{prim_kind::(k\w+),")
NOTE = re.compile(r"// kind (\d+)\s*$")


def refusals(root):
    with open(os.path.join(root, THE_LIST), encoding="utf-8") as f:
        numbers = {m.group(1): int(m.group(2)) for m in NAME.finditer(f.read())}
    first_row = {}
    folder = os.path.join(root, FAMILIES)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".cpp"):
            continue
        relative = f"{FAMILIES}/{name}"
        with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
            for line_no, line in enumerate(f, 1):
                row = ROW.match(line)
                if not row:
                    continue
                where = f"{relative}:{line_no}"
                kind = row.group(1)
                if kind not in numbers:
                    yield f"{where}: {kind} is not a kind of {THE_LIST}"
                    continue
                note = NOTE.search(line)
                if not note:
                    yield f"{where}: the row of {kind} does not end in // kind {numbers[kind]}"
                elif int(note.group(1)) != numbers[kind]:
                    yield f"{where}: the row of {kind} says kind {note.group(1)}; {kind} is kind {numbers[kind]}"
                if kind in first_row:
                    yield f"{where}: {kind} has a row already at {first_row[kind]}"
                else:
                    first_row[kind] = where


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    found = list(refusals(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} primitive kind row(s) refused")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
