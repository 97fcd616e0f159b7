#!/usr/bin/env python3
"""Writes the symmetry levels into assets/SymmetryPrefabs from the figure descriptions in
figures.json: for each figure the picture of its shown half (the mirror image of the
described strokes, with the dashed mirror axis), the picture of the described half (what the
player draws; only the level editor shows it), and the level template "Lvl (2х2) #k" with its
marker points spaced along the described strokes. Level 0 is the training overlay of level 1:
its points are the guide's path.

Only the standard library is used, so the output is the same on every machine:
    python3 tools/symmetry_levels/make_symmetry_levels.py [assets folder]
"""
import json
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PREFIX = "Lvl (2\u04452) #"
FOLDER = "SymmetryPrefabs"
FIGURES = "Figures"

SIDE = 1080.0          # level space: the fine board's square
GRID = SIDE / 200.0    # figure grid unit in level units (x 0..100 is half the board)
IMAGE = 512            # picture size in pixels
MARKER_SPACING = 14.0  # grid units between markers along a stroke (0.42 board units)
MARKER_MERGE = 7.0     # markers closer than this (grid units) are one
LINE_WIDTH = 7.0       # grid units
INK = (0.24, 0.16, 0.36)
INK_ALPHA = 0.92
GHOST = (0.95, 0.36, 0.56)
GHOST_ALPHA = 0.55
AXIS = (1.0, 1.0, 1.0)
AXIS_ALPHA = 0.8
MARKER_COLOUR = [1.0, 0.8, 0.3, 0.0]  # transparent until a hint
MARKER_SIZE = 44.0


# ---- strokes to polylines ----

def polyline(stroke):
    if "line" in stroke:
        return [tuple(p) for p in stroke["line"]]
    if "arc" in stroke:
        cx, cy, r, a0, a1 = stroke["arc"]
        n = max(8, int(abs(a1 - a0) * r / 120.0))
        return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
                 cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]
    if "curve" in stroke:
        (x0, y0), (x1, y1), (x2, y2), (x3, y3) = stroke["curve"]
        out = []
        for i in range(41):
            t = i / 40.0
            u = 1.0 - t
            out.append((u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
                        u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3))
        return out
    raise ValueError("unknown stroke %r" % stroke)


def resample(points, spacing):
    """Points along the polyline every `spacing`, both ends included."""
    out = [points[0]]
    carry = 0.0
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        length = math.hypot(bx - ax, by - ay)
        d = spacing - carry
        while d <= length:
            t = d / length
            out.append((ax + (bx - ax) * t, ay + (by - ay) * t))
            d += spacing
        carry = (carry + length) % spacing if length > 0 else carry
    if math.hypot(out[-1][0] - points[-1][0], out[-1][1] - points[-1][1]) > spacing * 0.35:
        out.append(points[-1])
    return out


def markers(figure):
    found = []
    for stroke in figure["strokes"]:
        for p in resample(polyline(stroke), MARKER_SPACING):
            if all(math.hypot(p[0] - q[0], p[1] - q[1]) >= MARKER_MERGE for q in found):
                found.append(p)
    return found


# ---- pictures ----

def to_pixel(gx, gy):
    ux, uy = gx * GRID, gy * GRID
    return (ux + SIDE / 2) * IMAGE / SIDE, (SIDE / 2 - uy) * IMAGE / SIDE


class Layer:
    def __init__(self):
        self.a = [0.0] * (IMAGE * IMAGE)

    def segment(self, a, b, radius):
        (ax, ay), (bx, by) = a, b
        x0 = max(0, int(min(ax, bx) - radius - 2))
        x1 = min(IMAGE - 1, int(max(ax, bx) + radius + 2))
        y0 = max(0, int(min(ay, by) - radius - 2))
        y1 = min(IMAGE - 1, int(max(ay, by) + radius + 2))
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy
        for y in range(y0, y1 + 1):
            py = y + 0.5
            row = y * IMAGE
            for x in range(x0, x1 + 1):
                px = x + 0.5
                t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
                d = math.hypot(px - (ax + t * dx), py - (ay + t * dy))
                cover = radius + 0.5 - d
                if cover > 0.0:
                    cover = min(1.0, cover)
                    if cover > self.a[row + x]:
                        self.a[row + x] = cover


def stroke_layer(figure, mirror):
    layer = Layer()
    radius = LINE_WIDTH * GRID * IMAGE / SIDE / 2.0
    for stroke in figure["strokes"]:
        pts = [to_pixel(-x if mirror else x, y) for x, y in polyline(stroke)]
        for a, b in zip(pts, pts[1:]):
            layer.segment(a, b, radius)
    return layer


