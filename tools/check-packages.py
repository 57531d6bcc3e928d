#!/usr/bin/env python3
"""Checks that every find of the CMake files has its Debian package listed.

    tools/check-packages.py [TOP]

Reads each find_package, pkg_check_modules, find_library, find_path and
find_program of the tree's CMake files (every CMakeLists.txt and *.cmake
file that git does not ignore), names inside a foreach taken from its
list. Each name must have its packages in
tools/cmake-finds.txt, and each of those packages must be in
tools/packages.txt. A REQUIRED find must moreover have its packages
installed by every command whose configuration reaches it: the benchmarks'
finds (the bench/ folder, or under a condition on ZYL_BENCH) by the bench
command, the tests' finds (under a condition on ZYL_TESTS, ZYL_FUZZ or a
`...Tests` target) by the test command, every other find by the sample, test
and bench commands. Ends with 1 and names each miss, else 0.
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # no cache folder left in tools/
from treefiles import tree_files  # noqa: E402

FINDS = {
    "find_package": "package",
    "pkg_check_modules": "module",
    "pkg_search_module": "module",
    "find_library": "library",
    "find_path": "path",
    "find_file": "path",
    "find_program": "program",
}
COMMANDS = ("sample", "test", "bench")
# Keywords of the finds' argument lists, which are no names.
FIND_KEYWORDS = {
    "REQUIRED", "QUIET", "IMPORTED_TARGET", "GLOBAL", "NO_CMAKE_PATH", "NO_CMAKE_ENVIRONMENT_PATH", "NAMES",
    "NAMES_PER_DIR", "HINTS", "PATHS", "PATH_SUFFIXES", "DOC", "NO_DEFAULT_PATH", "NO_CACHE", "OPTIONAL",
    "CONFIG", "MODULE", "NO_MODULE", "COMPONENTS", "OPTIONAL_COMPONENTS", "EXACT", "NO_POLICY_SCOPE",
    "NO_SYSTEM_ENVIRONMENT_PATH", "NO_CMAKE_SYSTEM_PATH", "VALIDATOR", "ENV",
}
COMMAND_CALL = re.compile(r"([A-Za-z_]\w*)\s*\(")


def read_table(path, minimum):
    """The lines of a list as lists of words, without comments."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) < minimum:
                raise SystemExit("%s:%d: expected at least %d words" % (path, number, minimum))
            rows.append(words)
    return rows


