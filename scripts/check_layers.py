#!/usr/bin/env python3
"""Fails when a source file reaches a project header from a layer above its own.

A file reaches a header by including it, in quotes or in angle brackets (the project root is on
the include path, so both compile), or by declaring one of the header's classes ahead
(`class GameWindow;`), which lets a pointer to an upper layer's type through without its
include.

The layers, lowest first, are the table below; docs/architecture.md explains them. A file may
include headers of its own folder and of any lower layer. Folders that share a layer are
siblings and do not include each other, except for the meeting points listed in SHARED (the
screen manager, through which screens and menus reach each other) and in OPEN_LAYERS. Tests, benchmarks and tools
sit above everything and are not checked.

PENDING lists upward includes that are known and not yet taken apart. Each entry must still
exist: once an include is gone its entry has to go too, so the list only shrinks.
"""

import argparse
import os
import re
import sys

# Lowest first; the folders of one entry are siblings.
LAYERS = [
    ["engine", "common"],
    ["platform/headless"],
    ["config"],
    ["core", "persistence"],
    ["services"],
    ["monetisation"],
    ["flow"],
    ["screens", "menus"],
    ["platform/services", "platform/sdl"],
    ["platform/web"],
    ["app"],
]

# Files that belong to another layer than their folder's: the settings screen lives with the
# other player settings but is a screen.
PLACED = {
    "services/SettingsWindow.h": "screens",
    "services/SettingsWindow.cpp": "screens",
}

# Layers whose folders may include each other: the engine and the small helpers are built and
# used as one.
OPEN_LAYERS = {0}

# Headers that siblings of their folder may include: the screen manager, and the flying key,
# a widget that the menus, the daily reward and the shop carry as well as the game screen.
SHARED = {
    "screens/BaseWindow.h",
    "screens/WindowManager.h",
    "screens/GameWindowAnimation.h",
}

# Known upward or sideways includes still to be taken apart, as "file -> header".
PENDING = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+(?:"([^"]+)"|<([^>]+)>)')
# A declaration ahead of a class at namespace scope: `class Name;` or `struct Name;`.
FORWARD = re.compile(r'^\s*(?:class|struct)\s+([A-Za-z_]\w*)\s*;')
# A class definition in a header: the name followed by a base list, `final` or the body.
DEFINITION = re.compile(r'^\s*(?:class|struct)\s+([A-Za-z_]\w*)\s*(?:final\s*)?(?::[^:]|\{|$)')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def folder_of(path):
    """The layered folder a project path belongs to, or None."""
    if path in PLACED:
        return PLACED[path]
    best = None
    for layer in LAYERS:
        for folder in layer:
            if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
    return best


def rank_of(folder):
    for rank, layer in enumerate(LAYERS):
        if folder in layer:
            return rank
    raise KeyError(folder)


def allowed(source, header):
    """Whether the file `source` may include `header`; both are paths from the project root."""
    own, target = folder_of(source), folder_of(header)
    if own is None or target is None or own == target:
        return True
    if rank_of(target) < rank_of(own):
        return True
    if rank_of(target) > rank_of(own):
        return False
    return rank_of(own) in OPEN_LAYERS or header in SHARED


def layered_files(root):
    """Every (path, project path) of a source file in the layered folders under root."""
    for layer in LAYERS:
        for folder in layer:
            base = os.path.join(root, folder)
            for directory, _, names in os.walk(base):
                for name in sorted(names):
                    if not name.endswith(SOURCE_SUFFIXES):
                        continue
                    path = os.path.join(directory, name)
                    source = os.path.relpath(path, root).replace(os.sep, "/")
                    if folder_of(source) != folder and source not in PLACED:
                        continue  # a deeper folder of its own, walked on its own
                    yield path, source


def definitions(root):
    """The header that defines each class name, for the names only one header defines."""
    found = {}
    for path, source in layered_files(root):
        if not source.endswith((".h", ".hpp")):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                match = DEFINITION.match(line)
                if match:
                    found.setdefault(match.group(1), set()).add(source)
    return {name: next(iter(headers)) for name, headers in found.items() if len(headers) == 1}


def includes(root):
    """Every (file, line, header, how) of the layered folders under root: each include, and
    each declaration ahead of a class that a project header defines, as that header."""
    defined = definitions(root)
    for path, source in layered_files(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if match:
                    yield source, number, match.group(1) or match.group(2), "includes"
                    continue
                match = FORWARD.match(line)
                if match and match.group(1) in defined:
                    header = defined[match.group(1)]
                    if header != source:
                        yield source, number, header, f"declares {match.group(1)} of"


def check(root, pending):
    """Returns the error lines; empty when the tree keeps to the layers."""
    errors, seen = [], set()
    for source, number, header, how in includes(root):
        if allowed(source, header):
            continue
        pair = f"{source} -> {header}"
        if pair in pending:
            seen.add(pair)
            continue
        errors.append(
            f"{source}:{number}: {how} {header}, from the layer of {folder_of(header)}/, "
            f"above the layer of {folder_of(source)}/")
    for pair in sorted(pending - seen):
        errors.append(f"pending entry no longer needed, remove it: {pair}")
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    errors = check(os.path.abspath(args.root), set(PENDING))
    for line in errors:
        print(line, file=sys.stderr)
    if errors:
        print(f"include layers: {len(errors)} problem(s); see docs/architecture.md",
              file=sys.stderr)
        return 1
    print(f"include layers: kept ({len(PENDING)} known exception(s) still pending)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