def axis_layer():
    layer = Layer()
    dash, gap = 14, 10
    y = 8
    while y < IMAGE - 8:
        layer.segment((IMAGE / 2, y), (IMAGE / 2, min(IMAGE - 8, y + dash)), 2.2)
        y += dash + gap
    return layer


def compose(layers):
    """layers: (Layer, rgb, alpha) drawn in order over transparent white."""
    rgba = bytearray()
    for y in range(IMAGE):
        rgba.append(0)  # PNG filter byte
        for x in range(IMAGE):
            i = y * IMAGE + x
            r, g, b, a = 1.0, 1.0, 1.0, 0.0
            for layer, rgb, alpha in layers:
                s = layer.a[i] * alpha
                if s <= 0.0:
                    continue
                out = s + a * (1.0 - s)
                r = (rgb[0] * s + r * a * (1.0 - s)) / out
                g = (rgb[1] * s + g * a * (1.0 - s)) / out
                b = (rgb[2] * s + b * a * (1.0 - s)) / out
                a = out
            rgba += bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
    return bytes(rgba)


def write_png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", IMAGE, IMAGE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                chunk(b"IEND", b""))


# ---- level templates ----

def sprite_node(name, sprite, size, color=None, active=True, position=None, depth=0):
    component = {"type": "LevelSprite", "sprite": sprite, "size": [size, size]}
    if color is not None:
        component["color"] = color
    if depth:
        component["depth"] = depth
    node = {"name": name, "components": [component]}
    if position is not None:
        node["position"] = [round(position[0], 2), round(position[1], 2), 0]
    if not active:
        node["active"] = False
    return node


def level_document(name, figure_children, points, training=False):
    point_nodes = [sprite_node("Point %d" % (i + 1), "UI/Circle", MARKER_SIZE, MARKER_COLOUR, position=p)
                   for i, p in enumerate(points)]
    level = {"type": "SymmetryLevel", "points": [n["name"] for n in point_nodes], "isTrainingLevel": training}
    names = [c["name"] for c in figure_children]
    if "Main" in names:
        level.update({"mainSprite": "Figure/Main", "mainWidget": "Figure/Main"})
    if "Flip" in names:
        level.update({"flipSprite": "Figure/Flip", "flipWidget": "Figure/Flip"})
    if training:
        level["trainingPoint"] = "Figure/Guide"
    figure = {"name": "Figure", "components": [{"type": "LevelSprite", "sprite": "", "size": [SIDE, SIDE]}],
              "children": figure_children}
    return {"version": 1, "root": {"name": name,
                                   "components": [{"type": "LevelSprite", "sprite": "", "size": [SIDE, SIDE]}, level],
                                   "children": [figure] + point_nodes}}


def write_json(path, document):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    out = os.path.join(assets, FOLDER)
    pictures = os.path.join(out, FIGURES)
    os.makedirs(pictures, exist_ok=True)
    with open(os.path.join(HERE, "figures.json"), encoding="utf-8") as f:
        data = json.load(f)
    axis = axis_layer()
    for k, figure in enumerate(data["figures"], start=1):
        name = figure["name"]
        write_png(os.path.join(pictures, name + "_Main.png"),
                  compose([(axis, AXIS, AXIS_ALPHA), (stroke_layer(figure, True), INK, INK_ALPHA)]))
        write_png(os.path.join(pictures, name + "_Flip.png"), compose([(stroke_layer(figure, False), GHOST, GHOST_ALPHA)]))
        children = [sprite_node("Main", "%s/%s/%s_Main" % (FOLDER, FIGURES, name), SIDE),
                    sprite_node("Flip", "%s/%s/%s_Flip" % (FOLDER, FIGURES, name), SIDE, active=False)]
        points = [(x * GRID, y * GRID) for x, y in markers(figure)]
        write_json(os.path.join(out, "%s%d.prefab.json" % (PREFIX, k)), level_document(PREFIX + str(k), children, points))
        print("level %d: %s, %d markers" % (k, name, len(points)))

    training = data["training"]
    guide = [(x * GRID, y * GRID) for x, y in training["guide"]]
    children = [sprite_node("Guide", "UI/Circle", 80.0, [1.0, 0.85, 0.3, 0.95], position=guide[0], depth=5)]
    write_json(os.path.join(out, "%s0.prefab.json" % PREFIX), level_document(PREFIX + "0", children, guide, True))
    print("level 0: training over %s" % training["figure"])


if __name__ == "__main__":
    main()
