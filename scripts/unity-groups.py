#!/usr/bin/env python3
"""unity-groups.py MANIFEST OUTPUT: the unity batches of every target.

A unity build compiles several source files of a target as one translation
unit, so what one file defines at namespace scope is seen by the files after
it. Two files may share a batch only when that cannot change them:
- they define no namespace-scope name in common (a function, type, variable
  or alias, file-local or not), neither themselves nor in the project headers
  they include (headers are shared, and a name they declare is one entity
  wherever it is declared): the same name twice is at
  best a compile error, and at worst an overload that a call of the other
  file picks;
- a file with a using-directive at namespace scope is followed only by files
  with the same using-directives;
- a file that defines a macro is compiled alone (its macro would reach the
  files after it, and headers that an earlier file included are not read
  again for it).

MANIFEST has a line per source: target, its folder, the largest batch and the
source (tab-separated), in the target's source order. OUTPUT gets a line per
batched source: target, source and batch name. A source a target shares with
another target of its folder, or one that sits alone, is left out: CMake
compiles it on its own.
"""
import collections
import os
import re
import sys

SOURCE_ENDINGS = (".cpp", ".cc", ".cxx")


def strip_text(text):
    """The code without comments, strings and character literals."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            out.append(" ")
            i = n if j < 0 else j + 2
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            out.append('""')
            i = n if end < 0 else end + len(m.group(1)) + 2
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


FUNCTION = re.compile(
    r"(?:^|[\s*&>:])(~?[A-Za-z_]\w*)\s*(?:<[^<>;{}]*>\s*)?\([^;{}]*\)\s*"
    r"(?:const\s*|noexcept(?:\([^)]*\))?\s*|override\s*|final\s*|->[^;{}]+|requires[^;{}]+)*$")
TYPE = re.compile(r"\b(?:struct|class|union|enum(?:\s+(?:class|struct))?)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)\s*(?:final\b\s*)?(?::[^;{}]*)?$")
ALIAS = re.compile(r"\busing\s+([A-Za-z_]\w*)\s*=")
TYPEDEF = re.compile(r"\btypedef\b[^;]*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)?$")
VARIABLE = re.compile(r"^(?:[\w:<>,*&\s]|\[\[[^\]]*\]\])*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:=|\{|$)")
NOT_NAMES = {"if", "for", "while", "switch", "return", "catch", "sizeof", "alignof", "decltype",
             "static_assert", "TEST", "TEST_F", "TEST_P", "INSTANTIATE_TEST_SUITE_P", "operator",
             "namespace", "extern", "template", "else", "do"}


def top_level_split(statement):
    """A declaration's declarators: its parts between commas outside brackets."""
    parts, depth, start = [], 0, 0
    for i, c in enumerate(statement):
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth = max(0, depth - 1)
        elif c == "," and depth == 0:
            parts.append(statement[start:i])
            start = i + 1
    parts.append(statement[start:])
    return parts


class SourceFacts:
    def __init__(self, names, usings, macros, includes=()):
        self.names = names          # what the file itself defines
        self.usings = usings
        self.macros = macros
        self.includes = includes    # the project headers it includes
        self.header_names = {}      # name -> the header that declares it
        self.header_defs = {}       # name -> the header that defines it
        self.defs = set()