def cmake_calls(text):
    """The commands of a CMake file: (line, name, [arguments])."""
    calls = []
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c == "#":
            if text.startswith("#[[", i) or text.startswith("#[=", i):
                j = text.find("]]", i) if text.startswith("#[[", i) else text.find("]=]", i)
                j = n if j < 0 else j + 2
            else:
                j = text.find("\n", i)
                j = n if j < 0 else j
            line += text.count("\n", i, j)
            i = j
        else:
            m = COMMAND_CALL.match(text, i)
            if not m or (i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")):
                i += 1
                continue
            start_line = line
            j = m.end()
            depth = 1
            args = []
            word = []
            while j < n and depth > 0:
                c = text[j]
                if c == '"':
                    k = j + 1
                    while k < n and text[k] != '"':
                        k += 2 if text[k] == "\\" else 1
                    word.append(text[j + 1:k])
                    line += text.count("\n", j, k)
                    j = k + 1
                    continue
                if c == "#" and not word:
                    k = text.find("\n", j)
                    j = n if k < 0 else k
                    continue
                if c == "(":
                    depth += 1
                elif c == ")":
                    depth -= 1
                if c.isspace() or c in "()":
                    if word:
                        args.append("".join(word))
                        word = []
                    if c == "\n":
                        line += 1
                else:
                    word.append(c)
                j += 1
            if word:
                args.append("".join(word))
            calls.append((start_line, m.group(1).lower(), args))
            i = j
    return calls


def reached_by(path, conditions, top):
    """The commands whose configuration reaches a find under `conditions`."""
    text = " ".join(conditions)
    if os.path.relpath(path, top).split(os.sep)[0] == "bench" or "ZYL_BENCH" in text:
        return {"bench"}
    if re.search(r"ZYL_TESTS|ZYL_FUZZ|\w+Tests\b", text):
        return {"test"}
    return set(COMMANDS)


def finds_of(path, top):
    """The finds of a CMake file: (line, kind, names, required, commands)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    found = []
    loops = []  # (variable, items)
    conditions = []
    for line, name, args in cmake_calls(text):
        if name == "foreach" and args:
            items = args[2:] if len(args) > 1 and args[1] == "IN" else args[1:]
            if items[:1] == ["ITEMS"]:
                items = items[1:]
            loops.append((args[0], items))
        elif name == "endforeach" and loops:
            loops.pop()
        elif name == "if":
            conditions.append(" ".join(args))
        elif name == "elseif" and conditions:
            conditions[-1] = " ".join(args)
        elif name == "else" and conditions:
            conditions[-1] = "NOT (%s)" % conditions[-1]
        elif name == "endif" and conditions:
            conditions.pop()
        elif name in FINDS and args:
            kind = FINDS[name]
            if kind == "package":
                candidates = args[:1]
            elif kind == "module":
                candidates = [a for a in args[1:] if a not in FIND_KEYWORDS]
            elif "NAMES" in args:
                rest = args[args.index("NAMES") + 1:]
                candidates = []
                for a in rest:
                    if a in FIND_KEYWORDS:
                        break
                    candidates.append(a)
            else:
                candidates = args[1:2]
            names = []
            for candidate in candidates:
                expanded = [candidate]
                for variable, items in loops:
                    token = "${%s}" % variable
                    expanded = [e.replace(token, item) for e in expanded for item in items] if any(
                        token in e for e in expanded) else expanded
                names.extend(expanded)
            found.append((line, kind, names, "REQUIRED" in args, reached_by(path, conditions, top)))
    return found


def cmake_files(top):
    """The CMake files the build reads: CMakeLists.txt files and *.cmake
    files of the tree (files git ignores, such as build folders, are not)."""
    return [os.path.join(top, f) for f in tree_files(top)
            if os.path.basename(f) == "CMakeLists.txt" or f.endswith(".cmake")]


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    tools = os.path.join(top, "tools")
    installed_by = {}  # package -> commands
    for words in read_table(os.path.join(tools, "packages.txt"), 2):
        unknown = set(words[1:]) - set(COMMANDS)
        if unknown:
            raise SystemExit("tools/packages.txt: %s: no such command %s" % (words[0], ", ".join(sorted(unknown))))
        installed_by.setdefault(words[0], set()).update(words[1:])
    packages_of = {(words[0], words[1]): words[2:] for words in read_table(os.path.join(tools, "cmake-finds.txt"), 3)}
    misses = []
    count = 0
    for path in cmake_files(top):
        where = os.path.relpath(path, top)
        for line, kind, names, required, commands in finds_of(path, top):
            if not names:
                misses.append("%s:%d: a find of kind %s names nothing this check can read" % (where, line, kind))
            for name in names:
                count += 1
                if "${" in name:
                    misses.append("%s:%d: the %s %s is not a name this check can read" % (where, line, kind, name))
                    continue
                packages = packages_of.get((kind, name))
                if packages is None:
                    misses.append("%s:%d: no package is known for the %s %s (tools/cmake-finds.txt)" %
                                  (where, line, kind, name))
                    continue
                for package in packages:
                    have = installed_by.get(package, set())
                    if not have:
                        misses.append("%s:%d: %s (the %s %s) is not in tools/packages.txt" %
                                      (where, line, package, kind, name))
                    elif required and not commands <= have:
                        misses.append("%s:%d: %s (the %s %s, required) is not installed for: %s" %
                                      (where, line, package, kind, name, " ".join(sorted(commands - have))))
    for miss in misses:
        print(miss, file=sys.stderr)
    if misses:
        return 1
    print("%d finds of the CMake files: each package is in tools/packages.txt" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
