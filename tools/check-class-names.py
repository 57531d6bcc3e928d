#!/usr/bin/env python3
"""Fails when two libraries' headers define a class or struct of one name.

    tools/check-class-names.py [TOP]

Every shared library of the tree loads into one program beside the others,
so a class that two of them define is two definitions of one symbol: which
virtual table, destructor or inline function a caller gets then depends on
the link order. This check reads the headers of every top-level folder that
holds a CMakeLists.txt anywhere in it (the stand-ins and the deliverables
alike, whatever their names; files git ignores, such as build folders, are
not read) and lists each qualified class name that headers of two
libraries define.

A header belongs to the library whose module folder holds it (the MODULES of
`zyl_add_library` in the CMakeLists.txt beside that folder); a header in no
module folder belongs to the folder of its nearest CMakeLists.txt, unless it
lies in a folder of tests (`tests`, `utests`, `*-tests`, `testing`,
`fixtures`), whose headers only test programs include. A definition is
`class` or `struct` with a body or a base list, at namespace scope or nested
in another class (named by its scopes: `A::Impl` and `B::Impl` differ);
forward declarations, `enum class`, template parameters, classes local to a
function and classes of an unnamed namespace (no linkage across libraries)
are not. Ends with 1 and names each clash, else 0.
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # no cache folder left in tools/
from treefiles import tree_files  # noqa: E402

HEADER_SUFFIXES = (".h", ".hh", ".hpp", ".hxx")
TEST_FOLDER = re.compile(r"^(tests|utests|.*-tests|testing|fixtures)$")
LIBRARY_CALL = re.compile(r"\bzyl_add_library\s*\(([^)]*)\)", re.S)
LIBRARY_KEYWORDS = {"BINDINGS", "MODULES", "DEPS", "PRIVATE_DEPS"}
TOKEN = re.compile(r"[A-Za-z_]\w*|::|\S")


def library_folders(top, files):
    """Maps each module folder of a zyl_add_library call to its library;
    and the folders that hold a CMakeLists.txt."""
    owners = {}
    cmake_folders = set()
    for relative in files:
        if os.path.basename(relative) != "CMakeLists.txt":
            continue
        folder = os.path.dirname(os.path.join(top, relative))
        cmake_folders.add(folder)
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8", errors="replace") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for call in LIBRARY_CALL.finditer(text):
            words = call.group(1).split()
            if not words:
                continue
            in_modules = False
            for word in words[1:]:
                if word in LIBRARY_KEYWORDS:
                    in_modules = word == "MODULES"
                elif in_modules:
                    owners[os.path.normpath(os.path.join(folder, word))] = words[0]
    return owners, cmake_folders


def owner_of(path, top, owners, cmake_folders):
    """The library of a header, or None for a test-only header."""
    folder = os.path.dirname(path)
    if folder in owners:
        return owners[folder]
    parts = os.path.relpath(folder, top).split(os.sep)
    if any(TEST_FOLDER.match(p) for p in parts):
        return None
    while folder != top and folder not in cmake_folders:
        folder = os.path.dirname(folder)
    return os.path.relpath(folder, top) + "/"


def strip_code(text):
    """The text without comments, literals and preprocessor lines."""
    text = re.sub(r"\\\n", " ", text)
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            k = text.find("(", i)
            delim = ")" + text[i + 2:k] + '"'
            j = text.find(delim, k)
            i = n if j < 0 else j + len(delim)
            out.append('""')
        elif c in "\"'":
            # A digit separator (1'000) is no literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""')
        else:
            out.append(c)
            i += 1
    return "".join(out)


def skip_balanced(tokens, i, opening, closing):
    """The index after the token closing tokens[i] (an opening one)."""
    depth = 0
    while i < len(tokens):
        if tokens[i] == opening:
            depth += 1
        elif tokens[i] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def class_head(tokens, i):
    """Reads the head of `class`/`struct` at tokens[i]: (name, index of its
    body's '{') for a definition, else (None, index to go on from)."""
    j = i + 1
    n = len(tokens)
    name = []
    while j < n:
        t = tokens[j]
        if t == "[":
            j = skip_balanced(tokens, j, "[", "]")
        elif t == "alignas":
            j = skip_balanced(tokens, j + 1, "(", ")")
        elif t == "final" and j + 1 < n and tokens[j + 1] in ("{", ":"):
            j += 1
        elif t == "::":
            name.append(t)
            j += 1
        elif t == "<" and name:
            # A specialisation: its arguments are part of the name.
            end = skip_balanced(tokens, j, "<", ">")
            name.append("".join(tokens[j:end]))
            j = end
        elif re.match(r"[A-Za-z_]", t):
            # A word after a complete name starts another one: the first was
            # an export macro, or this is a declaration (`struct stat buf;`)
            # which what follows tells apart.
            if name and name[-1] != "::":
                name = []
            name.append(t)
            j += 1
        else:
            break
    if not name or j >= n:
        return None, j
    if tokens[j] == "{":
        return "".join(name), j
    if tokens[j] == ":":
        k = j
        while k < n and tokens[k] not in ("{", ";"):
            k = skip_balanced(tokens, k, "<", ">") if tokens[k] == "<" else k + 1
        if k < n and tokens[k] == "{":
            return "".join(name), k
    return None, j


def defined_classes(text):
    """The qualified names of the classes a header defines."""
    tokens = TOKEN.findall(strip_code(text))
    found = []
    scopes = []  # (kind, name): kind "ns", "class" or "block"
    pending = None  # what the next '{' opens
    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t == "namespace":
            j = i + 1
            name = []
            while j < len(tokens) and tokens[j] not in ("{", ";", "="):
                name.append(tokens[j])
                j += 1
            if j < len(tokens) and tokens[j] == "{":
                pending = ("ns", "".join(name) or "(anonymous)")
            i = j
            continue
        if t == "extern" and i + 1 < len(tokens) and tokens[i + 1] == '"':
            pending = ("link", None)
            i += 1
            continue
        if t == "enum":
            j = i + 1
            while j < len(tokens) and tokens[j] not in ("{", ";"):
                j += 1
            if j < len(tokens) and tokens[j] == "{":
                j = skip_balanced(tokens, j, "{", "}")
            i = j
            continue
        if t in ("class", "struct") and (i == 0 or tokens[i - 1] not in ("<", ",", "friend")):
            name, j = class_head(tokens, i)
            if name is not None:
                local = any(kind == "block" for kind, _ in scopes)
                hidden = any(kind == "ns" and n == "(anonymous)" for kind, n in scopes)
                if not local and not hidden:
                    found.append("::".join([n for k, n in scopes if k != "link"] + [name]))
                pending = ("block" if local else "class", name)
            i = j
            continue
        if t == "{":
            scopes.append(pending or ("block", ""))
            pending = None
        elif t == "}":
            if scopes:
                scopes.pop()
        elif t == ";":
            pending = None
        i += 1
    return found


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    files = tree_files(top)
    owners, cmake_folders = library_folders(top, files)
    where = {}  # class name -> {library: [header, ...]}
    headers = 0
    for relative in files:
        # Headers of the folders the build reads (a top-level folder with a
        # CMakeLists.txt somewhere in it).
        if not relative.endswith(HEADER_SUFFIXES) or os.sep not in relative:
            continue
        root = os.path.join(top, relative.split(os.sep)[0])
        if not any(f == root or f.startswith(root + os.sep) for f in cmake_folders):
            continue
        path = os.path.join(top, relative)
        library = owner_of(path, top, owners, cmake_folders)
        if library is None:
            continue
        headers += 1
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for name in defined_classes(text):
            where.setdefault(name, {}).setdefault(library, []).append(relative)
    clashes = {name: libs for name, libs in where.items() if len(libs) > 1}
    for name in sorted(clashes):
        print("class %s is defined by several libraries:" % name, file=sys.stderr)
        for library in sorted(clashes[name]):
            print("  %s: %s" % (library, ", ".join(clashes[name][library])), file=sys.stderr)
    if clashes:
        return 1
    print("%d classes in %d headers of %d libraries: each defined by one library" %
          (len(where), headers, len({l for libs in where.values() for l in libs})))
    return 0


if __name__ == "__main__":
    sys.exit(main())
