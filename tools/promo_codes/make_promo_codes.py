#!/usr/bin/env python3
"""Writes the game's promo-code list (assets/Data/promo_codes.json) from the words in
codes.json beside this script. The game ships only a salt and the SHA-256 digest of
salt + word for each code, so the words cannot be read from the game's files; the salt is
derived from the entry's position and word, so the output is the same at every run.

    python3 tools/promo_codes/make_promo_codes.py [codes.json] [out.json]
"""
import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "codes.json")
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "assets", "Data", "promo_codes.json")
    with open(source, encoding="utf-8") as f:
        data = json.load(f)
    out = []
    for i, entry in enumerate(data["codes"]):
        word = entry["word"]
        salt = hashlib.sha256(f"promo-salt/{i}/{word}".encode("utf-8")).hexdigest()[:16]
        code = {"salt": salt, "digest": hashlib.sha256((salt + word).encode("utf-8")).hexdigest()}
        if "expireDate" in entry:
            code["expireDate"] = entry["expireDate"]
        code["rewards"] = entry["rewards"]
        out.append(code)
    with open(target, "w", encoding="utf-8") as f:
        f.write('{\n  "version": 1,\n  "codes": [\n')
        f.write(",\n".join("    " + json.dumps(c, ensure_ascii=False) for c in out))
        f.write("\n  ]\n}\n")
    print(f"{len(out)} codes written to {target}")


if __name__ == "__main__":
    main()
