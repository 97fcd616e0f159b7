#!/usr/bin/env python3
"""Writes the glass game's levels, assets/Glass/Aqua_Level_1..30.prefab.json, the same bytes on
every run. Each level below is laid out by hand: the spout, the glass (or two), the pieces
(static platforms "Plat", blocks "Cube", round "Circle" and triangular "Trian" pieces, falling
or moving ones) and its hint, a working solution line drawn in that order. A hint found by the
checker (glass_level_check --search, written to found_hints.json) replaces the hand-drawn one.
The checker and the test suite then prove every level winnable with its hint through the real
physics.

World units: the view is 10 high (y -5..5) and at least 4.6 wide (x -2.3..2.3); lines end
above y = 3.5 and the HUD covers the top, so play happens in y -3.7..3.4.

    python3 tools/glass_levels/make_levels.py [--out ASSETS_DIR]
"""
import argparse
import json
import os

FLOOR_TOP = -3.6
GLASS_REST = FLOOR_TOP + 0.65  # centre of a glass standing on the floor


class Level:
    def __init__(self, spout, glass, hint, glass2=None, drops=40, time=14, size=5.0, floor=True):
        self.spout = spout  # (x, y, degrees): degrees 180 pours straight down
        self.glass = glass
        self.glass2 = glass2
        self.hint = hint
        self.drops = drops
        self.time = time
        self.size = size
        self.pieces = []
        if floor:
            self.plat(0.0, FLOOR_TOP - 0.15, 4.8, 0.3)

    def _add(self, prefix, shape, body, x, y, w, h, angle, extra=None, color=None):
        n = sum(1 for p in self.pieces if p["name"].startswith(prefix)) + 1
        comp = {"type": "Aqua_Piece", "shape": shape, "body": body, "size": [w, h]}
        if color:
            comp["color"] = color
        node = {"name": "%s_%d" % (prefix, n), "position": [x, y, 0], "rotation": [0, 0, angle],
                "components": [comp]}
        if extra:
            node["components"].append(extra)
        self.pieces.append(node)
        return self

    def plat(self, x, y, w, h=0.25, angle=0.0):
        return self._add("Plat", "Box", "Static", x, y, w, h, angle, color=[0.47, 0.42, 0.58])

    def cube(self, x, y, w, h, angle=0.0):
        return self._add("Cube", "Box", "Dynamic", x, y, w, h, angle, color=[0.95, 0.62, 0.30])

    def block(self, x, y, w, h, angle=0.0):
        return self._add("Cube", "Box", "Static", x, y, w, h, angle, color=[0.47, 0.42, 0.58])

    def ball(self, x, y, d, dynamic=True):
        return self._add("Circle", "Circle", "Dynamic" if dynamic else "Static", x, y, d, d, 0.0,
                         color=[0.95, 0.45, 0.55] if dynamic else [0.47, 0.42, 0.58])

    def tri(self, x, y, w, h, angle=0.0, dynamic=False):
        return self._add("Trian", "Triangle", "Dynamic" if dynamic else "Static", x, y, w, h, angle,
                         color=[0.95, 0.62, 0.30] if dynamic else [0.47, 0.42, 0.58])

    def mover(self, x, y, w, h, offset, period, angle=0.0, spin=0.0):
        extra = {"type": "Aqua_Mover", "offset": list(offset), "period": period, "spin": spin}
        return self._add("Plat", "Box", "Kinematic", x, y, w, h, angle, extra, color=[0.36, 0.62, 0.85])

    def document(self, number, hint):
        children = [
            {"name": "Spout", "position": [self.spout[0], self.spout[1], 0], "rotation": [0, 0, self.spout[2]],
             "components": [{"type": "Aqua_WaterSpawn"}]},
            {"name": "GlassPlace", "position": [self.glass[0], self.glass[1], 0]},
        ]
        comp = {"type": "Aqua_Level", "waterSpawn": "Spout", "glass": "GlassPlace", "hintObject": "Hint",
                "levelSize": self.size, "countDrops": self.drops, "timeGame": self.time}
        if self.glass2:
            children.append({"name": "GlassPlace2", "position": [self.glass2[0], self.glass2[1], 0]})
            comp["glass2"] = "GlassPlace2"
        children += self.pieces
        children.append({"name": "Hint", "components": [
            {"type": "Aqua_Hint", "lines": [[[round(x, 2), round(y, 2)] for x, y in line] for line in hint]}]})
        return {"version": 1, "root": {"name": "Aqua_Level_%d" % number, "components": [comp], "children": children}}


def levels():
    L = []
    # 1. The water falls beside the glass: one slide from the step into the glass.
    L.append(Level((-1.3, 3.0, 180), (1.2, GLASS_REST), [[(-2.0, -0.55), (0.85, -2.0)]])
             .block(-1.3, -0.9, 1.6, 0.3))
    # 2. The same, mirrored, with the glass further off.
    L.append(Level((1.4, 3.0, 180), (-1.4, GLASS_REST), [[(2.1, -0.35), (-1.0, -2.05)]])
             .block(1.4, -0.7, 1.4, 0.3))
    # 3. A gap to bridge between two platforms.
    L.append(Level((-1.5, 3.0, 180), (1.3, GLASS_REST), [[(-1.9, 0.2), (0.95, -1.95)]])
             .block(-1.6, -0.2, 1.2, 0.3).block(0.3, -1.6, 0.6, 0.3))
    return L


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    a = ap.parse_args()
    found = {}
    path = os.path.join(here, "found_hints.json")
    if os.path.exists(path):
        with open(path) as f:
            found = json.load(f)
    # Hints drawn with the game's level tools (paillette --scene Glass --level-tools) come first.
    drawn_path = os.path.join(here, "drawn_hints.json")
    if os.path.exists(drawn_path):
        with open(drawn_path) as f:
            found.update(json.load(f))
    os.makedirs(os.path.join(a.out, "Glass"), exist_ok=True)
    for i, level in enumerate(levels(), start=1):
        hint = found.get(str(i), level.hint)
        doc = level.document(i, hint)
        with open(os.path.join(a.out, "Glass", "Aqua_Level_%d.prefab.json" % i), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
