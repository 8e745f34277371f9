#!/usr/bin/env python3
"""check-test-claims.py PROGRAM CLAIMS: the ctest runs of a test program
between them run every GoogleTest test it holds, and each run stays within
the tests of its own sources.

The tests of a folder are built into one program; each ctest test runs the
part of it its sources define, through --gtest_filter. CLAIMS has a line
"test NAME FILTER" per test (the filter naming the tests of its sources) and
a line "run RUN NAME FILTER" per ctest run of it, where FILTER is "=" for the
test's own tests, "=-PATTERNS" for those less some, or a filter of its own.
A test no run reaches would never run; a run that reaches another test's
tests would run them a second time, beside tests they were not written for.
Exits 1 naming them.
"""
import fnmatch
import subprocess
import sys


def listed_tests(program):
    out = subprocess.run([program, "--gtest_list_tests"], check=True,
                         capture_output=True, text=True).stdout
    suite = None
    for line in out.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
        else:
            yield suite + line.split("#")[0].strip()


def matches(filt, name):
    """GoogleTest's filter: patterns with * and ?, separated by ":"; after a
    "-", the patterns left out."""
    positive, _, negative = filt.partition("-")

    def any_of(patterns):
        return any(fnmatch.fnmatchcase(name, p) for p in patterns.split(":") if p)
    return any_of(positive or "*") and not any_of(negative)


def main():
    program, claims = sys.argv[1], sys.argv[2]
    own, runs = {}, []
    with open(claims, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "test":
                own[words[1]] = words[2]
            elif words[0] == "run":
                run, test, filt = words[1], words[2], words[3]
                if filt == "=":
                    filt = own[test]
                elif filt.startswith("=-"):
                    filt = own[test] + filt[1:]
                runs.append((run, test, filt))
    faults = []
    tests = list(listed_tests(program))
    reached = {name: 0 for name in tests}
    for run, test, filt in runs:
        hits = [name for name in tests if matches(filt, name)]
        if not hits:
            faults.append(f"{run}: its filter runs no test")
        for name in hits:
            reached[name] += 1
            if not matches(own[test], name):
                faults.append(f"{run}: runs {name}, which is not a test of {test}")
    for name, count in reached.items():
        if count == 0:
            faults.append(f"{name}: no ctest run runs it")
    owners = {name: [t for t, f in own.items() if matches(f, name)] for name in tests}
    for name, tests_of in owners.items():
        if len(tests_of) > 1:
            faults.append(f"{name}: claimed by {', '.join(tests_of)}")
    for fault in faults:
        print(fault)
    print(f"{len(tests)} tests, {len(own)} ctest tests, {len(runs)} runs, {len(faults)} faults")
    return 1 if faults or not tests else 0


if __name__ == "__main__":
    sys.exit(main())