def facts_of(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            raw = f.read()
    except OSError:
        return None
    macros = bool(re.search(r"^[ \t]*#[ \t]*define\b", raw, re.M))
    includes = tuple(re.findall(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^>"]+)[>"]', raw, re.M))
    code = strip_text(raw)
    code = re.sub(r"^[ \t]*#.*?(?<!\\)$", " ", code, flags=re.M | re.S)
    names, defs, usings = set(), set(), set()
    # Scopes: a namespace path entry, or None for any other brace.
    stack = []
    last = 0
    pending_head = ""
    for m in re.finditer(r"\bnamespace\s+([\w:]+)\s*\{|\bnamespace\s*\{|\bextern\s+\"\"\s*\{|[{};]", code):
        token = m.group(0)
        segment = pending_head + code[last:m.start()]
        pending_head = ""
        at_namespace_scope = all(s is not None for s in stack)
        def add(name, definition=True):
            # Unqualified: a name of an enclosing namespace is hidden by one of
            # an inner namespace of the same name, so two names clash even in
            # different namespaces.
            if name and name not in NOT_NAMES:
                names.add(name)
                if definition:
                    defs.add(name)
        if token.startswith("namespace") or token.startswith("extern"):
            if token.startswith("namespace") and m.group(1):
                stack.append(m.group(1))
            else:
                stack.append("")
        elif token == "{":
            if at_namespace_scope:
                head = segment.strip()
                if re.search(r"\benum\b(?!\s+(?:class|struct)\b)[^;{}]*$", head):
                    close = code.find("}", m.end())
                    for enumerator in code[m.end():close if close >= 0 else len(code)].split(","):
                        em = re.match(r"\s*([A-Za-z_]\w*)", enumerator)
                        if em:
                            add(em.group(1))
                tm = TYPE.search(head)
                fm = FUNCTION.search(head)
                if tm and not fm:
                    add(tm.group(1))
                elif fm and "::" not in fm.group(1) and not re.search(r"\w::~?\w+\s*(?:<[^<>]*>)?\s*\($", head.split("(")[0] + "("):
                    add(fm.group(1))
                elif "=" in head or re.search(r"\w\s*$", head):
                    vm = VARIABLE.search(head.split("=")[0] if "=" in head else head)
                    if vm and not head.startswith("using"):
                        add(vm.group(1))
            stack.append(None)
        elif token == "}":
            if stack:
                stack.pop()
        else:  # ";"
            if at_namespace_scope:
                stmt = segment.strip()
                um = re.match(r"using\s+namespace\s+([\w:]+)", stmt)
                if um:
                    usings.add(um.group(1))
                elif ALIAS.search(stmt):
                    add(ALIAS.search(stmt).group(1))
                elif stmt.startswith("typedef"):
                    td = TYPEDEF.search(stmt)
                    if td:
                        add(td.group(1))
                elif stmt.startswith("using") and "::" in stmt:
                    add(stmt.rsplit("::", 1)[1].strip())
                elif re.match(r"(?:template\s*<[^;]*>\s*)?(?:class|struct|union|enum(?:\s+(?:class|struct))?)\s+(\w+)(?:\s*:[\w\s]+)?$", stmt):
                    fwd = re.match(r"(?:template\s*<[^;]*>\s*)?(?:class|struct|union|enum(?:\s+(?:class|struct))?)\s+(\w+)", stmt)
                    add(fwd.group(1), definition=False)
                elif stmt and not stmt.startswith(("using", "template", "extern", "friend", "static_assert")) \
                        and "(" not in stmt.split("=")[0]:
                    for position, declarator in enumerate(top_level_split(stmt)):
                        target = declarator.split("=")[0]
                        if position == 0:
                            vm = VARIABLE.search(target)
                            if vm and re.search(r"[\w>*&]\s+\**&*\s*" + re.escape(vm.group(1)), target):
                                add(vm.group(1))
                        else:
                            dm = re.match(r"\s*[*&]*\s*([A-Za-z_]\w*)", target)
                            if dm:
                                add(dm.group(1))
                elif stmt and "(" in stmt.split("=")[0] and not stmt.startswith(("using", "static_assert")):
                    # A declaration or a variable built by a call: a later
                    # definition of the same name in another file overloads it.
                    fm = FUNCTION.search(stmt)
                    if fm and "::" not in fm.group(1):
                        add(fm.group(1), definition="=" in stmt.split("(")[0])
        last = m.end()
    facts = SourceFacts(names, frozenset(usings), macros, includes)
    facts.defs = defs
    return facts


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE_ROOTS = [os.path.join(ROOT, d) for d in ("src", "tests", "tools")]


class Headers:
    """The names the project headers a source includes define, read once."""

    def __init__(self):
        self.facts = {}

    def resolve(self, including, name):
        for folder in [os.path.dirname(including)] + INCLUDE_ROOTS:
            path = os.path.normpath(os.path.join(folder, name))
            if path.startswith(ROOT + os.sep) and os.path.isfile(path):
                return path
        return None

    def names_below(self, source, facts):
        """What the headers below a source declare, and what they define,
        each with the header it comes from."""
        found, defined, seen, todo = {}, {}, set(), [(source, facts)]
        while todo:
            path, f = todo.pop()
            for name in f.includes:
                header = self.resolve(path, name)
                if not header or header in seen:
                    continue
                seen.add(header)
                hf = self.facts.get(header)
                if hf is None:
                    hf = self.facts[header] = facts_of(header)
                if hf is None:
                    continue
                for n in hf.names:
                    found.setdefault(n, header)
                for n in hf.defs:
                    defined.setdefault(n, header)
                todo.append((header, hf))
        return found, defined


class Batch:
    def __init__(self):
        self.files = []
        self.names = set()           # what the files define themselves
        self.header_names = {}       # what their headers declare, and where
        self.header_defs = {}        # what their headers define, and where
        self.usings = None  # the using-directives every later file must share

    def takes(self, facts, largest):
        if len(self.files) >= largest or facts.macros:
            return False
        if self.usings is not None and facts.usings != self.usings:
            return False
        if facts.names & self.names:
            return False
        if any(n in self.header_names for n in facts.names):
            return False
        if any(n in self.names for n in facts.header_names):
            return False
        # Two headers that define one name differently cannot meet.
        for n, header in facts.header_defs.items():
            if self.header_defs.get(n, header) != header:
                return False
        return True

    def add(self, path, facts):
        self.files.append(path)
        self.names |= facts.names
        for n, header in facts.header_names.items():
            self.header_names.setdefault(n, header)
        for n, header in facts.header_defs.items():
            self.header_defs.setdefault(n, header)
        if facts.usings:
            self.usings = facts.usings


def main():
    manifest, output = sys.argv[1], sys.argv[2]
    targets = collections.OrderedDict()
    uses = collections.Counter()
    with open(manifest, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            target, folder, largest, source = line.split("\t")
            if not source.endswith(SOURCE_ENDINGS):
                continue
            entry = targets.setdefault(target, (folder, int(largest), []))
            if source in entry[2]:
                continue
            entry[2].append(source)
            uses[(folder, source)] += 1
    cache = {}
    headers = Headers()
    lines = []
    for target, (folder, largest, sources) in targets.items():
        batches = []
        for source in sources:
            if uses[(folder, source)] > 1:
                continue
            facts = cache.get(source)
            if facts is None:
                facts = cache[source] = facts_of(source)
                if facts is not None:
                    facts.header_names, facts.header_defs = headers.names_below(source, facts)
                    # What a header the file includes only declares is that
                    # header's entity, defined here: not a name of the file's
                    # own. A name the header defines already is another entity.
                    facts.names -= facts.header_names.keys() - facts.header_defs.keys()
            if facts is None or facts.macros:
                continue
            for batch in batches:
                if batch.takes(facts, largest):
                    batch.add(source, facts)
                    break
            else:
                batch = Batch()
                batch.add(source, facts)
                batches.append(batch)
        for number, batch in enumerate(batches):
            if len(batch.files) < 2:
                continue
            for source in batch.files:
                lines.append(f"{target}\t{source}\t{target}_unity_{number}")
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + ("\n" if lines else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
