#!/usr/bin/env python3
"""Fails when a file under src/ includes a folder above its own.

The folders stand in the order the client is built in: each may include its
own folder and the ones below it, never one above. src/app/ sits on top and
may include anything; nothing else includes it. A folder under src/ without a
place in the order is refused too: its includes could not be checked either
way. Run from the repository root or give the source folder as the argument.
"""
import os
import re
import sys

# Lowest first. A sub-folder listed here has a rank of its own; any other
# sub-folder takes its parent's.
ORDER = [
    "platform", "shell", "replay", "files", "render", "text", "net", "data",
    "session", "ui", "ui/manager", "login", "world", "actors", "game",
    "game/packets", "effects", "effects/prim", "effects/classic", "windows",
    "navigation", "app",
]
RANK = {name: i for i, name in enumerate(ORDER)}
# Single headers that need nothing but the standard library and so rank as
# low as the folder named here: the replay's tagged-record format, which the
# item records and the windows write and read too; the names of the window
# ids and of the messages many windows answer alike, which the session sends
# as well as the windows; the names of the game mode's and the login mode's
# messages, which the Lua host functions, the session and the windows send.
LOW_HEADERS = {
    "replay/tagged_record.h": "shell",
    "ui/manager/window_id.h": "session",
    "ui/manager/window_messages.h": "session",
    "game/mode_messages.h": "data",
    "login/login_messages.h": "data",
}
# Both forms: "game/x.h" and <game/x.h>. An angle-bracket name counts only
# when it names a file of the source tree (<net/if.h> is the system's).
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def folder_of(path):
    """The ranked folder a path (relative to src/) belongs to, or None."""
    if path in LOW_HEADERS:
        return LOW_HEADERS[path]
    parts = path.split("/")
    for depth in (2, 1):
        name = "/".join(parts[:depth])
        if len(parts) > depth and name in RANK:
            return name
    return None


def upward_includes(src):
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".c", ".inc")):
                continue
            path = os.path.join(root, name)
            own = folder_of(os.path.relpath(path, src).replace(os.sep, "/"))
            if own is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    if target is None:
                        target = m.group(2)
                        if not os.path.isfile(os.path.join(src, target)):
                            continue
                    elif os.path.exists(os.path.join(root, target)):
                        target = os.path.relpath(os.path.join(root, target), src).replace(os.sep, "/")
                    other = folder_of(target)
                    if other is not None and RANK[other] > RANK[own]:
                        written = f'"{m.group(1)}"' if m.group(1) is not None else f"<{m.group(2)}>"
                        yield path, number, own, other, written


def unplaced_folders(src):
    return [name for name in sorted(os.listdir(src)) if os.path.isdir(os.path.join(src, name)) and name not in RANK]


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else "src"
    unplaced = unplaced_folders(src)
    for name in unplaced:
        print(f"{src}/{name}/: a folder without a place in the order; give it one in ORDER")
    found = list(upward_includes(src))
    for path, number, own, other, target in found:
        print(f"{path}:{number}: {own}/ includes {target} from {other}/, which is above it")
    if found:
        print(f"{len(found)} include(s) reach upward; the order, lowest first: {', '.join(ORDER)}")
    return 1 if found or unplaced else 0


if __name__ == "__main__":
    sys.exit(main())
