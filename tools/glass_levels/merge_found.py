#!/usr/bin/env python3
"""Takes the winning lines that glass_level_check --search printed (its output files, given on
the command line) into found_hints.json, the later ones replacing earlier ones.

    python3 tools/glass_levels/merge_found.py search1.log search2.log ...
"""
import json
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
path = os.path.join(here, "found_hints.json")
found = json.load(open(path)) if os.path.exists(path) else {}
for log in sys.argv[1:]:
    level = None
    for line in open(log):
        m = re.match(r"level (\d+):", line)
        if m:
            level = m.group(1)
            continue
        m = re.match(r"\s+win after \d+ tries: (\[.*\]) \(ink", line)
        if m and level:
            found[level] = json.loads(m.group(1))
with open(path, "w") as f:
    json.dump(dict(sorted(found.items(), key=lambda kv: int(kv[0]))), f, indent=1)
    f.write("\n")
print("hints found for levels", ", ".join(sorted(found, key=int)))
