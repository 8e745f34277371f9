#!/usr/bin/env python3
"""unity_groups_test.py SCRIPT WORKDIR: the unity batches scripts/unity-groups.py
chooses for small made-up targets. WORKDIR must lie inside the source tree
(the script reads only the project's own headers)."""
import os
import shutil
import subprocess
import sys
import unittest

SCRIPT, WORK = sys.argv[1], os.path.abspath(sys.argv[2])


def batches(files, largest=16):
    """Writes FILES (name -> text) into a fresh folder, runs the script over
    the .cpp files as one target and returns the sets of files batched together."""
    folder = os.path.join(WORK, "unity-groups-case")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    manifest = os.path.join(folder, "manifest.txt")
    with open(manifest, "w") as m:
        for name, text in files.items():
            with open(os.path.join(folder, name), "w") as f:
                f.write(text)
            if name.endswith(".cpp"):
                m.write(f"demo\t{folder}\t{largest}\t{os.path.join(folder, name)}\n")
    out = os.path.join(folder, "batches.txt")
    subprocess.run([sys.executable, SCRIPT, manifest, out], check=True)
    groups = {}
    with open(out) as f:
        for line in f:
            _, source, batch = line.rstrip("\n").split("\t")
            groups.setdefault(batch, set()).add(os.path.basename(source))
    return sorted(groups.values(), key=sorted)


class UnityGroupsTest(unittest.TestCase):
    def test_files_sharing_a_name_never_meet(self):
        cases = {
            "a file-local function": "static int Twice(int v) { return 2 * v; }\n",
            "a type in an anonymous namespace": "namespace { struct Row { int v; }; }\n",
            "a constant": "constexpr int kLimit = 4;\n",
            "an alias": "using Cells = int;\n",
        }
        for what, text in cases.items():
            with self.subTest(what):
                got = batches({"a.cpp": text, "b.cpp": text, "c.cpp": "int Other() { return 1; }\n"})
                self.assertFalse(any({"a.cpp", "b.cpp"} <= g for g in got), got)
                self.assertTrue(any("c.cpp" in g for g in got), got)

    def test_a_name_a_header_defines_is_not_the_files_own_definition(self):
        # A header's function is declared there and defined in a file: one
        # entity. A header's template defined there is another entity than
        # the file-local functions of the same name two files define.
        files = {
            "slots.h": "#pragma once\nint Count();\ntemplate <class T> bool Has() { return true; }\n",
            "count.cpp": "#include \"slots.h\"\nint Count() { return 1; }\n",
            "user.cpp": "#include \"slots.h\"\nint User() { return Count(); }\n",
            "a.cpp": "#include \"slots.h\"\nnamespace { bool Has(int v) { return v > 0; } }\n",
            "b.cpp": "#include \"slots.h\"\nnamespace { bool Has(int v) { return v > 1; } }\n",
        }
        got = batches(files)
        self.assertTrue(any({"count.cpp", "user.cpp"} <= g for g in got), got)
        self.assertFalse(any({"a.cpp", "b.cpp"} <= g for g in got), got)

    def test_a_file_that_defines_a_macro_stays_alone(self):
        got = batches({"a.cpp": "#define QUIET 1\nint A() { return QUIET; }\n",
                       "b.cpp": "int B() { return 2; }\n", "c.cpp": "int C() { return 3; }\n"})
        self.assertEqual(got, [{"b.cpp", "c.cpp"}])

    def test_using_directives_must_agree(self):
        got = batches({"a.cpp": "namespace n {}\nusing namespace n;\nint A() { return 1; }\n",
                       "b.cpp": "int B() { return 2; }\n"})
        self.assertEqual(got, [])

    def test_a_final_class_defines_its_own_name_not_its_base(self):
        # Two headers: one defines the base, one a final class derived from it.
        # They are one entity each, so their includers may share a batch; a
        # file of its own defining the derived class's name may not.
        files = {
            "base.h": "#pragma once\nclass Base { public: virtual ~Base() = default; };\n",
            "derived.h": "#pragma once\n#include \"base.h\"\nclass Derived final : public Base {};\n",
            "a.cpp": "#include \"base.h\"\nint A() { return 1; }\n",
            "b.cpp": "#include \"derived.h\"\nint B() { return 2; }\n",
            "c.cpp": "struct Derived { int v; };\nint C() { return 3; }\n",
        }
        got = batches(files)
        self.assertTrue(any({"a.cpp", "b.cpp"} <= g for g in got), got)
        self.assertFalse(any({"b.cpp", "c.cpp"} <= g for g in got), got)

    def test_a_batch_holds_at_most_the_largest_count(self):
        files = {f"f{i}.cpp": f"int F{i}() {{ return {i}; }}\n" for i in range(5)}
        got = batches(files, largest=2)
        self.assertEqual(sorted(len(g) for g in got), [2, 2])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
