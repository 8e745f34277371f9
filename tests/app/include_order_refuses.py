#!/usr/bin/env python3
"""The include check refuses each upward form in the fixture, by name.

Runs scripts/check-includes.py on the fixture tree and fails unless it exits
with 1 and names exactly the includes that reach upward: the quoted form, the
angle-bracket form (of the game's folder and of another), and no system header that shares a folder's name;
and the folder that has no place in the order, whose includes nothing checks.
Arguments: the script, the fixture's source folder.
"""
import subprocess
import sys

script, src = sys.argv[1], sys.argv[2]
run = subprocess.run([sys.executable, script, src], capture_output=True, text=True)
lines = run.stdout.splitlines()
expected = [
    f'{src}/render/sprite.h:4: render/ includes <game/mode.h> from game/, which is above it',
    f'{src}/shell/frame.h:4: shell/ includes <ui/manager/owner.h> from ui/manager/, which is above it',
    f'{src}/ui/base.h:3: ui/ includes "ui/manager/owner.h" from ui/manager/, which is above it',
]
unplaced = [f"{src}/extras/: a folder without a place in the order; give it one in ORDER"]
faults = []
if run.returncode != 1:
    faults.append(f"exit code {run.returncode}, not 1")
refused = sorted(line for line in lines if ": " in line and "which is above it" in line)
if refused != expected:
    faults.append("refused:\n  " + "\n  ".join(refused) + "\nexpected:\n  " + "\n  ".join(expected))
folders = [line for line in lines if "without a place in the order" in line]
if folders != unplaced:
    faults.append("unplaced:\n  " + "\n  ".join(folders) + "\nexpected:\n  " + "\n  ".join(unplaced))
if not any(line.startswith(f"{len(expected)} include(s) reach upward;") for line in lines):
    faults.append(f"no summary line counting {len(expected)} includes")
if faults:
    print("\n".join(faults))
    print("the check printed:\n" + run.stdout + run.stderr)
    sys.exit(1)
print("\n".join(lines))
