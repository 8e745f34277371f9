#!/usr/bin/env python3
"""The primitive kind check refuses a row that misstates its kind, by name.

Builds a small tree in a temporary folder and runs scripts/check-prim-kinds.py
on it: a row without its note, a note with another kind's number, a name the
list lacks and a second row of one kind must each be named; rows with their
right notes and other lines of the family files must pass. Argument: the script.
"""
import os
import subprocess
import sys
import tempfile

FILES = {
    "src/effects/prim/prim_kinds.h": "enum PrimKind : int {\n    kSphere = 14,\n    kGrowingDomes = 23,\n"
                                     "    kCube = 114,\n};\n",
    "src/effects/prim/prim_domes.cpp": (
        "constexpr PrimKindEntry kRows[] = {\n"
        "    {prim_kind::kGrowingDomes, {Grow, Draw, true}},  // kind 23\n"
        "    {prim_kind::kSphere, {Step, Draw}},  // kind 41\n"
        "    {prim_kind::kCube, {Step, Draw}},\n"
        "};\n"),
    "src/effects/prim/prim_spheres.cpp": (
        "// {prim_kind::kSphere, ...} is not a row: it is a comment\n"
        "constexpr PrimKindEntry kRows[] = {\n"
        "    {prim_kind::kGrowingDomes, {Grow, Draw}},  // kind 23\n"
        "    {prim_kind::kTorus, {Step, Draw}},  // kind 200\n"
        "};\n"),
}
EXPECTED = [
    "src/effects/prim/prim_domes.cpp:3: the row of kSphere says kind 41; kSphere is kind 14",
    "src/effects/prim/prim_domes.cpp:4: the row of kCube does not end in // kind 114",
    "src/effects/prim/prim_spheres.cpp:3: kGrowingDomes has a row already at src/effects/prim/prim_domes.cpp:2",
    "src/effects/prim/prim_spheres.cpp:4: kTorus is not a kind of src/effects/prim/prim_kinds.h",
]

script = sys.argv[1]
with tempfile.TemporaryDirectory() as root:
    for path, text in FILES.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)
    run = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
lines = run.stdout.splitlines()
faults = []
if run.returncode != 1:
    faults.append(f"exit code {run.returncode}, not 1")
refused = sorted(line for line in lines if line.startswith("src/"))
if refused != EXPECTED:
    faults.append("refused:\n  " + "\n  ".join(refused) + "\nexpected:\n  " + "\n  ".join(EXPECTED))
if f"{len(EXPECTED)} primitive kind row(s) refused" not in lines:
    faults.append(f"no summary line counting {len(EXPECTED)} rows")
if faults:
    print("\n".join(faults))
    print("the check printed:\n" + run.stdout + run.stderr)
    sys.exit(1)
print("\n".join(lines))
