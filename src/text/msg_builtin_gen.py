#!/usr/bin/env python3
"""Writes msg_builtin.cpp, the built-in message table of the default service,
from msg_builtin_texts.txt (UTF-8) next to this script.

    python3 msg_builtin_gen.py            rewrite msg_builtin.cpp
    python3 msg_builtin_gen.py --check    exit 1 when msg_builtin.cpp is stale
"""
import pathlib
import re
import sys

MSG_COUNT = 2632  # kMsgCount in msg_builtin.h
HERE = pathlib.Path(__file__).resolve().parent
TEXTS = HERE / "msg_builtin_texts.txt"
OUTPUT = HERE / "msg_builtin.cpp"

ROW = re.compile(r'(\d+) "(.*)"')
HEX_DIGITS = set("0123456789abcdefABCDEF")


def read_rows(path):
    rows = {}
    last = -1
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        match = ROW.fullmatch(line)
        if not match:
            sys.exit(f"{path.name}:{number}: expected: id \"text\"")
        msg_id, text = int(match.group(1)), match.group(2)
        if msg_id >= MSG_COUNT:
            sys.exit(f"{path.name}:{number}: id {msg_id} is outside the table (0..{MSG_COUNT - 1})")
        if msg_id <= last:
            sys.exit(f"{path.name}:{number}: id {msg_id} is not above the id before it")
        try:
            rows[msg_id] = text.encode("cp949")
        except UnicodeEncodeError:
            sys.exit(f"{path.name}:{number}: the text has characters outside CP949")
        last = msg_id
    return rows


def c_literal(data):
    """A C++ string literal of the bytes: printable ASCII as it is, every other
    byte as a hex escape. A hex digit right after an escape would extend it, so
    the literal is split there."""
    out = []
    after_escape = False
    for byte in data:
        ch = chr(byte)
        if 0x20 <= byte < 0x7F and ch not in '"\\':
            if after_escape and ch in HEX_DIGITS:
                out.append('" "')
            out.append(ch)
            after_escape = False
        elif ch in '"\\':
            out.append("\\" + ch)
            after_escape = False
        else:
            out.append(f"\\x{byte:02x}")
            after_escape = True
    return '"' + "".join(out) + '"'


def render(rows):
    lines = [
        '#include "text/msg_builtin.h"',
        "",
        "// The texts built into the client for the default service, in the client",
        "// code page (CP949). Each record's id equals its position. Ids without a",
        '// text of their own read "NO MSG".',
        "//",
        "// Written by msg_builtin_gen.py from msg_builtin_texts.txt: edit that file",
        "// and run the script instead of editing this one.",
        "",
        "namespace {",
        'constexpr const char* kNoMsg = "NO MSG";',
        "} // namespace",
        "",
        "const MsgRecord kBuiltinMsgTable[kMsgCount] = {",
    ]
    for msg_id in range(MSG_COUNT):
        data = rows.get(msg_id)
        if data is None:
            lines.append(f"    {{{msg_id}, kNoMsg}},")
            continue
        line = f"    {{{msg_id}, {c_literal(data)}}},"
        if any(byte >= 0x80 for byte in data):
            line += "  // " + data.decode("cp949")
        lines.append(line)
    lines.append("};")
    return "\n".join(lines) + "\n"


def main(args):
    text = render(read_rows(TEXTS))
    if args == ["--check"]:
        if OUTPUT.read_text(encoding="utf-8") != text:
            sys.exit(f"{OUTPUT.name} is stale: run python3 {pathlib.Path(__file__).name}")
        return
    if args:
        sys.exit(__doc__)
    OUTPUT.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1:])
