#!/usr/bin/env python3
"""Checks the #include lines of src/ against the module table in src/CMakeLists.txt.

Each `paillette_module(NAME DIR LINKS...)` line makes the sources directly in src/DIR one
library; its links that are modules of the table are the folders it may include. Fails on:
  - an include of a folder the including module does not link (or of a folder no module owns),
  - any include of game code from src/platform/,
  - a listed module link that no file of the module includes,
  - a module line for a folder without sources, or a source folder without a module line.
Other links (external packages) are not checked. Usage: scripts/check_layers.py [REPO]
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
MODULE_CALL = re.compile(r"paillette_module\s*\(([^)]*)\)", re.S)


def read_table(cmake_file):
    """Returns {dir: (name, [links])} in table order."""
    text = open(cmake_file, encoding="utf-8").read()
    text = "\n".join(line.split("#", 1)[0] for line in text.splitlines())
    table = {}
    for match in MODULE_CALL.finditer(text):
        words = match.group(1).split()
        if len(words) < 2:
            continue
        table[words[1]] = (words[0], words[2:])
    return table


def sources_in(folder):
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, f) for f in os.listdir(folder)
                  if f.endswith(SOURCE_SUFFIXES) and os.path.isfile(os.path.join(folder, f)))


def owner_of(path, dirs):
    """The module folder that holds src-relative path: the longest folder that is a prefix."""
    best = None
    for d in dirs:
        if path.startswith(d + "/") and os.path.dirname(path) == d:
            if best is None or len(d) > len(best):
                best = d
    return best


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    src = os.path.join(repo, "src")
    table = read_table(os.path.join(src, "CMakeLists.txt"))
    names = {name: d for d, (name, _) in table.items()}
    faults = []

    # Every folder with sources has a line, and every line has sources.
    for root, _, files in os.walk(src):
        rel = os.path.relpath(root, src)
        if rel == "." or not any(f.endswith(SOURCE_SUFFIXES) for f in files):
            continue
        if rel not in table:
            faults.append(f"src/{rel}: sources but no paillette_module line in src/CMakeLists.txt")
    for d, (name, _) in table.items():
        if not sources_in(os.path.join(src, d)):
            faults.append(f"{name}: src/{d} has no sources; drop the line")

    for d, (name, links) in table.items():
        allowed = {names[link] for link in links if link in names}
        for link in links:
            if link.startswith(("platform_", "game_")) and link not in names:
                faults.append(f"{name}: links {link}, which is no module of the table")
        used = set()
        for file in sources_in(os.path.join(src, d)):
            rel_file = os.path.relpath(file, src)
            for number, line in enumerate(open(file, encoding="utf-8"), 1):
                match = INCLUDE.match(line)
                if not match or "/" not in match.group(1):
                    continue
                target = owner_of(match.group(1), table.keys())
                where = f"src/{rel_file}:{number}: #include \"{match.group(1)}\""
                if d.startswith("platform/") and not match.group(1).startswith("platform/"):
                    faults.append(f"{where}: the engine layer includes game code")
                    continue
                if target is None:
                    if os.path.exists(os.path.join(src, match.group(1))):
                        faults.append(f"{where}: no module owns that folder")
                    continue  # a header of a package, found on its own include path
                if target == d:
                    continue
                used.add(target)
                if target not in allowed:
                    faults.append(f"{where}: {name} does not link {table[target][0]}")
        for target in sorted(allowed - used):
            faults.append(f"{name}: links {table[target][0]} but includes nothing of src/{target}")

    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} fault(s); the table is src/CMakeLists.txt", file=sys.stderr)
        return 1
    print(f"check_layers: {len(table)} modules, includes match the table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
