#!/usr/bin/env python3
"""The primitive kind check refuses a row that misstates its kind, by name.

Builds a small tree in a temporary folder and runs scripts/check-prim-kinds.py
on it: a row without its note, a note with another kind's number, a name the
list lacks and a second row of one kind must each be named; rows with their
right notes and other lines of the family files must pass. Argument: the script.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from refusal_check import check_refusals  # noqa: E402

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


check_refusals(sys.argv[1], FILES, EXPECTED, lambda line: line.startswith("src/"),
               f"{len(EXPECTED)} primitive kind row(s) refused")
