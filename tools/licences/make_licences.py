#!/usr/bin/env python3
"""Writes the about screen's licence notes as a C++ source: for every package of the
"engine libraries" and "fonts" sections of scripts/debian-packages.txt (what the game links,
compiles in or ships), the upstream name, copyright holders and licence of its main files, read
from the package's Debian copyright file, then the texts of the short licences they name.

Run by the build:
    python3 tools/licences/make_licences.py PACKAGE_LIST VERSION OUTPUT.cpp [DOC_ROOT]
"""
import os
import sys

SECTIONS = ("engine libraries", "fonts")
# Longer licence texts (the GPL family, FreeType's) are named, not copied: they stay in the
# copyright file on every system the package is installed on.
MAX_LICENCE_TEXT = 2500
MAX_COPYRIGHT_LINES = 4


def packages(list_file):
    """The packages listed under the wanted comment headings, in order."""
    chosen, section = [], None
    with open(list_file, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            if line.startswith("#"):
                section = line.lstrip("# ").strip()
                continue
            if section in SECTIONS:
                chosen.append(line.split()[0])
    return chosen


def paragraphs(text):
    """Machine-readable copyright paragraphs as lists of (field, [lines])."""
    out, current, field = [], [], None
    for raw in text.splitlines():
        if not raw.strip():
            if current:
                out.append(current)
            current, field = [], None
            continue
        if raw[0] in " \t" and field is not None:
            value = raw.strip()
            current[-1][1].append("" if value == "." else value)
            continue
        if ":" in raw:
            name, value = raw.split(":", 1)
            field = name.strip().lower()
            current.append((field, [value.strip()] if value.strip() else []))
    if current:
        out.append(current)
    return out


def get(paragraph, name):
    for field, lines in paragraph:
        if field == name:
            return lines
    return None


def describe(package, doc_root):
    path = os.path.join(doc_root, package, "copyright")
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return None, {}
    paras = paragraphs(text)
    if not paras:
        return None, {}
    upstream = (get(paras[0], "upstream-name") or [package])[0]
    main = next((p for p in paras if (get(p, "files") or [""])[0].split()[:1] == ["*"]), None)
    if main is None:
        main = next((p for p in paras if get(p, "files")), paras[0])
    holders = []
    for h in get(main, "copyright") or []:
        for lead in ("Copyright", "(c)", "(C)", "©"):
            if h.startswith(lead):
                h = h[len(lead):].strip()
        if h:
            holders.append(h)
    holders = holders[:MAX_COPYRIGHT_LINES]
    licence_lines = get(main, "license") or ["see the copyright file"]
    licence = licence_lines[0]
    texts = {}
    if len(licence_lines) > 1:
        texts[licence] = "\n".join(licence_lines[1:]).strip()
    for p in paras:
        if get(p, "files") is None and get(p, "license"):
            lines = get(p, "license")
            if len(lines) > 1:
                texts.setdefault(lines[0], "\n".join(lines[1:]).strip())
    body = "".join(f"  Copyright {h}\n" for h in holders) + f"  Licence: {licence}\n"
    return (upstream, body, licence, path), texts


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    list_file, version, output = sys.argv[1:4]
    doc_root = sys.argv[4] if len(sys.argv) > 4 else "/usr/share/doc"
    entries, licences, long_names, missing = {}, {}, set(), []
    for package in packages(list_file):
        described, texts = describe(package, doc_root)
        if described is None:
            missing.append(package)
            continue
        upstream, body, licence, path = described
        # Several packages of one upstream (Mesa's) share one entry.
        names, _ = entries.setdefault(upstream, ([], body))
        names.append(package)
        for name in [licence] + [n.strip() for n in licence.replace(" or ", ",").replace(" and ", ",").split(",")]:
            body = texts.get(name)
            if body and len(body) <= MAX_LICENCE_TEXT:
                licences.setdefault(name, body)
            elif body:
                long_names.add((name, path))
    notes = "\n".join(
        f"{upstream} (Debian package{'s' if len(names) > 1 else ''} {', '.join(names)})\n{body}"
        for upstream, (names, body) in entries.items())
    if licences:
        notes += "\n"
        for name, body in sorted(licences.items()):
            notes += f"\n{name}\n\n{body}\n"
    if long_names:
        notes += "\nThe full texts of these licences are in the copyright files:\n"
        for name, path in sorted(long_names):
            notes += f"  {name}: {path}\n"
    if missing:
        notes += "\nNo copyright file was found for: " + ", ".join(missing) + "\n"
        print("make_licences: no copyright file for " + ", ".join(missing), file=sys.stderr)
    delimiter = "LICENCES"
    if ")" + delimiter + '"' in notes:
        sys.exit("make_licences: the notes contain the raw string's delimiter")
    source = (
        "// Written by tools/licences/make_licences.py from the Debian copyright files; do not edit.\n"
        '#include "scenes/about_notes.h"\n\n'
        "namespace scenes::about {\n\n"
        f'const char* const kVersion = "{version}";\n\n'
        f'const char* const kLicenceNotes = R"{delimiter}({notes}){delimiter}";\n\n'
        "}  // namespace scenes::about\n"
    )
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    # Written only when it changes, so an unchanged system does not rebuild the game.
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == source:
                return
    except OSError:
        pass
    with open(output, "w", encoding="utf-8") as f:
        f.write(source)


if __name__ == "__main__":
    main()
