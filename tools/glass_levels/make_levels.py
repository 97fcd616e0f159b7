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

    def lv(spout, glass, hint, **kw):
        level = Level(spout, glass, hint, floor=False, **kw)
        # The glass stands on a pedestal of its own: water that misses falls away.
        level.plat(glass[0], glass[1] - 0.775, 1.3, 0.25)
        if kw.get("glass2"):
            g2 = kw["glass2"]
            level.plat(g2[0], g2[1] - 0.775, 1.3, 0.25)
        L.append(level)
        return level

    # 1-5: one slide, the water falling beside the glass.
    lv((-1.4, 3.0, 180), (1.2, -2.2), [[(-1.7, -0.2), (0.75, -1.45)]]).block(-1.4, -0.55, 1.2, 0.3)
    lv((1.4, 3.0, 180), (-1.3, -2.4), [[(1.8, -0.2), (-0.85, -1.65)]]).block(1.4, -0.55, 1.2, 0.3)
    lv((-1.5, 3.0, 180), (1.3, -1.8), [[(-1.8, 0.6), (0.85, -1.05)]]).block(-1.5, 0.25, 1.0, 0.3)
    lv((-0.5, 1.0, 180), (1.5, -2.3), [[(0.05, 0.0), (1.05, -1.55)]]).block(-0.5, -0.3, 1.4, 0.3)
    lv((1.5, 3.0, 180), (-1.4, -1.6), [[(1.8, 0.9), (-0.95, -0.85)]]).block(1.5, 0.55, 1.0, 0.3)
    # 6-10: ramps of the level that lead the wrong way, a funnel, a tilted spout.
    lv((-1.4, 3.0, 180), (1.3, -2.4), [[(-1.0, -0.3), (0.85, -1.65)]]).plat(-1.2, 0.3, 1.6, 0.2, 15).ball(0.0, -0.9, 0.3, dynamic=False)
    lv((1.4, 3.0, 180), (-1.3, -2.4), [[(1.0, -0.3), (-0.85, -1.65)]]).plat(1.2, 0.3, 1.6, 0.2, -15).ball(0.0, -0.9, 0.3, dynamic=False)
    lv((-1.6, 3.0, 225), (1.4, -2.2), [[(-0.6, 0.3), (0.95, -1.45)]]).block(-0.9, 0.0, 0.8, 0.25)
    lv((0.0, 3.0, 180), (-1.3, -2.4), [[(0.5, -0.2), (-0.85, -1.65)]]) \
        .plat(-0.6, 1.0, 1.0, 0.2, -30).plat(0.6, 1.0, 1.0, 0.2, 30).ball(0.45, -0.6, 0.3, dynamic=False)
    lv((1.6, 3.0, 135), (-1.4, -2.0), [[(0.6, 0.0), (-0.95, -1.25)]]).block(0.8, -0.3, 0.8, 0.25)
    # 11-15: obstacles in the way: pegs, triangles, a wall.
    lv((-1.4, 3.0, 180), (1.3, -2.4), [[(-1.0, -0.2), (0.85, -1.65)]]) \
        .block(-1.4, -0.5, 1.0, 0.3).ball(0.2, -0.2, 0.4, dynamic=False)
    lv((1.4, 3.0, 180), (-1.3, -2.4), [[(1.0, -0.2), (-0.85, -1.65)]]) \
        .block(1.4, -0.5, 1.0, 0.3).tri(0.0, -1.3, 0.8, 0.6)
    lv((-1.5, 3.0, 180), (1.4, -2.4), [[(-1.1, 0.4), (0.95, -1.65)]]) \
        .block(-1.5, 0.0, 1.0, 0.3).block(0.2, 0.5, 0.25, 1.4)
    lv((1.5, 3.0, 180), (-1.4, -2.4), [[(1.2, 0.0), (-0.95, -1.65)]]) \
        .block(1.5, -0.3, 1.0, 0.3).tri(0.2, -1.3, 0.6, 0.5)
    lv((1.5, 3.0, 180), (-1.4, -2.0), [[(1.2, 0.3), (-0.95, -1.25)]]) \
        .block(1.5, 0.0, 1.0, 0.3).ball(-0.3, 0.6, 0.5, dynamic=False).tri(0.4, -0.9, 0.6, 0.5, 180)
    # 16-20: falling pieces and moving platforms.
    lv((-1.4, 3.0, 180), (1.3, -2.4), [[(-1.0, -0.2), (0.85, -1.65)]]) \
        .block(-1.4, -0.5, 1.0, 0.3).cube(-1.4, 0.0, 0.5, 0.5)
    lv((1.4, 3.0, 180), (-1.3, -2.4), [[(1.0, -0.2), (-0.85, -1.65)]]) \
        .block(1.4, -0.5, 1.0, 0.3).ball(1.75, 0.0, 0.4)
    lv((-1.4, 3.0, 180), (1.3, -2.4), [[(-1.0, -0.2), (0.85, -1.65)]]) \
        .block(-1.4, -0.5, 1.0, 0.3).mover(0.2, 0.6, 0.8, 0.2, (0.0, -0.8), 3.0)
    lv((-0.5, 1.0, 180), (1.5, -2.4), [[(0.05, -0.1), (1.05, -1.65)]]) \
        .block(-0.5, -0.4, 1.4, 0.3).mover(-1.2, 0.8, 0.9, 0.2, (0.6, 0.0), 2.5)
    lv((1.5, 3.0, 180), (-1.4, -2.2), [[(1.1, 0.1), (-0.95, -1.45)]]) \
        .block(1.5, -0.2, 1.0, 0.3).mover(0.0, 1.4, 1.2, 0.15, (0.0, 0.0), 4.0, spin=45)
    # 21-25: two glasses (21, 24: one, with a falling block or a moving platform): the water is
    # split above, the lines rest on supports sheltered under the splitter.
    def two(spout_x, g1, g2, drops, splitter, supports, extra=None, spout_y=1.2):
        hint = [[(supports[0][0] + 0.05, supports[0][1] + 0.2), (g1[0] + 0.45, g1[1] + 0.75)],
                [(supports[1][0] - 0.05, supports[1][1] + 0.2), (g2[0] - 0.45, g2[1] + 0.75)]]
        level = lv((spout_x, spout_y, 180), g1, hint, glass2=g2, drops=drops)
        splitter(level)
        for x, y in supports:
            level.block(x, y, 0.3, 0.2)
        if extra:
            extra(level)
        return level
    # 22: the water runs off both ends of the splitter, a wall keeps it from one glass and the
    # line leads it over the wall.
    lv((1.4, 3.0, 180), (-1.3, -2.4), [[(0.98, -0.06), (-0.7, -0.85)]]) \
        .block(1.4, -0.5, 1.0, 0.3).cube(1.55, 0.0, 0.4, 0.4).tri(0.0, -1.5, 0.5, 0.4)
    lv((0.0, 1.2, 180), (-1.65, -2.6), [[(-0.3, 0.1), (-1.45, -0.2)]],
       glass2=(1.65, -2.4), drops=50).block(0.0, -0.4, 1.4, 0.3).block(-0.95, -0.9, 0.2, 1.2)
    two(0.0, (-1.65, -2.6), (1.65, -2.0), 50, lambda l: l.ball(0.0, -0.3, 1.3, dynamic=False), [(-0.4, -1.3), (0.4, -1.0)])
    lv((1.5, 3.0, 180), (-1.4, -2.3), [[(1.2, 0.2), (-0.95, -1.55)]]) \
        .block(1.5, -0.1, 1.0, 0.3).mover(0.0, 1.3, 0.8, 0.15, (-0.6, 0.0), 3.0).ball(0.3, -1.5, 0.35, dynamic=False)
    lv((0.2, 1.2, 180), (-1.65, -2.7), [[(-0.2, 0.15), (-1.45, -0.15)]],
       glass2=(1.65, -2.4), drops=55).block(0.0, -0.4, 1.4, 0.3).block(-0.95, -0.85, 0.2, 1.3).ball(0.45, -0.15, 0.2, dynamic=False)
    # 26-30: everything together.
    lv((-1.4, 3.0, 180), (1.4, -2.5), [[(-1.0, -0.3), (0.95, -1.75)]]) \
        .block(-1.4, -0.6, 1.0, 0.3).mover(0.1, 0.3, 0.7, 0.2, (0.0, 0.7), 2.0).ball(0.6, -0.8, 0.35, dynamic=False)
    lv((1.5, 3.0, 180), (-1.4, -2.5), [[(1.1, -0.2), (-0.95, -1.75)]]) \
        .block(1.5, -0.5, 1.0, 0.3).cube(1.5, 0.2, 0.4, 0.4).tri(-0.2, 0.4, 0.6, 0.5).block(0.3, -1.9, 0.2, 1.0)
    two(0.0, (-1.65, -2.5), (1.65, -2.5), 55, lambda l: l.block(0.0, -0.5, 1.4, 0.3), [(-0.45, -1.2), (0.45, -1.2)],
        lambda l: l.mover(0.0, 1.2, 0.9, 0.15, (0.0, 0.0), 4.0, spin=60), spout_y=2.8)
    lv((-1.6, 3.0, 225), (1.5, -2.6), [[(-0.5, 0.1), (1.05, -1.85)]]) \
        .block(-0.8, -0.2, 0.8, 0.25).ball(0.3, 0.9, 0.4).plat(0.9, 0.5, 0.9, 0.15, 25).mover(-1.2, -1.4, 0.8, 0.15, (1.0, 0.0), 3.0)
    lv((0.0, 1.2, 180), (-1.65, -2.6), [[(-0.3, 0.1), (-1.45, -0.2)]],
       glass2=(1.65, -2.4), drops=60).block(0.0, -0.4, 1.4, 0.3).block(-0.95, -0.9, 0.2, 1.2) \
        .mover(1.3, -1.3, 0.5, 0.12, (0.0, 0.0), 4.0, spin=90)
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
